#pragma once
#include "common/rgba_buffer.hpp"

namespace tav {

// Mirrors in place; the size stays. A middle column (odd width) or middle row (odd height) that
// has no partner stays where it is.
void mirror_left_right(RgbaBuffer& pixels);
void mirror_up_down(RgbaBuffer& pixels);

// A half turn in place: pixel i of the row-major sequence changes places with pixel n - 1 - i.
// The middle row of an odd height is its own partner, so it is mirrored left-right.
void turn_half(RgbaBuffer& pixels);

}  // namespace tav
