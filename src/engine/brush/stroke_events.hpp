#pragma once
#include "brush/point.hpp"

namespace tav {

struct StrokeContext;

// A mouse event of an image view: the window point as the pointer gave it and the image point
// the view mapped it to.
struct PointerEvent {
    Point window;
    Point image;
};

// Left button down. In BRUSH mode it starts a stroke: the first dab of the normal brush, the
// smudge kinds' pick-up, the eyedropper's pick, or a point of the simple line mode. Other modes
// only take the pen reading.
void begin_stroke(StrokeContext& ctx, const PointerEvent& event);

// Pointer move in any click mode: draws the segment from the previous point while the left
// button paints, keeps picking while the right button holds the eyedropper, and after a curve
// stroke draws its last piece.
void extend_stroke(StrokeContext& ctx, const PointerEvent& event);

// Left button up: ends the stroke and, in BRUSH mode, starts the composite timer.
void end_stroke(StrokeContext& ctx, const PointerEvent& event);

// Right button: the eyedropper while held (the line mode drops its newest point instead);
// release returns to the brush; a double click switches to the eraser. With a copy kind the
// right button chooses the copy source instead (copy_brush_events.hpp).
void right_button_down(StrokeContext& ctx, const PointerEvent& event);
void right_button_up(StrokeContext& ctx, const PointerEvent& event);
void right_double_click(StrokeContext& ctx, const PointerEvent& event);

// The view's timer fired; acts on whichever purpose it was started for.
void on_view_timer(StrokeContext& ctx);

}  // namespace tav
