#pragma once
#include "common/brush_settings.hpp"
#include "common/rect.hpp"
#include "filter/filter_settings.hpp"

namespace tav {

// The filter panel's drawn face, in pixels of the panel's drawing area, and what a click on it
// changes.

struct FilterPanelGeometry {
    static constexpr Rect test_screen{2, 2, 62, 62};
    static constexpr int weight_text_x[3]{65, 90, 115};
    static constexpr int weight_text_y[3]{3, 23, 43};
    static constexpr int divisor_text_x = 145, divisor_text_y = 43;
    static constexpr Rect base_rgb_window{145, 5, 165, 20};
    static constexpr Rect base_alpha_window{170, 5, 190, 20};
    static constexpr int bar_x = 184, bar_y = 70, bar_width = 64, bar_height = 8;
};

enum class FilterButton { left, right };

// What has to be drawn again after a click.
struct FilterPanelChange {
    bool numbers = false;  // weights and divisor (the test result is recomputed too)
    bool test = false;     // the test screen
    bool colour = false;   // the colour window
    bool bar = false;      // the purple bar (and the main panel's bar 6)
    bool any() const { return numbers || test || colour || bar; }
};

// A click (or double click) at (x, y): weight and divisor cells step by 1 (double click: 5)
// within -9..9 and -99..99; the test screen toggles the alpha view; the colour window takes
// bars 1..4 as the base; the purple bar sets the strength.
FilterPanelChange filter_panel_click(FilterSettings& s, BrushSettings& b, int x, int y, FilterButton button,
                                     bool double_click);

// Left press or drag with the button held over the purple bar: the strength 4x - 740, held to
// 0..255. A press must hit the bar; a drag may leave it. Returns whether the strength was set.
bool filter_bar_drag(BrushSettings& b, int x, int y, bool pressing);

}  // namespace tav
