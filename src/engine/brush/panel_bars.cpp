/*
 * Translates between the main panel's seven level bars and the brush settings they control. A
 * press runs through three steps: bar_at_row finds the bar from y, bar_value_at turns x into
 * 0..255, and press_bar writes that value into the matching BrushSettings field. Drawing runs the
 * other way: bar_shown_value reads the field back, and bar_marker_x and bar_ramp_colour place the
 * marker and colour the ramp. Every function numbers bars 1..7 and indexes the table with bar - 1,
 * so valid_bar or bar_at_row must vet the number first.
 */
#include "brush/panel_bars.hpp"

#include <algorithm>
#include <array>

namespace tav {

namespace {

// Top row and width of each bar, in bar order. The tops are at least 10 apart, more than a bar's 8
// rows, so no row belongs to two bars.
constexpr std::array<BarGeometry, bar_count> bars{{
    {90, 64},
    {100, 64},
    {110, 64},
    {120, 64},
    {135, 64},
    {145, 64},
    {198, 32},
}};

// Right end of the 64-pixel bars, 74. Presses are held to it even on the 32-pixel size bar, which
// press_bar checks separately.
constexpr int long_bar_right = bar_left + 64;
constexpr int size_bar = 7;

bool valid_bar(int bar) {
    return bar >= 1 && bar <= bar_count;
}

}  // namespace

BarGeometry bar_geometry(int bar) {
    return valid_bar(bar) ? bars[bar - 1] : BarGeometry{};
}

int bar_at_row(int y) {
    for (int bar = 1; bar <= bar_count; ++bar) {
        const int top = bars[bar - 1].top;
        // Only rows top + 1 to top + 7 count: y = 90 or 98 falls on no bar, while y = 91 picks bar
        // 1.
        if (y > top && y < top + bar_height) return bar;
    }
    return 0;
}

int bar_value_at(int bar, int x) {
    if (!valid_bar(bar)) return 0;
    const int held = std::clamp(x, bar_left, long_bar_right);
    // 256 / width is 4 on the long bars and 8 on the size bar. On bar 1, x = 42 gives 4 * 32 = 128
    // and x = 74 gives 256, clamped to 255; on the size bar, x = 42 already gives 256.
    return std::clamp((256 / bars[bar - 1].width) * (held - bar_left), 0, 255);
}

int bar_shown_value(const BrushSettings& b, int bar) {
    switch (bar) {
        case 1:
            return b.red;
        case 2:
            return b.green;
        case 3:
            return b.blue;
        case 4:
            return b.alpha_density;
        case 5:
            return b.density;
        case 6:
            // The two levels part only when a custom brush or pen brings its own texture
            // strength; that is the value the filter and the light brushes take from this bar.
            return b.texture_strength;
        case 7:
            // Size 63 shows as 252, the inverse of press_bar's a / 4.
            return std::clamp(b.size * 4, 0, 255);
        default:
            return 0;
    }
}

int bar_marker_x(const BrushSettings& brush, int bar) {
    if (!valid_bar(bar)) return bar_left;
    const int width = bars[bar - 1].width;
    // The min keeps the marker on the bar: 255 * 64 / 256 = 63, so on a long bar it never passes x
    // = 73.
    return bar_left + std::min(width - 1, bar_shown_value(brush, bar) * width / 256);
}

Rgb bar_ramp_colour(int bar, int offset) {
    if (!valid_bar(bar)) return {};
    const int width = bars[bar - 1].width;
    // Offset 63 on a long bar gives 252, so the ramp stops just short of full. Bars 4 and 5 fall
    // to the grey default.
    const int v = std::clamp(offset, 0, width - 1) * 256 / width;
    switch (bar) {
        case 1:
            return {v, 0, 0};
        case 2:
            return {0, v, 0};
        case 3:
            return {0, 0, v};
        case 6:
            return {v, 0, v};
        case 7:
            return {0, v, v};
        default:
            return {v, v, v};
    }
}

int press_bar(BrushSettings& b, int x, int y) {
    const int bar = bar_at_row(y);
    if (bar == 0) return 0;
    const int x_end = bar_left + bars[bar - 1].width;
    // Only the size bar refuses presses right of its end. On the other bars bar_value_at holds x,
    // so any x on the row sets the bar.
    if (bar == size_bar && x > x_end) return 0;
    const int a = bar_value_at(bar, x);
    switch (bar) {
        case 1:
            b.red = a;
            break;
        case 2:
            b.green = a;
            break;
        case 3:
            b.blue = a;
            break;
        case 4:
            b.alpha_density = a;
            break;
        case 5:
            b.density = a;
            break;
        case 6:
            b.set_paper_levels(a);
            break;
        case 7:
            // Held to at least 1: a press at the left end gives a = 0 and size 1, and x = 42 gives
            // 255 / 4 = 63.
            b.size = std::max(1, a / 4);
            break;
    }
    return bar;
}

}  // namespace tav
