#pragma once
#include "filter/filter_rect.hpp"
#include "image/bitmap_view.hpp"

namespace tav {

struct AppState;

// What "実行" (test false) and "TES" (test true) of the filter panel run over on a window: the
// whole picture; a test only the part in view, every reduce-factor-th pixel, so that it costs no
// more than what is seen. The mask and the paper come from the shared state.
FilterRun plan_filter_panel_run(const AppState& app, const CBitmapView& view, bool test);

// The window's own picture and layer (null for a window without one), as the run sees them, and
// the window's display, through which results are drawn.
FilterRunTarget filter_run_target(const AppState& app, CBitmapView& view, CLayer2* layer);

}  // namespace tav
