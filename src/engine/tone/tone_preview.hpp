#pragma once
#include "common/rgba_buffer.hpp"
#include "tone/tone_engine.hpp"

namespace tav {

// The tone dialog's preview strip, 512 x 100: rows 0..24 a grey ramp (grey = column / 2); rows
// 25..49 the ramp through the extended tone mapping when extended tone is on, else the plain
// ramp; rows 50..99 the tone of level column / 2 at each pixel, through the custom table when
// custom tone is on.
inline constexpr int tone_preview_width = 512, tone_preview_height = 100;
RgbaBuffer tone_preview_strip(const ToneEngine& engine);

}  // namespace tav
