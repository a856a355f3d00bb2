#pragma once
#include <span>

#include "common/brush_settings.hpp"

namespace tav {

// Kinds the nine custom brush slots start with.
inline constexpr BrushKind initial_custom_brush_kinds[9] = {BrushKind::lighten,
                                                            BrushKind::darken,
                                                            BrushKind::firefly,
                                                            BrushKind::sparkle_cross,
                                                            BrushKind::sparkle_diagonal,
                                                            BrushKind::sparkle_star,
                                                            BrushKind::smudge_spread_dark,
                                                            BrushKind::smudge_spread_light,
                                                            BrushKind::copy_alpha};

// The right button's temporary switch to the eyedropper or the eraser. The
// brush in use is remembered unless it is itself the eyedropper or the eraser, so a switch from
// one to the other still returns to the brush used before both.
void switch_brush_kind(BrushSettings& brush, BrushKind kind);

// Back to the remembered brush; a custom slot gives its own kind.
void restore_saved_brush(BrushSettings& brush, std::span<const int> custom_brush_kinds = {});

}  // namespace tav
