#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tav {

// Layer-list files keep their text in the Japanese code page CP932; the program works in UTF-8.
// Each returns nothing when a character has no counterpart in the other encoding.
std::optional<std::string> utf8_to_cp932(std::string_view utf8);
std::optional<std::string> cp932_to_utf8(std::string_view cp932);

}  // namespace tav
