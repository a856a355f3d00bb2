#pragma once
#include "brush/dab.hpp"

namespace tav {

struct StrokeContext;

// The normal routine, shared by the kinds that move each pixel toward a brush colour by the dab
// strength (0, 2, 3, 4, 5, 7, 14, 15, 22..30). The strength is shaped by the tip, the paper and
// the mask; the kind decides the brush colour (current colour, FIX picture, neighbour mean or
// copy source) and the blend.
void paint_normal_dab(const StrokeContext& ctx, Dab& dab);

}  // namespace tav
