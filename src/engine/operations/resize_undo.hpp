#pragma once
#include <string>

#include "common/point.hpp"
#include "common/rgba_buffer.hpp"
#include "layers/layer_creation.hpp"
#include "layers/layer_table.hpp"

namespace tav {

// What RESIZE取り消し needs to put the old layer back: the layer as it was before the last
// RESIZE (its window is hidden, not closed), its place in the table and the id of the layer that
// replaced it.
struct ResizeUndo {
    bool kept = false;   // the resized layer is in place and the old one can come back
    int resized_id = 0;  // the new layer, and the window that shows it
    int old_id = 0;      // the hidden window's id, which the layer gets back
    int position = 0;    // 1-based place in the table
    RgbaBuffer pixels;
    std::string name;
    Point origin;
    LayerOptions options;
};

// RESIZE取り消し is offered only while an undo is kept and the active window is the resized one.
bool resize_undo_enabled(const ResizeUndo& undo, int active_window_id);

// RESIZE in three steps around making the new window (which brings its own layer):
// 1. the old layer leaves the table, everything about it kept in the undo (nothing when old_id
//    is not a layer), so that a full table has room for the new window's layer;
ResizeUndo take_out_resized_layer(LayerTable& table, int old_id);
// 2. the new window's layer takes the old place and options; the base layer sits at (0, 0) and
//    sets the canvas; it becomes the select layer. The undo is kept from then on. False (table
//    unchanged) when the layer is unknown.
bool place_resized_layer(LayerTable& table, ResizeUndo& undo, int new_id);
// 3. or, when the new window could not be made, the old layer goes back as it was.
void put_back_resized_layer(LayerTable& table, ResizeUndo& undo, CBitmapView* old_window);

// RESIZE取り消し's table work: the old layer is made again, bound to its hidden window, in the
// resized layer's place, and the resized layer leaves the table. The undo is used up. False when
// nothing is kept or the resized layer is gone.
bool undo_resize(LayerTable& table, ResizeUndo& undo, CBitmapView* hidden_window);

}  // namespace tav
