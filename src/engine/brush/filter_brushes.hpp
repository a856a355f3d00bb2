#pragma once
#include "brush/kind_routines.hpp"

namespace tav {

// The relief brush (kind 8) replaces each dab pixel by the filter panel's filter computed over the
// paper texture, blended by the dab strength; the filter test (kind 31) shows the filter panel's
// filter under the brush without drawing for good. Both take the filter panel's per-pixel filter,
// which joins here; until it does they have no routine and their dabs paint nothing.
constexpr KindRoutine relief_routine() { return nullptr; }
constexpr KindRoutine filter_test_routine() { return nullptr; }

}  // namespace tav
