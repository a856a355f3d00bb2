/*
 * Packs and unpacks 8-bit red, green and blue in one 32-bit value.
 */
#pragma once
#include <cstdint>

namespace tav {

// A packed colour is R | G << 8 | B << 16.
struct Rgb {
    int red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr std::uint32_t pack_colour(int r, int g, int b) {
    // Each channel is masked to its low 8 bits, so 256 packs as 0 and -1 as 255; bits 24 to 31
    // stay 0.
    return static_cast<std::uint32_t>(r & 0xff) | static_cast<std::uint32_t>(g & 0xff) << 8 |
           static_cast<std::uint32_t>(b & 0xff) << 16;
}
constexpr std::uint32_t pack_colour(Rgb c) {
    return pack_colour(c.red, c.green, c.blue);
}
constexpr Rgb unpack_colour(std::uint32_t packed) {
    return {static_cast<int>(packed & 0xff), static_cast<int>((packed >> 8) & 0xff),
            static_cast<int>((packed >> 16) & 0xff)};
}

}  // namespace tav
