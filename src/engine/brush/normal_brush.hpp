#pragma once
#include "brush/dab.hpp"

namespace tav {

struct StrokeContext;

// The normal brush (kind 0): every dab pixel with a tip value moves toward the current colour
// by the dab density, shaped by the tip and held back by the mask.
void paint_normal_dab(const StrokeContext& ctx, Dab& dab);

}  // namespace tav
