#pragma once
#include "brush/kind_routines.hpp"

namespace tav {

// The light kinds (16..19) draw a growing glow on the view's light-brush timer rather than dabs
// along the pointer. Their glow joins here; until it does their dabs paint nothing.
constexpr KindRoutine light_routine() { return nullptr; }

}  // namespace tav
