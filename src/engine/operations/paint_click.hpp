#pragma once
#include <functional>
#include <optional>

#include "common/point.hpp"
#include "common/rect.hpp"
#include "image/bitmap_view.hpp"
#include "operations/fill_rule.hpp"
#include "operations/fill_target.hpp"
#include "operations/operations_state.hpp"
#include "operations/seed_fill.hpp"

namespace tav {

// What a left click in PAINT mode will do, decided before any pixel changes.
struct PaintClickPlan {
    FillMode mode = FillMode::whole;
    FillLayers layers;
    FillRule rule;  // the drawing colour as this run uses it
    Point click;    // in the source layer
    bool alpha_only = false;
};

// The plan for a click at a window point, or nothing when the click is refused (no layer,
// preconditions of the settings, write switches, a point outside the source layer).
std::optional<PaintClickPlan> plan_paint_click(OperationsState& state, const CBitmapView& view,
                                               Point window_point);

struct PaintClickResult {
    CLayer2* target = nullptr;
    Rect canvas_dirty;  // what to composite and redraw, on the canvas
};

// Runs the plan: copies the source when asked (the auto alpha mask then makes the layer's
// alpha opaque before the fill cuts the filled area out), fills, and reports the dirty rectangle.
// The progress reports a connected fill's seeds in target layer coordinates; `busy` is also
// called by the whole fill every 40000 pixels.
PaintClickResult run_paint_click(const PaintClickPlan& plan, const FillProgress& progress = {});

// Plans and runs a click; nothing when refused.
std::optional<PaintClickResult> paint_click(OperationsState& state, const CBitmapView& view,
                                            Point window_point, const FillProgress& progress = {});

// The menu's whole fill of the window's layer: RGB or alpha by the window, nothing else of the
// paint panel. Returns the canvas rectangle of the layer, or nothing without a layer.
std::optional<PaintClickResult> fill_window_layer(OperationsState& state, const CBitmapView& view,
                                                  const std::function<void()>& busy = {});

}  // namespace tav
