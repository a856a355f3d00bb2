/*
 * Keeps one recovery folder per running program under the recovery root and decides at start-up
 * what to do with left-over folders. A program is named by its pid plus its start time from /proc;
 * that pair goes into the folder's owner file and into the folder name. replace_folder builds a
 * snapshot in a dot-prefixed sibling, writes the owner record, lets the caller fill it, writes the
 * complete marker last and then moves it into place. scan_recovery reads names back, skips folders
 * of owners still running, checks the rest with folder_complete and splits them into one offer and
 * a damaged list, for keep_aside or remove_folder.
 */
#include "shell/recovery_folder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/regular_file.hpp"
#include "common/replacing_file.hpp"
#include "common/text_parts.hpp"

namespace fs = std::filesystem;

namespace tav {

namespace {

constexpr const char* session_prefix = "session-";
constexpr const char* temporary_suffix = ".new";
constexpr const char* kept_prefix = "kept-";
// A marker of a folder this program wrote is a few hundred bytes.
constexpr std::size_t max_marker_bytes = 64 * 1024;

// A lone "/" is kept, so a path is never reduced to empty.
std::string without_trailing_slash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The marker's text: one "<size> <name>" line per file, sorted by name.
std::optional<std::string> marker_text(const std::string& folder) {
    std::vector<std::pair<std::string, std::uintmax_t>> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The marker does not list itself, so listings taken before and after it is written match.
        if (name == complete_marker_name) continue;
        // A subfolder or other non-regular entry fails the whole listing, which folder_complete
        // then reads as not complete.
        if (!entry.is_regular_file(error)) return std::nullopt;
        const std::uintmax_t size = entry.file_size(error);
        if (error) return std::nullopt;
        files.emplace_back(name, size);
    }
    // Also catches a folder that could not be opened: the loop then never runs and only error
    // shows it.
    if (error) return std::nullopt;
    // Pairs sort by name first, and names in one folder differ, so the size never decides the
    // order.
    std::sort(files.begin(), files.end());
    std::string text;
    for (const auto& [name, size] : files) {
        text += std::to_string(size);
        text += ' ';
        text += name;
        text += '\n';
    }
    return text;
}

std::error_code write_text(const std::string& path, const std::string& text) {
    std::error_code error;
    write_file_replacing(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
        &error);
    return error;
}

// Exchanges two folders in one step; false when the file system cannot.
bool exchange_folders(const std::string& a, const std::string& b) {
#ifdef RENAME_EXCHANGE
    // Swaps both paths in one renameat2 call; false both when the macro is undefined at build time
    // and when the call fails.
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
#else
    (void)a;
    (void)b;
    return false;
#endif
}

}  // namespace

std::optional<ProcessOwner> process_owner(long pid) {
    if (pid <= 0) return std::nullopt;
    std::ifstream stat(cat({"/proc/", std::to_string(pid), "/stat"}));
    if (!stat) return std::nullopt;
    std::string line;
    std::getline(stat, line);
    // The command name in parentheses may hold blanks and parentheses itself: the fields after
    // it start at the last ')'.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    // Field 3 (the state) is the first after the name; the start time is field 22.
    for (int n = 3; n <= 22; ++n)
        if (!(fields >> field)) return std::nullopt;
    // The loop made twenty reads, fields 3 to 22, so field now holds the start time; a shorter
    // line failed inside the loop.
    const auto start = parse_number<unsigned long long>(field);
    if (!start) return std::nullopt;
    return ProcessOwner{pid, *start};
}

ProcessOwner this_process_owner() {
    const long pid = static_cast<long>(::getpid());
    // When /proc gives no record for this process, the owner carries start time 0.
    return process_owner(pid).value_or(ProcessOwner{pid, 0});
}

bool owner_running(const ProcessOwner& owner) {
    const auto now = process_owner(owner.pid);
    // A reused pid reads back with another start time, so the records differ and the owner counts
    // as ended; a pid with no process also gives false.
    return now && *now == owner;
}

std::string owner_text(const ProcessOwner& owner) {
    return cat({std::to_string(owner.pid), " ", std::to_string(owner.start_time), "\n"});
}

