#pragma once

#include "drafter/draft_state.hpp"
#include "effects/correction_state.hpp"
#include "effects/glimwork.hpp"

namespace tav {

// The image effects' level: the tools' records that outlive one use of their dialogs, on top of
// the drafter whose flares read the correction tables.
struct EffectsState : DraftState {
    GlimworkState glimwork;
    CorrectionState correction;
};

}  // namespace tav
