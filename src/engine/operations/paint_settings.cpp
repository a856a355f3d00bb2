/*
 * Holds the small rules behind the paint panel's controls: how the composite fill choice locks two
 * check boxes, how a three-state box toggles, and how a threshold edit's text becomes a value.
 */
#include "operations/paint_settings.hpp"

#include <algorithm>
#include <charconv>

namespace tav {

void choose_composite_fill(PaintSettings& settings, CompositeFill choice) {
    settings.composite_fill = choice;
    // Any composite other than normal greys out both boxes; going back to normal sets them off and
    // does not restore their earlier states.
    const TriState coupled = choice == CompositeFill::normal ? TriState::off : TriState::indeterminate;
    settings.from_select = coupled;
    settings.slow_display = coupled;
}

void toggle_tri_state(TriState& box) {
    if (box == TriState::indeterminate) return;
    box = box == TriState::on ? TriState::off : TriState::on;
}

int threshold_from_text(std::string_view text, int old_value, bool ignore_leading_blank) {
    if (ignore_leading_blank && !text.empty() && text.front() == ' ') return old_value;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // Reading stops at the first character that is not a digit, and the cap at 1000000 keeps the
    // sum from overflowing before the clamp: "300abc" gives 255, "-12" gives 0, and "abc" gives 0.
    long long value = 0;
    const bool negative = !text.empty() && text.front() == '-';
    if (negative || (!text.empty() && text.front() == '+')) text.remove_prefix(1);
    // Digits only: a long run of them is simply a large number, held below.
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        value = std::min<long long>(value * 10 + (c - '0'), 1000000);
    }
    return static_cast<int>(std::clamp<long long>(negative ? -value : value, 0, 255));
}

}  // namespace tav
