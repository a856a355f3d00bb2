#pragma once
#include "common/rgba_buffer.hpp"
#include "effects/effects_state.hpp"

namespace tav {

// The tone paint panel (dialog 211): its two strips as pictures and what a click on them does.
// Points are panel client points: the level strip's frame holds its picture at x = 13, y = 11,
// the pattern strip's cells start at x = 13, y = 103.
inline constexpr int tone_level_strip_x = 13, tone_level_strip_y = 11;
inline constexpr int tone_pattern_strip_x = 13, tone_pattern_strip_y = 103;
inline constexpr int tone_level_strip_width = 512, tone_level_strip_height = 40;
inline constexpr int tone_pattern_strip_width = 513, tone_pattern_strip_height = 129;

// The level strip: a grey ramp, the ramp as tone, and the marks of the colour and the level.
RgbaBuffer tone_level_strip(const EffectsState& s);
// The pattern strip: four rows of sixteen 32-pixel cells from the page on; `hover` is the list
// position under the pointer (-1 for none).
RgbaBuffer tone_pattern_strip(const EffectsState& s, int hover);

// A press or a drag with a button held at panel point (x, y) over the level strip (10 <= y <= 50).
// Returns whether anything changed.
bool tone_pick_level(EffectsState& s, int x, int y);
// A press over the pattern strip (y > 100). Returns whether anything changed.
bool tone_pick_pattern(EffectsState& s, int x, int y);
// Pointer moves and presses below y = 100 page the pattern strip. Returns whether the page moved.
bool tone_page_at(EffectsState& s, int y);
// The list position of the pattern cell under (x, y), or -1.
int tone_pattern_cell_at(const EffectsState& s, int x, int y);

// "通常の筆でトーンを描く。": switching on fills the paper from the selected pattern.
void tone_paint_switch(EffectsState& s, bool on);
// "模様トーンを反転": flips the switch and every byte of the current paper.
void tone_pattern_invert_switch(EffectsState& s, bool on);
// The current colour changed elsewhere (eyedropper) while the panel is open.
void tone_follow_colour(EffectsState& s);

}  // namespace tav
