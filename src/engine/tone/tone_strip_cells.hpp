#pragma once
#include "common/rgba_buffer.hpp"
#include "tone/tone_engine.hpp"

namespace tav {

// The 32-pixel cells the tone strips are made of.
inline constexpr int tone_strip_cell = 32;

// One opaque pixel; points outside the picture are skipped.
void put_strip_pixel(RgbaBuffer& strip, int x, int y, int r, int g, int b);
// The cell's frame, one pixel wide, in the colour given.
void draw_cell_box(RgbaBuffer& strip, int x0, int y0, int r, int g, int b);
// The first 31 x 31 bytes of a pattern inside the cell's frame (grey = 255 - byte, or the byte
// itself when `invert`); a dark fill when there is no pattern.
void draw_pattern_cell(RgbaBuffer& strip, int x0, int y0, const CTone1* tone, bool invert);

}  // namespace tav
