#pragma once
#include <span>

#include "common/brush_settings.hpp"

namespace tav {

// Kinds the nine custom brush slots start with.
inline constexpr int initial_custom_brush_kinds[9] = {14, 15, 16, 17, 18, 19, 20, 21, 22};

// The right button's temporary switch to the eyedropper (kind 1) or the eraser (kind 2). The
// brush in use is remembered unless it is itself the eyedropper or the eraser, so a switch from
// one to the other still returns to the brush used before both.
void switch_brush_kind(BrushSettings& brush, int kind);

// Back to the remembered brush; a custom slot gives its own kind.
void restore_saved_brush(BrushSettings& brush, std::span<const int> custom_brush_kinds = {});

}  // namespace tav
