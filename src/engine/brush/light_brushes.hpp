#pragma once
#include "brush/kind_routines.hpp"

namespace tav {

struct StrokeContext;

// The light kinds make no dabs along the pointer: a press starts a glow at the press
// point that grows on the view's light-brush timer while the button is held.
constexpr KindRoutine light_routine() {
    return nullptr;
}

inline constexpr int light_timer_ms = 3;  // repeating
inline constexpr int widest_glow = 120;   // the glow stops growing here

// Left button down with a light kind and no glow running: the glow starts at the stroke's current
// point and the repeating light-brush timer is started.
void start_light_glow(StrokeContext& ctx);

// One tick of the light-brush timer: draws the glow at its present size, then grows it; at the
// widest size the glow and its timer stop.
void light_glow_tick(StrokeContext& ctx);

// Left button up: the glow stops where it is.
void stop_light_glow(StrokeContext& ctx);

}  // namespace tav
