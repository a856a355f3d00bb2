#pragma once
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tav {

// A running program, told apart from a later process that happens to get the same pid by the
// time the process started (field 22 of /proc/<pid>/stat, in clock ticks since boot).
struct ProcessOwner {
    long pid = 0;
    unsigned long long start_time = 0;
    friend bool operator==(const ProcessOwner&, const ProcessOwner&) = default;
};

// The owner record of process `pid`, or nothing when no such process exists.
std::optional<ProcessOwner> process_owner(long pid);
ProcessOwner this_process_owner();
// Whether the process that wrote the record is still the one running under its pid.
bool owner_running(const ProcessOwner& owner);

// "<pid> <start time>\n", and back; anything else is no owner.
std::string owner_text(const ProcessOwner& owner);
std::optional<ProcessOwner> parse_owner_text(std::string_view text);

// $XDG_STATE_HOME/tav0/recovery/, with ~/.local/state when the variable is unset or not absolute
// (as the XDG rules say). Ends with '/'.
std::string recovery_root(std::string_view xdg_state_home, std::string_view home);

// Each program writes its own folder "session-<pid>-<start time>" in the root, so two programs
// running at once never share one. It is written beside it as ".session-….new" first.
std::string session_folder_name(const ProcessOwner& owner);
std::optional<ProcessOwner> owner_of_session_name(std::string_view name);

inline constexpr const char* owner_file_name = "owner";
// Written last: the name and size of every other file. A folder without it, or whose files no
// longer match it, is not complete.
inline constexpr const char* complete_marker_name = "complete";

bool folder_complete(const std::string& folder);

// Fills a fresh sibling folder with `fill` (which writes the snapshot's files), adds the owner
// record and the marker, and only then puts it in place of `target`, exchanging the two in one
// rename where the file system allows it; the previous folder is removed afterwards. When
// anything fails the previous folder stays as it was and the error is returned.
std::error_code replace_folder(const std::string& target, const ProcessOwner& owner,
                               const std::function<std::error_code(const std::string& folder)>& fill);

// What a program finds in the root at start-up. Folders of programs that still run are left
// alone, whatever their state.
struct RecoveryScan {
    std::string offer;                 // the newest complete folder of a program that ended; may be empty
    std::vector<std::string> damaged;  // the other folders of ended programs: partial, damaged or older
};
RecoveryScan scan_recovery(const std::string& root,
                           const std::function<bool(const ProcessOwner&)>& running = owner_running);

// Renames the folder to "kept-<YYYYMMDD-HHMMSS>-<its name>" in the root (local time `now`), so it
// is never offered again and never deleted. Returns the new path, empty when it could not be renamed.
std::string keep_aside(const std::string& folder, std::time_t now);

// Removes the folder and everything in it; true when it is gone.
bool remove_folder(const std::string& folder);

}  // namespace tav
