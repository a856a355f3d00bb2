#pragma once
#include "common/rgba_buffer.hpp"
#include "tone/tone_engine.hpp"

namespace tav {

// The tone dialog's pattern strip (frame 1298) for custom tone: a row of the sixteen bands,
// darkest on the left, each showing its tone at the middle of its level block, and below it four
// rows of sixteen list patterns from `page` on. Cells are 32 pixels; the held pattern is boxed.
inline constexpr int tone_band_strip_width = 513, tone_band_strip_height = 170;
inline constexpr int tone_band_row_height = 33, tone_band_patterns_top = 40;
RgbaBuffer tone_band_strip(const ToneEngine& engine, int held_position, int page);

// The band under a strip point, or -1.
int tone_band_at(int x, int y);
// The list position under a strip point, or -1 (past the list as well).
int tone_strip_pattern_at(const ToneEngine& engine, int x, int y, int page);

// The pattern at list position `position` placed into `band`, then completion when it is on.
void tone_place_band(ToneEngine& engine, int band, int position);
// The band emptied: its levels white, its assignment nothing.
void tone_clear_band(ToneEngine& engine, int band);

}  // namespace tav
