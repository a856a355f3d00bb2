#pragma once
#include <optional>

#include "layers/composite.hpp"

namespace tav {

// What both compositors share: whether a run happens, over which rectangle, the progress steps,
// and the bookkeeping afterwards.
struct CompositeRun {
    Rect rect;                 // cut to the canvas and the base layer
    double progress_step = 0;  // indicator advance per row of one layer pass
};

// Decides whether the composite runs now and where; consumes a pending full-canvas request.
std::optional<CompositeRun> begin_composite(LayerTable& table, int x0, int y0, int x1, int y1);

// Clears the dirty state and tells the base window to redraw.
void finish_composite(LayerTable& table);

// The part of `rect` that the layer covers on the canvas.
Rect layer_span(const CLayer2& layer, const Rect& rect);

}  // namespace tav
