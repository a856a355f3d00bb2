#pragma once
#include <cstdint>
#include <span>

#include "tone/tone_engine.hpp"

namespace tav {

// The paper texture every brush reads while tone paint is on: 128 x 128 bytes, row-major.
using TonePaper = std::span<std::uint8_t, tone_pattern_bytes>;

// From a level: the bit-inverse of the tone of level 255 - L at each cell, through the custom
// table while custom tone is on, else the 8 x 8 table. Levels are clamped to 0 .. 255.
void tone_paper_from_level(const ToneEngine& engine, int level, TonePaper paper);

// From the pattern at a list position (beyond the list: the last one), bit-inverted while the
// panel's pattern invert is on. Leaves the paper alone while the list is empty.
void tone_paper_from_pattern(const ToneEngine& engine, int position, TonePaper paper);

// The panel's pattern invert switch flips every byte of the current paper.
void invert_tone_paper(TonePaper paper);

}  // namespace tav
