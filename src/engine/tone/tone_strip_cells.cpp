/*
 * Draws the parts of a tone strip's 32-pixel cells. Every write goes through put_strip_pixel,
 * which drops points outside the picture, so a cell that lies partly off the edge is clipped.
 */
#include "tone/tone_strip_cells.hpp"

namespace tav {

void put_strip_pixel(RgbaBuffer& strip, int x, int y, int r, int g, int b) {
    if (!strip.contains(x, y)) return;
    std::uint8_t* p = strip.at(x, y);
    p[0] = static_cast<std::uint8_t>(r), p[1] = static_cast<std::uint8_t>(g),
    p[2] = static_cast<std::uint8_t>(b);
    p[3] = 255;
}

void draw_cell_box(RgbaBuffer& strip, int x0, int y0, int r, int g, int b) {
    // k runs from 0 to 32 inclusive, so the frame is 33 pixels across, with its far sides at x0 +
    // 32 and y0 + 32.
    for (int k = 0; k <= tone_strip_cell; ++k) {
        put_strip_pixel(strip, x0 + k, y0, r, g, b);
        put_strip_pixel(strip, x0 + k, y0 + tone_strip_cell, r, g, b);
        put_strip_pixel(strip, x0, y0 + k, r, g, b);
        put_strip_pixel(strip, x0 + tone_strip_cell, y0 + k, r, g, b);
    }
}

void draw_pattern_cell(RgbaBuffer& strip, int x0, int y0, const CTone1* tone, bool invert) {
    // The 31 x 31 interior at offsets 1 .. 31 fits inside the frame, and only the first 31 rows
    // and columns of the pattern are read.
    for (int y = 0; y < tone_strip_cell - 1; ++y)
        for (int x = 0; x < tone_strip_cell - 1; ++x) {
            if (!tone) {
                put_strip_pixel(strip, x0 + x + 1, y0 + y + 1, 40, 40, 56);
                continue;
            }
            const int byte = tone->pattern[static_cast<std::size_t>(y * tone_pattern_side + x)];
            const int v = invert ? byte : 255 - byte;
            put_strip_pixel(strip, x0 + x + 1, y0 + y + 1, v, v, v);
        }
}

}  // namespace tav
