#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace tav {

// The whole number an edit holds: optional blanks around an optionally signed run of digits.
// Nothing for any other text or a number beyond 64 bits.
std::optional<std::int64_t> edit_number(std::string_view text);

}  // namespace tav
