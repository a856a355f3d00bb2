#pragma once
#include "drafter/draft_state.hpp"

namespace tav {

// The drafter panel's check boxes whose switching touches other options.
enum class DraftOption {
    duplicate,        // "複写"
    proportional,     // "等比"
    fixed,            // "固定"
    rotate,           // "回転"
    transform,        // "変形"
    mirror_x,         // "X"
    mirror_y,         // "Y"
    point_fix,        // "点固定"
    point_reference,  // "点参照"
};

// Switches one option with its couplings: "複写" on fixes the copy source to the committed range
// and chooses a copy brush; "等比", "固定", "回転" and "変形" switch "複写" on first; "複写" off
// clears the four of them; "点固定" and "点参照" exclude each other. The caller redraws the
// indicators and the copy texts.
void switch_draft_option(DraftState& s, DraftOption option, bool on);

// Copy source width / height for "等比"; 1 for a source without height, so that the
// proportional drawing never divides by zero.
double copy_aspect_of(Point start, Point end);

// The vanishing point (1, 2 or 3) the point options use; any other number changes nothing.
void choose_vanishing_point(DrafterState& d, int point);

}  // namespace tav
