#pragma once
#include <string_view>

namespace tav {

// What a click in PAINT mode fills.
enum class FillMode : int { whole = 0, same_colour = 1, connected = 2 };

// Where a fill reads and writes while compositing.
enum class CompositeFill : int {
    normal = 1,            // "合成中、通常ペイント"
    select_to_active = 2,  // "セレクト＞アクティブ"
    active_to_select = 3,  // "アクティブ＞セレクト"
};

// A three-state check box: off, on, or indeterminate (disabled by the composite fill choice).
enum class TriState : int { off = 0, on = 1, indeterminate = 2 };

// The paint panel's settings, kept while the program runs.
struct PaintSettings {
    FillMode fill_mode = FillMode::whole;
    int threshold_r = 0, threshold_g = 0, threshold_b = 0, threshold_a = 0;
    CompositeFill composite_fill = CompositeFill::normal;
    bool rgb_and_alpha = false;
    TriState slow_display = TriState::off;
    TriState from_select = TriState::off;
    TriState auto_alpha_mask = TriState::off;
};

// Choosing the composite fill couples the two boxes that only make sense for a normal fill.
void choose_composite_fill(PaintSettings& settings, CompositeFill choice);

// A click on a three-state box: it toggles between off and on, and stays put while indeterminate.
void toggle_tri_state(TriState& box);

// A threshold edit's text: a number clamped into 0..255 (the caller writes it back into the edit).
// Text that is not a number counts as 0; `ignore_leading_blank` keeps the old value for a text
// that begins with a blank, as the red edit does while it is being typed into.
int threshold_from_text(std::string_view text, int old_value, bool ignore_leading_blank);

// b is within tolerance t of a when a - t <= b <= a + t.
constexpr bool within_tolerance(int a, int b, int t) {
    return a - t <= b && b <= a + t;
}

}  // namespace tav
