/*
 * Makes start-up decisions from plain inputs: it reduces the command line to one path, judges that
 * path's kind by its final letters, and picks the data and work folders from the start folder, the
 * profile and the user data folder. decide_data_path checks for the data only through the
 * file_exists callback it is given.
 */
#include "shell/startup.hpp"

#include <algorithm>
#include <cctype>

namespace tav {

namespace {

// upper must already be uppercase, since only the characters of s are folded; so "x.png" matches
// "PNG".
bool ends_with_letters(std::string_view s, std::string_view upper) {
    if (s.size() < upper.size()) return false;
    s = s.substr(s.size() - upper.size());
    return std::equal(s.begin(), s.end(), upper.begin(),
                      [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

// For "a b.png" -x with its quotes, the result is a b.png. A line with no quote is returned whole,
// and an unquoted line stops at its first quote.
std::string strip_command_line(std::string_view command_line) {
    if (!command_line.empty() && command_line.front() == '"') command_line.remove_prefix(1);
    const auto quote = command_line.find('"');
    if (quote != std::string_view::npos) command_line = command_line.substr(0, quote);
    return std::string(command_line);
}

CommandLineKind classify_command_line(std::string_view path) {
    if (path.empty()) return CommandLineKind::none;
    // No dot is required, so a name ending in "xbmp" counts as a picture; any other non-empty path
    // is headerless.
    for (const char* ext : {"BMP", "PNG", "JPG"})
        if (ends_with_letters(path, ext)) return CommandLineKind::standard_picture;
    if (ends_with_letters(path, "LLT")) return CommandLineKind::layer_list;
    return CommandLineKind::headerless;
}

DataFolderChoice decide_data_path(const DataFolderInputs& in) {
    const std::string start = with_trailing_slash(in.start_folder);
    std::string chosen;
    if (in.file_exists(start + "Zara1.tn1"))
        chosen = start;
    else if (!in.profile_data_path.empty())
        chosen = with_trailing_slash(in.profile_data_path);
    else
        chosen = start;
    // Example: the start folder lacks the file, and the profile's "/d" lacks it too, while a user
    // folder is set. Then used is the user folder and kept stays "/d", without the added slash.
    if (!in.file_exists(chosen + "Zara1.tn1") && !in.user_data_folder.empty())
        // The profile keeps what it said, empty included.
        return {with_trailing_slash(in.user_data_folder), in.profile_data_path};
    return {chosen, chosen};
}

std::string decide_work_path(std::string_view profile_work_path, std::string_view start_folder) {
    if (!profile_work_path.empty()) return with_trailing_slash(std::string(profile_work_path));
    return with_trailing_slash(std::string(start_folder));
}

}  // namespace tav