std::optional<ProcessOwner> parse_owner_text(std::string_view text) {
    // One trailing newline is allowed, matching owner_text: "12 34\n" gives {12, 34}, while a
    // third field gives nothing.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    const auto parts = split(text, ' ');
    if (parts.size() != 2) return std::nullopt;
    const auto pid = parse_number<long>(parts[0]);
    const auto start = parse_number<unsigned long long>(parts[1]);
    if (!pid || !start || *pid <= 0) return std::nullopt;
    return ProcessOwner{*pid, *start};
}

std::string recovery_root(std::string_view xdg_state_home, std::string_view home) {
    std::string base;
    // Example: "/s/" gives "/s/tav0/recovery/"; a relative "s" uses home instead.
    if (!xdg_state_home.empty() && xdg_state_home.front() == '/') {
        base = std::string(xdg_state_home);
    } else {
        base = std::string(home);
        base += "/.local/state";
    }
    return cat({without_trailing_slash(base), "/tav0/recovery/"});
}

std::string session_folder_name(const ProcessOwner& owner) {
    return cat({session_prefix, std::to_string(owner.pid), "-", std::to_string(owner.start_time)});
}

std::optional<ProcessOwner> owner_of_session_name(std::string_view name) {
    // The reverse of session_folder_name: "session-1234-5678" gives {1234, 5678}; "kept-…" names
    // fail here, so scan_recovery never touches them.
    if (!name.starts_with(session_prefix)) return std::nullopt;
    name.remove_prefix(std::string_view(session_prefix).size());
    const auto parts = split(name, '-');
    if (parts.size() != 2) return std::nullopt;
    const auto pid = parse_number<long>(parts[0]);
    const auto start = parse_number<unsigned long long>(parts[1]);
    if (!pid || !start || *pid <= 0) return std::nullopt;
    return ProcessOwner{*pid, *start};
}

bool folder_complete(const std::string& folder) {
    const std::string path = cat({without_trailing_slash(folder), "/", complete_marker_name});
    // The limit asked for is one above max_marker_bytes, and anything longer than max_marker_bytes
    // is refused by the test below.
    const auto marker = read_regular_file(path, max_marker_bytes + 1);
    if (!marker || marker->empty() || marker->size() > max_marker_bytes) return false;
    const auto now = marker_text(folder);
    // The owner record is always there, so an empty listing is a damaged folder too.
    return now && !now->empty() && std::string(marker->begin(), marker->end()) == *now;
}

std::error_code replace_folder(const std::string& target, const ProcessOwner& owner,
                               const std::function<std::error_code(const std::string& folder)>& fill) {
    const fs::path final_path(without_trailing_slash(target));
    // The temporary sits beside the target as ".<name>.new", so renames stay within one folder and
    // scan_recovery can trace it back to its session.
    const fs::path temporary =
        final_path.parent_path() / cat({".", final_path.filename().string(), temporary_suffix});
    std::error_code error;
    // Clears a temporary left by an interrupted earlier attempt; a missing one is no error.
    fs::remove_all(temporary, error);
    if (error) return error;
    fs::create_directories(temporary, error);
    if (error) return error;
    const std::string folder = temporary.string();
    // Each failure from here on removes the temporary, and the target is not touched until the
    // final renames.
    auto give_up = [&](std::error_code why) {
        std::error_code ignored;
        fs::remove_all(temporary, ignored);
        return why;
    };
    // The owner record goes in before fill and the marker after it, so the marker lists the owner
    // file and every file fill wrote.
    if ((error = write_text(cat({folder, "/", owner_file_name}), owner_text(owner)))) return give_up(error);
    if ((error = fill(folder))) return give_up(error);
    const auto marker = marker_text(folder);
    if (!marker) return give_up(std::make_error_code(std::errc::io_error));
    if ((error = write_text(cat({folder, "/", complete_marker_name}), *marker))) return give_up(error);

    // With no previous folder a plain rename is enough.
    if (!fs::exists(final_path, error)) {
        fs::rename(temporary, final_path, error);
        return error ? give_up(error) : std::error_code();
    }
    if (!exchange_folders(folder, final_path.string())) {
        // Without an exchange the previous folder steps aside for a moment; a crash then leaves
        // the new one under its temporary name, complete, and the old one as ".old".
        const fs::path old = final_path.parent_path() / cat({".", final_path.filename().string(), ".old"});
        // Clears a ".old" left by an earlier interrupted swap before the name is reused.
        fs::remove_all(old, error);
        fs::rename(final_path, old, error);
        if (error) return give_up(error);
        fs::rename(temporary, final_path, error);
        if (error) {
            std::error_code ignored;
            // Puts the previous folder back under the target name; if this also fails it stays as
            // ".old".
            fs::rename(old, final_path, ignored);
            return give_up(error);
        }
        // The new folder is already in place, so failing to remove the old one is not reported.
        fs::remove_all(old, error);
        return {};
    }
    // The temporary name now holds the previous snapshot.
    fs::remove_all(temporary, error);
    // An error removing the previous snapshot is not reported either; the next replace_folder
    // clears that name at its start.
    return {};
}

