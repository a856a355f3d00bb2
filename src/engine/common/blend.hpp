#pragma once
#include <array>
#include <cstdint>

namespace tav {

// T[i][j] = i * j / 255 with truncation. Nearly all 0..255 mixing goes through it.
struct ProductTable {
    std::array<std::uint8_t, 256 * 256> cells{};
    constexpr ProductTable() {
        for (int i = 0; i < 256; ++i)
            for (int j = 0; j < 256; ++j) cells[i * 256 + j] = static_cast<std::uint8_t>(i * j / 255);
    }
    constexpr int operator()(int i, int j) const { return cells[i * 256 + j]; }
};

inline constexpr ProductTable product_table{};

// Moves a toward b by c/255 of the way, truncating the step. Always inlined: the per-pixel
// routines call it several times a pixel.
[[gnu::always_inline]] constexpr int blend_toward(int a, int b, int c) {
    if (c == 255 || a == b) return b;
    if (b > a) return a + product_table(b - a, c);
    return a - product_table(a - b, c);
}

// floor(x / 255) for any x in 0 .. 255 * 255; lets vector code skip the table.
constexpr int div255(int x) {
    return (x + 1 + ((x + 1) >> 8)) >> 8;
}

}  // namespace tav
