#pragma once
#include <string>
#include <string_view>

namespace tav {

// Folder names end with '/'.
std::string with_trailing_slash(std::string folder);
// The folder part of a path, up to and including its last '/'; empty when there is none.
std::string folder_of(std::string_view path);
// The part after the last '/'.
std::string file_name_of(std::string_view path);

}  // namespace tav
