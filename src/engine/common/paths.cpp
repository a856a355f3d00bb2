/*
 * Splits '/'-separated paths into folder and file name, and gives folder names their closing '/'.
 */
#include "common/paths.hpp"

namespace tav {

std::string with_trailing_slash(std::string folder) {
    // An empty folder becomes "/".
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string folder_of(std::string_view path) {
    const auto slash = path.rfind('/');
    // Example: "a/b.png" gives "a/", and file_name_of gives "b.png".
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string file_name_of(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace tav
