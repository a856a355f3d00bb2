#pragma once
#include <cstdint>

#include "brush/dab.hpp"

namespace tav {

struct StrokeContext;

// The eraser's brush colours: the FIX picture (the undo buffer) of the painted window, or of the
// select layer's window when the composite window paints into the select layer, under every
// pixel of the dab box. fix gets R, G, B, A per dab pixel; -1 where there is no FIX picture or
// the pixel lies outside the picture, and such pixels are not painted.
void eraser_fill(const StrokeContext& ctx, const Dab& dab, std::int32_t* fix);

}  // namespace tav
