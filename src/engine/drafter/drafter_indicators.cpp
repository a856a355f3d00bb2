/*
 * Chooses a colour for each of the drafter panel's three indicator bars from the draft state and
 * the perspective dialog's choices, and turns such a colour into RGB. drafter_indicators calls one
 * helper per bar. Each helper tests its conditions in order and returns at the first one that
 * holds, so an earlier test outranks a later one. None of them changes the state.
 */
#include "drafter/drafter_indicators.hpp"

namespace tav {

namespace {

using enum IndicatorColour;

bool empty_range(Point a, Point b) {
    // Only equality is tested, so a range with no width or no height is empty whichever way it was
    // drawn, e.g. start (10, 5) and end (10, 40).
    return a.x == b.x || a.y == b.y;
}

// The copy kinds that are not gated by the source alpha.
bool plain_copy_kind(BrushKind kind) {
    return is_copy_kind(kind) && !is_copy_alpha_kind(kind);
}

IndicatorColour range_bar(const DraftState& s) {
    const DrafterState& d = s.drafter;
    const bool line = d.operation == DraftOperation::line;
    if (s.click_mode != ClickMode::DRAFT) return grey;
    // LINE needs no area, so only the box operations turn red on an empty range. Any flare
    // outranks the dark-red plain-copy case below.
    if (empty_range(d.range_start, d.range_end) && !line) return red;
    if (!line && (d.alpha_flare || d.circle_flare || d.square_flare || d.corrected_flare)) return yellow;
    if (plain_copy_kind(s.brush.kind) && d.operation != DraftOperation::boxfill && !line) return dark_red;
    return green;
}

IndicatorColour copy_bar(const DraftState& s) {
    const DrafterState& d = s.drafter;
    if (d.operation != DraftOperation::boxfill && d.operation != DraftOperation::line) return grey;
    if (is_copy_kind(s.brush.kind)) {
        // With "複写" on, an empty copy source turns the bar red before the alpha kind is looked at.
        // Without a copy brush, "複写" alone shows dark red.
        if (d.duplicate && empty_range(d.copy_source_start, d.copy_source_end)) return red;
        return is_copy_alpha_kind(s.brush.kind) ? yellow : green;
    }
    return d.duplicate ? dark_red : grey;
}

IndicatorColour perspective_bar(const DraftState& s, const PerspectiveBoxChoices& box) {
    const DrafterState& d = s.drafter;
    const bool complete = d.perspective_state == 6;
    if (d.perspective_mode) {
        const bool pasting = is_copy_kind(s.brush.kind) && d.duplicate && d.transform && box.paste_faces &&
                             d.operation == DraftOperation::boxfill;
        const bool outlining = box.draw_outline && d.operation == DraftOperation::line;
        if (pasting || outlining) return yellow;
    }
    // A point option needs a vanishing point. Without "ﾊﾟｰｽ" it counts as ready; with it, it
    // counts as ready only once the box is complete.
    if (d.point_fix || d.point_reference) return !d.perspective_mode || complete ? green : dark_red;
    if (!d.perspective_mode) return grey;
    return complete ? green : red;
}

}  // namespace

Rgb indicator_rgb(IndicatorColour c) {
    switch (c) {
        case grey:
            return {128, 128, 128};
        case dark_red:
            return {128, 0, 0};
        case green:
            return {0, 255, 0};
        case yellow:
            return {255, 255, 0};
        case red:
            return {255, 0, 0};
    }
    // Reached only for a value outside the enumerators, which falls back to grey.
    return {128, 128, 128};
}

DrafterIndicators drafter_indicators(const DraftState& s, const PerspectiveBoxChoices& box) {
    return {range_bar(s), copy_bar(s), perspective_bar(s, box)};
}

}  // namespace tav
