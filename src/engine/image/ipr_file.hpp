#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tav {

// Size and position of a picture stored as headerless channel files.
struct IprInfo {
    int width = 0;
    int height = 0;
    int origin_x = 0;
    int origin_y = 0;
    friend bool operator==(const IprInfo&, const IprInfo&) = default;
};

enum class IprStatus { found, missing, invalid };

struct IprRead {
    IprStatus status = IprStatus::missing;
    IprInfo info;
};

constexpr std::size_t ipr_bytes = 20;

// The file's bytes: " W H X Y" and five blanks, in 20 bytes. A shorter text is ended by a zero
// byte and zero filler. A longer text is cut at 20 bytes only as far as the cut takes blanks;
// numbers that do not fit are written whole, because a cut origin would place the picture wrong.
std::vector<std::uint8_t> format_ipr(const IprInfo& info);

// Four numbers split at blanks, up to the first zero byte: width and height 1 .. 10000, the
// origin with an optional minus sign; each of at most five digits. Anything else is invalid.
IprRead parse_ipr(std::span<const std::uint8_t> bytes);

// Reads the file at `path` (only its first bytes are looked at).
IprRead read_ipr(const std::string& path);

}  // namespace tav
