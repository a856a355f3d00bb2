#pragma once
#include "brush/dab.hpp"
#include "common/brush_kinds.hpp"

namespace tav {

struct StrokeContext;

// Fills the stamp buffer of a dab and writes the target for one brush kind.
using KindRoutine = void (*)(const StrokeContext& ctx, Dab& dab);

// The routine of a kind, or null for a kind that paints nothing (yet).
KindRoutine kind_routine(BrushKind kind);

}  // namespace tav
