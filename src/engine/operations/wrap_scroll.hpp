#pragma once
#include "common/rgba_buffer.hpp"

namespace tav {

// What the scroll dialog returns: the shift and the stretch along each axis, in pixels.
struct ScrollAmount {
    int dx = 0, dy = 0;
    int stretch_x = 0, stretch_y = 0;
};

// The wrap-around shift: out pixel (x, y) = in pixel ((x - dx) mod width, (y - dy) mod height),
// remainders taken positive, so any shift (a whole number of sizes included) is allowed. out must
// be another buffer than in; it is resized only when its size differs.
void wrap_shift_into(const RgbaBuffer& in, RgbaBuffer& out, int dx, int dy);

// The same, pixel by pixel: the reference the fast routine is tested against.
RgbaBuffer wrap_shift_reference(const RgbaBuffer& in, int dx, int dy);

// The stretch before the shift. A stretch of s along x widens the picture's width w to w + s
// columns and wraps the result back into w, as the picture is a tile: out column x reads the
// source position p = x * w / (w + s), taken mod w, mixed linearly between source column
// floor(p) and the next one (the last column's neighbour is column 0):
//   out = a + (b - a) * r / (w + s)   with r = x * w mod (w + s), truncated toward zero.
// A positive s enlarges the picture (its right part leaves the tile), a negative one shrinks it
// (the picture repeats). The same along y with the height. An axis with s = 0 is left alone, and
// an axis whose w + s would be below 1 is refused and left alone. All four channels.
RgbaBuffer stretched_tile(const RgbaBuffer& in, int stretch_x, int stretch_y);

// The scroll's "OK": the stretch, then the shift, into the picture.
void apply_scroll(RgbaBuffer& pixels, const ScrollAmount& amount);

}  // namespace tav
