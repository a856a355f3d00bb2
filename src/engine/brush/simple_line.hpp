#pragma once
#include <vector>

#include "brush/point.hpp"
#include "brush/stroke_switches.hpp"
#include "image/bitmap_view.hpp"
#include "image/client_image.hpp"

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

// What the window shows of the points while they are being clicked: the lines L0-L1, L1-L2, ...
// up to the point that follows the pointer and, in curve mode with three points or more, the
// spline through them dotted at every 0.01 of its parameter. Client pixels of the window inside
// its client area, each listed once; bounds is their box (empty when there is nothing to show).
struct LinePreview {
    std::vector<Point> pixels;
    Rect bounds;
};
LinePreview simple_line_preview(const LinePoints& line, int stroke_mode, const CBitmapView& view,
                                Point layer_offset, int client_width, int client_height);

// Puts the preview on the client image: every preview pixel inside `area` takes the inverse of
// the colour under it, so it shows on any picture.
void draw_line_preview(const LinePreview& preview, ClientImage& image, Rect area);

// Density of a dab of the executing straight form; with the start/end test it tapers in and out.
int line_dab_density(StrokeContext& ctx, int density);

}  // namespace tav
