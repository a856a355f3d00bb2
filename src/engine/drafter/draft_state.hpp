#pragma once

#include "brush/brush_state.hpp"
#include "drafter/drafter_state.hpp"
#include "drafter/flare_correction.hpp"
#include "drafter/vanishing_state.hpp"

namespace tav {

// The drafter's level: the range, the box operations, copies and the perspective, on top of the
// brushes they paint with.
struct DraftState : BrushState {
    DrafterState drafter;
    PerspectiveState perspective;
    FlareCorrection flare_correction;
};

}  // namespace tav
