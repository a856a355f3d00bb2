/*
 * Writes and reads the small text file that holds width, height and origin. format_ipr writes four
 * numbers, each led by a space, adds trailing spaces and pads with zeros. parse_ipr stops at the
 * first zero byte, splits on blanks, takes four numbers (signs only for the origins) and checks
 * the size against CDIB::max_side. read_ipr reports an unreadable file as missing.
 */
#include "image/ipr_file.hpp"

#include <optional>
#include <string_view>

#include "common/regular_file.hpp"
#include "image/cdib.hpp"

namespace tav {

namespace {

// A file this program writes never needs more; anything beyond is not looked at.
constexpr std::size_t ipr_read_limit = 64;
// Five digits cap a value at 99999, so the running total never overflows int.
constexpr std::size_t max_digits = 5;

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::optional<int> parse_number(std::string_view token, bool allow_sign) {
    bool negative = false;
    if (allow_sign && !token.empty() && token.front() == '-') {
        negative = true;
        token.remove_prefix(1);
    }
    if (token.empty() || token.size() > max_digits) return std::nullopt;
    int value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // A lone "-" leaves an empty token and was rejected above.
    return negative ? -value : value;
}

}  // namespace

std::vector<std::uint8_t> format_ipr(const IprInfo& info) {
    std::string numbers;
    for (int value : {info.width, info.height, info.origin_x, info.origin_y})
        numbers.append(" ").append(std::to_string(value));
    // For 333, 333, 0, -5 the text is " 333 333 0 -5" followed by five spaces.
    const std::string text = numbers + "     ";
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // Text shorter than ipr_bytes is zero-padded. Longer text is cut back to ipr_bytes, or to the
    // numbers alone if they are longer, and then has no terminating zero; the parser accepts that.
    if (bytes.size() < ipr_bytes)
        bytes.resize(ipr_bytes, 0);  // the terminating zero, then zero filler
    else
        bytes.resize(std::max(ipr_bytes, numbers.size()));
    return bytes;
}

IprRead parse_ipr(std::span<const std::uint8_t> bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()),
                          std::min(bytes.size(), ipr_read_limit));
    if (const auto zero = text.find('\0'); zero != std::string_view::npos) text = text.substr(0, zero);

    int values[4] = {};
    int count = 0;
    std::size_t i = 0;
    // Anything after the fourth number is ignored.
    while (count < 4) {
        while (i < text.size() && is_blank(text[i])) ++i;
        if (i == text.size()) break;
        std::size_t end = i;
        while (end < text.size() && !is_blank(text[end])) ++end;
        // Only the third and fourth values, the origin, may be negative.
        const auto value = parse_number(text.substr(i, end - i), count >= 2);
        if (!value) return {IprStatus::invalid, {}};
        values[count++] = *value;
        i = end;
    }
    if (count < 4) return {IprStatus::invalid, {}};
    const IprInfo info{values[0], values[1], values[2], values[3]};
    if (info.width < 1 || info.height < 1 || info.width > CDIB::max_side || info.height > CDIB::max_side)
        return {IprStatus::invalid, {}};
    return {IprStatus::found, info};
}

IprRead read_ipr(const std::string& path) {
    const std::optional<std::vector<std::uint8_t>> bytes = read_regular_file(path, ipr_read_limit);
    // Any read failure counts as a missing file; at most ipr_read_limit bytes are read.
    if (!bytes) return {IprStatus::missing, {}};
    return parse_ipr(*bytes);
}

}  // namespace tav
