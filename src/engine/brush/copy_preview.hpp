#pragma once
#include "brush/point.hpp"

namespace tav {

struct StrokeContext;

// The copy buffer drawn into the window picture centred on image point p, mirrored as the window
// shows its picture, so the user sees what a copy kind will paint there. A preview shown
// elsewhere is taken away first. Windows without a layer and cut-out windows get none: their
// picture could not be drawn again afterwards.
void show_copy_preview(StrokeContext& ctx, Point p);

// Draws the picture under the shown preview (110 x 110 pixels around its centre) again from the
// layer data, or from the composite on the composite window.
void hide_copy_preview(StrokeContext& ctx);

}  // namespace tav
