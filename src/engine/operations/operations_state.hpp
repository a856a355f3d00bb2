#pragma once

#include "effects/effects_state.hpp"
#include "operations/lasso.hpp"
#include "operations/paint_settings.hpp"

namespace tav {

// The image operations' level: fills, lasso, geometry and scroll keep their settings here for the
// program run.
struct OperationsState : EffectsState {
    PaintSettings paint;
    LassoState lasso;
};

}  // namespace tav
