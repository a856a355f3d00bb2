/*
 * Fills the 128 x 128 brush paper, either from the engine's tone lookup at one level or by copying
 * a listed pattern, inverting bytes when asked.
 */
#include "tone/tone_paper.hpp"

#include <algorithm>

#include "tone/tone_pixel.hpp"

namespace tav {

void tone_paper_from_level(const ToneEngine& engine, int level, TonePaper paper) {
    level = std::clamp(level, 0, 255);
    const ToneLookup T{&engine.table8, engine.switches.custom ? &engine.table128 : nullptr};
    for (int y = 0; y < tone_pattern_side; ++y)
        for (int x = 0; x < tone_pattern_side; ++x)
            paper[y * tone_pattern_side + x] = static_cast<std::uint8_t>(~T(x, y, 255 - level));
}

void tone_paper_from_pattern(const ToneEngine& engine, int position, TonePaper paper) {
    const CTone1* tone = engine.at_position(position);
    // An empty list leaves the paper exactly as it was.
    if (!tone) return;
    const bool invert = engine.paint.pattern_invert;
    std::transform(tone->pattern.begin(), tone->pattern.end(), paper.begin(),
                   [&](std::uint8_t v) { return invert ? static_cast<std::uint8_t>(~v) : v; });
}

void invert_tone_paper(TonePaper paper) {
    for (std::uint8_t& v : paper) v = static_cast<std::uint8_t>(~v);
}

}  // namespace tav
