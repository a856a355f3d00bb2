#pragma once
#include <array>

#include "common/point.hpp"
#include "common/rect.hpp"
#include "drafter/draft_state.hpp"

namespace tav {

// A press in the window while "変形" is on. While the four transform corners still coincide (a
// new range left them so), the drag spans them as a rectangle from p; otherwise the corner
// nearest to p (the first of equally near ones) jumps to p and follows the drag.
void press_transform_corner(DraftState& state, Point p);
void drag_transform_corner(DraftState& state, Point p);

// The bounding box of the transform corners: the range once the drag ends.
Rect transform_corner_bounds(const std::array<Point, 4>& corners);

}  // namespace tav
