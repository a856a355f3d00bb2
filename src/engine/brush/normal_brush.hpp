#pragma once
#include "brush/dab.hpp"
#include "brush/normal_pixel.hpp"

namespace tav {

struct StrokeContext;

// The normal routine, shared by the kinds that move each pixel toward a brush colour by the dab
// strength (0, 2, 3, 4, 5, 7, 14, 15, 22..30). The strength is shaped by the tip, the paper and
// the mask; the kind decides the brush colour (current colour, FIX picture, neighbour mean or
// copy source) and the blend.
void paint_normal_dab(const StrokeContext& ctx, Dab& dab);

void paint_normal_dab_using(const StrokeContext& ctx, Dab& dab, DabLoops loops);

// What stays the same for every pixel the normal routine paints for this call into dab's target.
NormalPlan plan_normal(const StrokeContext& ctx, const Dab& dab);

}  // namespace tav
