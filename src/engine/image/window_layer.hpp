#pragma once
#include "common/work_progress.hpp"
#include "image/bitmap_view.hpp"
#include "layers/layer_table.hpp"

namespace tav {

// WIN>>LAYER for a window that has no layer: its picture becomes a new layer on top (alpha 0),
// bound to the window under a new id, which the window takes too; the layer becomes the select
// layer and the whole canvas is marked for compositing. The first layer of an empty table sits
// at (0, 0) and the window follows. Returns the id, or -1 when 8 layers exist or the window
// already is a layer. The progress gets the part of the picture's rows taken.
int make_window_a_layer(LayerTable& table, CBitmapView& view, const WorkProgress& progress = {});

// The window's position in the table and, while it shows a layer, its origin (which its saves
// and titles read) taken from the layer again: after layers were made, removed, reordered or
// moved.
void follow_window_layer(const LayerTable& table, CBitmapView& view);

}  // namespace tav
