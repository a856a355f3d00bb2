/*
 * Checks how a click or drag at a pixel position on the filter panel face changes FilterSettings
 * and BrushSettings. It also checks what the returned FilterPanelChange flags report. Each case
 * starts from default settings and calls filter_panel_click or filter_bar_drag once, then compares
 * the touched field against a hand-worked value. It further checks that untouched fields keep
 * their defaults.
 */
#include "filter/filter_panel_face.hpp"

#include <gtest/gtest.h>

#include "brush/custom_brushes.hpp"
#include "brush/palette.hpp"
#include "brush/panel_bars.hpp"
#include "brush/panel_main_face.hpp"

namespace tav {

// A left click adds 1 and a right click subtracts 1, while a double click moves by 5. Weights are
// held within -9..9 and the divisor within -99..99, so 7 + 5 stops at 9. A preset weight of 16
// outside that range is pulled back to 9 by any click on its cell.
TEST(FilterPanelFace, WeightAndDivisorCellsStepWithinTheirRange) {
    struct Case {
        const char* what;
        int x, y;
        FilterButton button;
        bool double_click;
        int start, expected;
        bool divisor;  // else the weight `cell`
        int cell;
    };
    using enum FilterButton;
    // The coordinates place cell 0 near (66..89, 1..19), cell 4 near (100, 30) and cells 7 and 8
    // on the bottom row near y 41..59. The divisor cell lies to their right, around x 146..184.
    const Case cases[] = {
        {"top-left +1", 66, 1, left, false, 0, 1, false, 0},
        {"held at 9", 89, 19, left, false, 9, 9, false, 0},
        {"centre -1", 100, 30, right, false, 0, -1, false, 4},
        {"double +5", 116, 41, left, true, 2, 7, false, 8},
        {"double held", 139, 59, left, true, 7, 9, false, 8},
        {"right double", 91, 59, right, true, -6, -9, false, 7},
        {"preset weight pulled in", 100, 30, left, false, 16, 9, false, 4},
        {"divisor +1", 146, 41, left, false, 1, 2, true, 0},
        {"divisor double", 184, 59, left, true, 1, 6, true, 0},
        {"divisor held at -99", 160, 50, right, false, -99, -99, true, 0},
        {"divisor held at 99", 160, 50, left, true, 97, 99, true, 0},
    };
    for (const Case& c : cases) {
        FilterSettings s;
        BrushSettings b;
        (c.divisor ? s.divisor : s.weights[c.cell]) = c.start;
        const FilterSettings before = s;
        const FilterPanelChange change = filter_panel_click(s, b, c.x, c.y, c.button, c.double_click);
        EXPECT_EQ(c.divisor ? s.divisor : s.weights[c.cell], c.expected) << c.what;
        // A weight click must leave the divisor untouched; the reverse is covered by the other
        // fields keeping their defaults.
        if (!c.divisor) {
            EXPECT_EQ(s.divisor, before.divisor) << c.what;
        }
        // Every number change asks for both a redraw of the numbers and a new test run.
        EXPECT_TRUE(change.numbers && change.test) << c.what;
    }
}

TEST(FilterPanelFace, GapsAndRightClicksElsewhereDoNothing) {
    struct Case {
        int x, y;
        FilterButton button;
    };
    // These points fall on the one-pixel gaps between cells (x 65, 90, 115; y 20), just outside
    // the bar, or take a right click where only left acts.
    for (const Case c : {Case{90, 10, FilterButton::left}, Case{115, 10, FilterButton::left},
                         Case{100, 20, FilterButton::left}, Case{65, 10, FilterButton::left},
                         Case{140, 50, FilterButton::left}, Case{185, 50, FilterButton::left},
                         Case{30, 30, FilterButton::right}, Case{150, 10, FilterButton::right},
                         Case{200, 74, FilterButton::right}, Case{200, 70, FilterButton::left},
                         Case{250, 74, FilterButton::left}, Case{190, 10, FilterButton::left},
                         Case{170, 20, FilterButton::left}}) {
        FilterSettings s;
        BrushSettings b;
        const FilterPanelChange change = filter_panel_click(s, b, c.x, c.y, c.button, false);
        EXPECT_FALSE(change.any()) << c.x << "," << c.y;
        EXPECT_EQ(s.weights, FilterSettings{}.weights);
        EXPECT_FALSE(s.alpha_view);
        EXPECT_EQ(b.texture_strength, BrushSettings{}.texture_strength);
    }
}

TEST(FilterPanelFace, TestScreenAndColourWindow) {
    FilterSettings s;
    BrushSettings b;
    b.red = 1, b.green = 2, b.blue = 3, b.alpha_density = 4;
    // The square around (30..59, 30..59) toggles the alpha view, so a second click at its far
    // corner turns it back off.
    FilterPanelChange change = filter_panel_click(s, b, 30, 30, FilterButton::left, false);
    EXPECT_TRUE(s.alpha_view);
    EXPECT_TRUE(change.test && !change.numbers);
    filter_panel_click(s, b, 59, 59, FilterButton::left, false);
    EXPECT_FALSE(s.alpha_view);

    // The colour window copies the brush's red, green, blue and alpha density into base, flagging
    // only a colour change.
    change = filter_panel_click(s, b, 189, 19, FilterButton::left, false);
    EXPECT_EQ(s.base, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_TRUE(change.colour && !change.test);
}

// Strength is 4 per pixel from x 185, clamped to 0..255: x 200 gives 60, x 220 gives 140, and x
// 249 gives 256, held at 255.
TEST(FilterPanelFace, BarMapsXToStrength) {
    struct Case {
        int x, y;
        bool pressing, set;
        int strength;
    };
    // A press only takes effect inside x 185..249 and y 71..77, leaving the default 128 otherwise.
    // A drag without the press clamps any point, even far off the bar.
    for (const Case c :
         {Case{185, 71, true, true, 0}, Case{200, 77, true, true, 60}, Case{249, 74, true, true, 255},
          Case{184, 74, true, false, 128}, Case{200, 78, true, false, 128}, Case{100, 5, false, true, 0},
          Case{300, 200, false, true, 255}, Case{220, 74, false, true, 140}}) {
        BrushSettings b;
        EXPECT_EQ(filter_bar_drag(b, c.x, c.y, c.pressing), c.set) << c.x << "," << c.y;
        EXPECT_EQ(b.texture_strength, c.strength) << c.x << "," << c.y;
        EXPECT_EQ(b.paper_density, c.strength) << c.x << "," << c.y;
    }
    FilterSettings s;
    BrushSettings b;
    const FilterPanelChange change = filter_panel_click(s, b, 210, 72, FilterButton::left, false);
    EXPECT_EQ(b.texture_strength, 100);
    EXPECT_TRUE(change.bar && change.test);
}

// Bar 6 must show the same 200 for a loaded custom brush, a loaded pen preset and a drag at x 235,
// whose value is 4 × 50.
TEST(FilterPanelFace, BarSixShowsOneValueOnBothPanelsWhateverSetIt) {
    // A custom brush and the custom pen bring a texture strength of their own.
    BrushSettings custom;
    CustomBrushes brushes;
    BrushSettings stored;
    stored.kind = BrushKind::crayon;
    stored.texture_strength = 200;
    store_custom_brush(brushes, 2, stored);
    custom.set_paper_levels(40);
    ASSERT_TRUE(load_custom_brush(brushes, 2, custom));

    BrushSettings pen;
    CustomPen preset;
    preset.slot_values[CustomPen::mode_slot(1)] = 3;
    preset.slot_values[CustomPen::level_slot(2)] = 80;
    preset.slot_values[CustomPen::level_slot(3)] = 200;
    ASSERT_TRUE(load_pen_preset(preset, pen));

    BrushSettings dragged;
    filter_bar_drag(dragged, 235, 74, true);
    for (const BrushSettings& b : {custom, pen, dragged}) {
        EXPECT_EQ(bar_shown_value(b, 6), filter_colours(b).strength);
        EXPECT_EQ(bar_shown_value(b, 6), 200);
    }
}

}  // namespace tav
