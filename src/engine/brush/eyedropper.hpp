#pragma once
#include "brush/point.hpp"

namespace tav {

struct StrokeContext;

// Takes the current colour (and, as the switches say, the alpha density) from image point p of
// the view's window. Returns false when nothing was picked: a point outside the picture, the
// magnifier mode, or the simple line mode holding points.
bool pick_colour(StrokeContext& ctx, Point p);

}  // namespace tav
