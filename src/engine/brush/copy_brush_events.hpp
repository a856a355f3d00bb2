#pragma once
#include "brush/stroke_events.hpp"

namespace tav {

// The copy kinds use the right button and the space bar to choose where they copy from: a right
// double click (or pressing the space bar) takes the copy point, and a right click or drag (or
// releasing the space bar) then takes the destination, so the copy is shifted by the difference.

// Right button down with a copy kind: takes the destination and, in BRUSH and DRAFT mode, shows
// the copy preview under the pointer while the button is held.
void copy_right_down(StrokeContext& ctx, const PointerEvent& event);
// Pointer move with the right button held after copy_right_down: the destination and the
// preview follow the pointer.
void copy_right_drag(StrokeContext& ctx, const PointerEvent& event);
// Right button up: the preview goes.
void copy_right_up(StrokeContext& ctx);
// Right double click with a copy kind: the copy point.
void copy_take_source(StrokeContext& ctx, const PointerEvent& event);

// The space bar with a copy kind, in any click mode but MAGNIFY: pressing it takes the copy point
// at the pointer, releasing it takes the destination there. Both return false, doing nothing,
// when the space bar is not the copy kinds' (no copy kind, or MAGNIFY mode); the view then uses
// it as it otherwise would.
bool copy_space_down(StrokeContext& ctx, const PointerEvent& event);
bool copy_space_up(StrokeContext& ctx, const PointerEvent& event);

}  // namespace tav
