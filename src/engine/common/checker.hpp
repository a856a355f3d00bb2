#pragma once
#include "common/blend.hpp"

namespace tav {

// The grey of the transparency checkerboard at picture position (x, y): 20 x 20 squares of 120
// and 160.
constexpr int checker_value(int x, int y) {
    const bool right = ((x % 40) + 40) % 40 > 19;
    const bool lower = ((y % 40) + 40) % 40 > 19;
    return right != lower ? 160 : 120;
}

// One channel v with alpha a shown over the checker grey c.
constexpr int checker_blend(int c, int v, int a) {
    return blend_toward(c, v, a);
}

}  // namespace tav
