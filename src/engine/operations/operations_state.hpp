#pragma once

#include "effects/effects_state.hpp"
#include "operations/lasso.hpp"
#include "operations/paint_settings.hpp"
#include "operations/resize_undo.hpp"
#include "operations/wrap_scroll.hpp"

namespace tav {

// The image operations' level: fills, lasso, geometry and scroll keep their settings here for the
// program run.
struct OperationsState : EffectsState {
    PaintSettings paint;
    ResizeUndo resize_undo;    // the layer before the last RESIZE, until undone or replaced
    ScrollAmount last_scroll;  // what the scroll dialog returned last
    LassoState lasso;
};

}  // namespace tav
