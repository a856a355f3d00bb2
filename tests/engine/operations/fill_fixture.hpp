#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/rgba_buffer.hpp"

namespace tav::fill_test {

// Small pictures drawn as text, one character per pixel.
struct Swatch {
    char symbol;
    std::array<std::uint8_t, 4> rgba;
};
inline constexpr Swatch swatches[] = {
    {'.', {100, 100, 100, 255}},  // the clicked colour
    {'+', {103, 100, 100, 255}},  // red three above it
    {'o', {100, 100, 100, 128}},  // its colour, half transparent
    {'#', {0, 0, 0, 255}},        // a wall
    {'F', {255, 0, 0, 255}},      // the fill colour
    {'f', {255, 0, 0, 128}},      // the fill colour over a half transparent pixel
    {'z', {100, 100, 100, 0}},    // the clicked colour, transparent
};

inline RgbaBuffer picture(const std::vector<std::string>& rows) {
    RgbaBuffer b(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            for (const Swatch& s : swatches)
                if (s.symbol == rows[y][x])
                    for (int c = 0; c < 4; ++c) b.at(x, y)[c] = s.rgba[c];
    return b;
}

inline std::vector<std::string> text(const RgbaBuffer& b) {
    std::vector<std::string> rows(b.height, std::string(b.width, '?'));
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            for (const Swatch& s : swatches)
                if (std::equal(s.rgba.begin(), s.rgba.end(), b.at(x, y))) rows[y][x] = s.symbol;
    return rows;
}

}  // namespace tav::fill_test
