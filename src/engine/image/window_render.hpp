#pragma once
#include "common/work_progress.hpp"
#include "image/bitmap_view.hpp"
#include "image/image_state.hpp"
#include "image/render_hooks.hpp"
#include "layers/layer_table.hpp"

namespace tav {

// The window's layer record, or nullptr when it has none.
CLayer2* window_layer(LayerTable& table, const CBitmapView& view);
const CLayer2* window_layer(const LayerTable& table, const CBitmapView& view);

// Whether the window shows the composite: it is the base layer's window and compositing is on.
bool shows_composite(const LayerTable& table, const CBitmapView& view);

// The pixels the window's picture is rendered from: the composite for the base layer's window
// while compositing is on, else the window's layer data; nullptr for a window without a layer.
const RgbaBuffer* render_source(const LayerTable& table, const CBitmapView& view);

// The tone and mask hooks that apply to the window now.
RenderOptions render_options_for(const ImageState& state, const CBitmapView& view);

// The whole window in data coordinates.
inline Rect whole_window(const CBitmapView& view) {
    return {0, 0, view.width, view.height};
}

// Renders the window from its source inside rect; with a progress, in bands of rows, reporting the
// part of the rows done. Returns false (nothing rendered) for a window without a layer.
bool render_window(CBitmapView& view, const ImageState& state, Rect rect, const WorkProgress& progress = {});

// The refresh step: renders the whole window when `full` is set or the tone display asks for it
// (tone_display -1 or 3), else `changed`; a tone_display of -1 then becomes 1. The caller
// repaints the client area afterwards. Returns what was rendered (empty when nothing was).
Rect refresh_window(CBitmapView& view, const ImageState& state, bool full, Rect changed,
                    const WorkProgress& progress = {});

}  // namespace tav
