#pragma once
#include <array>
#include <cstdint>

#include "common/point.hpp"

namespace tav {

// Which pixels of one row lie inside the quadrilateral of the transform corners (top-left,
// top-right, bottom-right, bottom-left), walked from the left as the box operations walk a row:
// the pixels x0, x0 + step, ... (count of them) of row y, all in canvas coordinates. inside[i]
// becomes 1 for a pixel inside, else 0.
void quad_inside_row(const std::array<Point, 4>& corners, int y, int x0, int count, int step,
                     std::uint8_t* inside);

}  // namespace tav
