#pragma once
#include <optional>
#include <string>

#include "common/point.hpp"
#include "common/rgba_buffer.hpp"
#include "layers/layer_creation.hpp"
#include "layers/layer_table.hpp"

namespace tav {

// What RESIZE取り消し needs to put the old layer back: the layer as it was before the last
// RESIZE (its window is hidden, not closed) and the id of the layer that replaced it.
struct ResizeUndo {
    bool kept = false;
    int resized_id = 0;  // the new layer, and the window that shows it
    int old_id = 0;      // the hidden window's id, which the layer gets back
    RgbaBuffer pixels;
    std::string name;
    Point origin;
    LayerOptions options;
};

// RESIZE取り消し is offered only while an undo is kept and the active window is the resized one.
bool resize_undo_enabled(const ResizeUndo& undo, int active_window_id);

// RESIZE's table work: the layer made from `source` with `pixels` takes the place of layer
// old_id (keeping its options), the old layer leaves the table, the base layer sits at (0, 0)
// and the new layer becomes the select layer. Returns the undo, or nothing when old_id is not a
// layer or the new id already is one (the table is then unchanged).
std::optional<ResizeUndo> replace_with_resized(LayerTable& table, int old_id, const RgbaBuffer& pixels,
                                               const WindowLayerSource& source);

// RESIZE取り消し's table work: the old layer is made again, bound to its hidden window, in the
// resized layer's place, and the resized layer leaves the table. The undo is used up. False when
// nothing is kept or the resized layer is gone.
bool undo_resize(LayerTable& table, ResizeUndo& undo, CBitmapView* hidden_window);

}  // namespace tav