RecoveryScan scan_recovery(const std::string& root, const std::function<bool(const ProcessOwner&)>& running) {
    RecoveryScan scan;
    std::vector<std::pair<fs::file_time_type, std::string>> complete;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(root, error)) {
        // Plain files in the root are ignored.
        if (!entry.is_directory(error)) continue;
        std::string name = entry.path().filename().string();
        const bool temporary = name.size() > 1 && name.front() == '.';
        if (temporary) {
            // ".session-….new" being written, or ".session-….old" stepping aside.
            name.erase(0, 1);
            // ".session-12-34.new" becomes "session-12-34"; the last '.' is cut, and a session
            // name itself has none.
            const std::size_t dot = name.rfind('.');
            if (dot == std::string::npos) continue;
            name.erase(dot);
        }
        const auto owner = owner_of_session_name(name);
        // With the default predicate, folders of running programs, this one included, are skipped,
        // as are names that do not parse.
        if (!owner || running(*owner)) continue;
        const std::string folder = entry.path().string();
        // A dotted folder is always damaged however complete it looks, since it was never put in
        // place.
        if (!temporary && folder_complete(folder)) {
            std::error_code time_error;
            // On error last_write_time gives file_time_type::min(), so that folder sorts as the
            // oldest.
            const auto time = fs::last_write_time(entry.path() / complete_marker_name, time_error);
            complete.emplace_back(time, folder);
        } else {
            scan.damaged.push_back(folder);
        }
    }
    // Ordered by marker time, then by path: the last is the offer and the older complete ones join
    // the damaged list.
    std::sort(complete.begin(), complete.end());
    if (!complete.empty()) {
        scan.offer = complete.back().second;
        complete.pop_back();
    }
    for (const auto& older : complete) scan.damaged.push_back(older.second);
    // Sorted by path, so the order does not depend on directory iteration.
    std::sort(scan.damaged.begin(), scan.damaged.end());
    return scan;
}

std::string keep_aside(const std::string& folder, std::time_t now) {
    const fs::path from(without_trailing_slash(folder));
    std::tm local{};
    localtime_r(&now, &local);
    char date[32] = {};
    // 32 bytes hold the 15 characters of this local-time stamp.
    std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &local);
    std::string name = from.filename().string();
    // A folder that was being written keeps its name without the leading dot, so it is seen.
    if (!name.empty() && name.front() == '.') name.erase(0, 1);
    std::string base = kept_prefix;
    base += date;
    base += '-';
    base += name;
    std::error_code error;
    // Tries the plain name, then "-2" up to "-99" for names taken in the same second; if all are
    // taken nothing is renamed and the result is empty.
    for (int n = 1; n < 100; ++n) {
        fs::path to = from.parent_path() / base;
        if (n > 1) to += cat({"-", std::to_string(n)});
        if (fs::exists(to, error)) continue;
        fs::rename(from, to, error);
        // Only the first free name is tried; a failed rename returns empty rather than moving on
        // to the next number.
        return error ? std::string() : to.string();
    }
    return {};
}

bool remove_folder(const std::string& folder) {
    std::error_code error;
    fs::remove_all(without_trailing_slash(folder), error);
    // True only when removal reported no error and the path is gone afterwards.
    return !error && !fs::exists(without_trailing_slash(folder), error);
}

}  // namespace tav
