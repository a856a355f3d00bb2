#pragma once
#include "common/colour.hpp"
#include "drafter/draft_state.hpp"

namespace tav {

enum class IndicatorColour { grey, dark_red, green, yellow, red };

Rgb indicator_rgb(IndicatorColour c);

// The drafter panel's three indicator bars: a 99 x 3 bar at (3, 52) inside each of the frames
// 1209 (range), 1210 (copy) and 1211 (perspective).
struct DrafterIndicators {
    IndicatorColour range = IndicatorColour::grey;
    IndicatorColour copy = IndicatorColour::grey;
    IndicatorColour perspective = IndicatorColour::grey;
};
inline constexpr int indicator_x = 3, indicator_y = 52, indicator_width = 99, indicator_height = 3;

// The perspective dialog's choices the perspective bar looks at.
struct PerspectiveBoxChoices {
    bool paste_faces = false;   // paste the copy onto the chosen faces of the box
    bool draw_outline = false;  // LINE draws the outline of the box
};

DrafterIndicators drafter_indicators(const DraftState& s, const PerspectiveBoxChoices& box);

}  // namespace tav
