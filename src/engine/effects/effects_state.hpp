#pragma once

#include "drafter/draft_state.hpp"
#include "effects/glimwork.hpp"

namespace tav {

// The image effects' level: the tools' records that outlive one use of their dialogs.
struct EffectsState : DraftState {
    GlimworkState glimwork;
};

}  // namespace tav
