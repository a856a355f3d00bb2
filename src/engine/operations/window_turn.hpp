#pragma once
#include "image/bitmap_view.hpp"
#include "layers/layer_table.hpp"
#include "operations/layer_turn.hpp"

namespace tav {

// A quarter turn of the window's layer: the layer, the window's work buffer and its picture take
// the turned size. The work buffer turns with the layer, so FIX and UNDO keep their meaning;
// the picture is rendered from the layer by the caller. A base layer sets the canvas, and the
// whole canvas is marked for compositing. False, with nothing changed, for a window without a
// layer. The progress follows the layer's turn.
bool turn_window_layer(LayerTable& table, CBitmapView& view, QuarterTurn turn,
                       const WorkProgress& progress = {});

}  // namespace tav
