#pragma once

#include "drafter/draft_state.hpp"
#include "effects/correction_state.hpp"

namespace tav {

// The image effects' level, on top of the drafter whose flares read the correction tables.
struct EffectsState : DraftState {
    CorrectionState correction;
};

}  // namespace tav
