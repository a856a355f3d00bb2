#pragma once
#include "brush/point.hpp"

namespace tav {

struct StrokeContext;

// One segment of a stroke from p1 to p0: chooses its densities, then walks it straight or
// follows the curve. The dabs leave their refresh to the segment.
void draw_segment(StrokeContext& ctx, Point p1, Point p0);

}  // namespace tav
