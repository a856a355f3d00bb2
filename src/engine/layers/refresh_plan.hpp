#pragma once
#include <optional>
#include <vector>

#include "common/rect.hpp"
#include "layers/layer_table.hpp"

namespace tav {

// One image window to render again from its layer or the composite, and repaint.
struct WindowRedraw {
    int window_id = 0;
    Rect rect;           // window coordinates; ignored when whole
    bool whole = false;  // the whole window
    friend bool operator==(const WindowRedraw&, const WindowRedraw&) = default;
};

// What the screen owes a change of pixels: the canvas rectangle to composite first, then the
// windows to redraw in order, and whether the layer panel's thumbnails are stale.
struct RefreshPlan {
    std::optional<Rect> composite;
    std::vector<WindowRedraw> redraws;
    bool thumbnails_stale = false;
};

// The data of one layer (or, for an id the table does not hold, the picture of that window)
// changed inside `rect`, given in that layer's own coordinates; `whole` covers all of it.
// While compositing, the composite window is always redrawn after the composite is made, the
// window where the change was made included.
RefreshPlan plan_layer_refresh(const LayerTable& table, int layer_id, Rect rect, bool whole = false);

// A stroke changed `rect` of the window `window_id` (window coordinates). On the composite window
// the stroke went into the select layer; elsewhere into the window's own layer.
RefreshPlan plan_stroke_refresh(const LayerTable& table, int window_id, Rect rect);

// A layer operation or option change that moved layers about: the whole canvas is composited
// again and every window is redrawn.
RefreshPlan plan_whole_refresh(const LayerTable& table, const std::vector<int>& window_ids);

// When some composite run has refreshed the composite since the last redraw of the composite
// window, that window is owed a whole redraw; the mark is cleared.
std::optional<WindowRedraw> take_composite_redraw(LayerTable& table);

}  // namespace tav
