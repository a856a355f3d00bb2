#pragma once
#include "image/bitmap_view.hpp"
#include "layers/layer_table.hpp"

namespace tav {

// What the window must redo after it took over its layer's state on getting the focus.
struct FocusUpdate {
    bool full_render = false;     // mirroring or checkerboard changed: render the whole window
    bool titles_changed = false;  // origin, mirroring, zoom or channel changed: rebuild the titles
    bool zoom_reset = false;      // the zoom went back to 1: reset the scroll range and position
};

// Looks the window's layer up again; with a layer takes origin, mirroring and checkerboard from
// the layer record, without one falls back to RGB display at normal size. The questions asked
// on focus (alpha save) and the panels' update stay with the caller.
FocusUpdate on_focus_gained(CBitmapView& view, const LayerTable& table);

}  // namespace tav
