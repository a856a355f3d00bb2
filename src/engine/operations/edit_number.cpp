/*
 * Parses edit text as a signed 64-bit integer. Spaces are trimmed and a leading plus is dropped,
 * since std::from_chars rejects it. Empty text, overflow or trailing characters give nothing.
 */
#include "operations/edit_number.hpp"

#include <charconv>

namespace tav {

std::optional<std::int64_t> edit_number(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace tav
