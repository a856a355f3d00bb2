#pragma once
#include "filter/filter_rect.hpp"
#include "image/bitmap_view.hpp"
#include "image/image_state.hpp"

namespace tav {

// What "実行" (test false) and "TES" (test true) of the filter panel run over on a window: the
// whole picture; a test only the part in view, every reduce-factor-th pixel, so that it costs no
// more than what is seen; the paper is the current 128 x 128 texture.
FilterRun plan_filter_panel_run(const MaskSwitches& masks, const std::uint8_t* paper, const CBitmapView& view,
                                bool test);

// The window's own picture and layer (null for a window without one), as the run sees them, and
// the window's display, through which results are drawn.
FilterRunTarget filter_run_target(const ImageState& state, CBitmapView& view, CLayer2* layer);

}  // namespace tav
