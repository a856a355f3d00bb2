#pragma once
#include "brush/point.hpp"
#include "brush/stroke_switches.hpp"

namespace tav {

struct StrokeContext;

// Left button down: the point is added (a ninth is not kept) and becomes the rubber band's end.
void line_add_point(LinePoints& line, Point composite_point);
// Pointer move: the newest point follows the pointer.
void line_follow_pointer(LinePoints& line, Point composite_point);
// Right button down: the newest point is dropped.
void line_remove_point(LinePoints& line);

// The hold timer fired: draws the polyline (or, in curve mode with three points or more, the
// spline) through the points into the view's window and forgets the points.
void execute_simple_line(StrokeContext& ctx);

// Density of a dab of the executing straight form; with the start/end test it tapers in and out.
int line_dab_density(StrokeContext& ctx, int density);

}  // namespace tav
