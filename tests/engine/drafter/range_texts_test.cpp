/*
 * Tests the readouts built by drafter_texts and text_of, and the indicator colours from
 * drafter_indicators and indicator_rgb. Every position readout goes through position_text. The
 * pointer, scroll, range, rotation, copy source and vanishing point texts are each derived from
 * the DraftState and the DrafterTextInput. The indicator tests apply one change to a common base
 * state and expect the first rule that matches to decide each bar's colour.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "drafter/drafter_indicators.hpp"
#include "drafter/drafter_texts.hpp"

namespace tav {
namespace {

// The x number is padded to five characters and followed by a space, and y is padded to five, so
// "x:12    y:-3   " is 15 characters wide. Longer numbers such as -10000 are not cut. A coordinate
// beyond 10000 either way gives an empty string. 123456 / 100 is integer division, giving 1234.
TEST(DrafterTexts, PositionFormatAndHiddenFarPositions) {
    EXPECT_EQ(position_text({12, -3}), "x:12    y:-3   ");
    EXPECT_EQ(position_text({123456 / 100, 0}), "x:1234  y:0    ");
    EXPECT_EQ(position_text({10000, -10000}), "x:10000 y:-10000");
    EXPECT_EQ(position_text({10001, 0}), "");
    EXPECT_EQ(position_text({0, -10001}), "");
}

// The input carries the pointer and then the scroll. pointer_in_window is the pointer minus the
// scroll: (40 - 10, 50 - 20) = (30, 30). range_size is end minus start: (1 - 5, 26 - 6) = (-4,
// 20), keeping the sign.
TEST(DrafterTexts, PointerRangeAndScroll) {
    DraftState s;
    s.drafter.range_start = {5, 6};
    s.drafter.range_end = {1, 26};
    const DrafterTexts t = drafter_texts(s, {{40, 50}, {10, 20}});
    EXPECT_EQ(t.pointer, "x:40    y:50   ");
    EXPECT_EQ(t.pointer_in_window, "x:30    y:30   ");
    EXPECT_EQ(t.scroll, "x:10    y:20   ");
    EXPECT_EQ(t.range_start, "x:5     y:6    ");
    EXPECT_EQ(t.range_size, "x:-4    y:20   ");
    // text_of looks a text up by numeric id, and an id that maps to no text gives an empty string.
    EXPECT_EQ(text_of(t, 1088), t.pointer);
    EXPECT_EQ(text_of(t, 1090), t.range_size);
    EXPECT_EQ(text_of(t, 1062), "");
}

// With rotate on, the range size slot shows the rotation readout instead. The corners form a
// square turned 45 degrees, whose first and third corners lie 14 apart.
TEST(DrafterTexts, RotationReadoutReplacesRangeSize) {
    DraftState s;
    DrafterState& d = s.drafter;
    d.rotate = true;
    d.copy_source_end = {10, 10};
    d.transform_corners = {Point{100, 100}, Point{107, 107}, Point{100, 114}, Point{93, 107}};
    EXPECT_EQ(drafter_texts(s, {}).range_size, "対角14  回角-45");
}

// With duplicate off, or in BRUSH mode, the end text shows move_value negated, (3, -4) becoming
// (-3, 4), under the "copy元 / 移動値" label. Duplicate in DRAFT or PAINT mode shows the fixed source
// range instead. The start text follows duplicate alone, showing copy_source_start rather than
// copy_point even in BRUSH mode.
TEST(DrafterTexts, CopyTextsFollowDuplicateAndDrawingMode) {
    struct Case {
        bool duplicate;
        ClickMode mode;
        std::string start, end, label;
    };
    const Case cases[] = {
        {false, ClickMode::DRAFT, "x:7     y:8    ", "x:-3    y:4    ", "copy元 / 移動値"},
        {true, ClickMode::DRAFT, "x:1     y:2    ", "x:31    y:22   ", "複写copy元範囲"},
        {true, ClickMode::PAINT, "x:1     y:2    ", "x:31    y:22   ", "複写copy元範囲"},
        {true, ClickMode::BRUSH, "x:1     y:2    ", "x:-3    y:4    ", "copy元 / 移動値"},
    };
    for (const Case& c : cases) {
        DraftState s;
        s.click_mode = c.mode;
        s.drafter.duplicate = c.duplicate;
        s.drafter.copy_source_start = {1, 2};
        s.drafter.copy_source_end = {31, 22};
        s.copy_source.copy_point = {7, 8};
        s.copy_source.move_value = {3, -4};
        const DrafterTexts t = drafter_texts(s, {});
        EXPECT_EQ(t.copy_start, c.start) << c.duplicate;
        EXPECT_EQ(t.copy_end, c.end) << c.duplicate;
        EXPECT_EQ(t.copy_label, c.label) << c.duplicate;
        EXPECT_EQ(text_of(t, 1094), c.label);
    }
}

TEST(DrafterTexts, VanishingPoints) {
    DraftState s;
    DrafterState& d = s.drafter;
    // The second point lies beyond the 10000 limit of position_text, and the third is flagged
    // parallel, so it shows its angle rather than a position.
    d.vanishing_point = {Point{300, 150}, Point{99999, 150}, Point{150, -300}};
    d.parallel_flag[2] = true;
    d.parallel_angle = {10, 20, 275};
    DrafterTextInput input;
    DrafterTexts t = drafter_texts(s, input);
    EXPECT_EQ(t.points[0], "x:300   y:150  ");
    EXPECT_EQ(t.points[1], "");  // too far to show
    EXPECT_EQ(t.points[2], "平行線 275 度");

    input.invalid_points[1] = true;  // shown like a parallel point
    t = drafter_texts(s, input);
    // The angle field is padded to three characters, so 20 reads "20  " before the unit.
    EXPECT_EQ(t.points[1], "平行線 20  度");
    EXPECT_EQ(text_of(t, 1100), t.points[1]);

    // In perspective mode at state 3, the third point's text becomes the horizon angle readout. At
    // state 4 it falls back to the parallel text.
    d.perspective_mode = true;
    d.perspective_state = 3;
    d.horizon_angle = 7;
    t = drafter_texts(s, input);
    EXPECT_EQ(t.points[2], "水平線角 7   ");
    EXPECT_EQ(text_of(t, 1101), t.points[2]);
    d.perspective_state = 4;
    EXPECT_EQ(drafter_texts(s, input).points[2], "平行線 275 度");
}

// Indicator bars: each case starts from a DRAFT-mode state with a non-empty range, BOXFILL and
// the normal brush.
struct BarCase {
    // Label printed when the case fails.
    std::string name;
    // Change applied to the base state from bar_state before the bars are computed.
    std::function<void(DraftState&)> set;
    // Colour the bar under test must show.
    IndicatorColour expected;
    // Perspective box choices passed to drafter_indicators; only the perspective bar cases set
    // them.
    PerspectiveBoxChoices box{};
};

// Range 0,0 to 10,10 and copy source 0,0 to 5,5 both have width and height, so only cases that
// zero one side test an empty range.
DraftState bar_state() {
    DraftState s;
    s.click_mode = ClickMode::DRAFT;
    s.drafter.range_start = {0, 0};
    s.drafter.range_end = {10, 10};
    s.drafter.copy_source_start = {0, 0};
    s.drafter.copy_source_end = {5, 5};
    return s;
}

using enum IndicatorColour;

// Order of the range bar rules, checked through pairs of conditions. Outside DRAFT mode the bar is
// grey even for an empty range. An empty range is red even with a flare, except for LINE. A flare
// is yellow even with a copy brush on fog, except for LINE. A copy brush on fog is dark red unless
// it is an alpha copy kind.
TEST(DrafterIndicators, RangeBarFirstMatchWins) {
    const std::vector<BarCase> cases = {
        {"not DRAFT mode",
         [](DraftState& s) {
             s.click_mode = ClickMode::BRUSH;
             s.drafter.range_end = {0, 10};
         },
         grey},
        {"empty range before flares",
         [](DraftState& s) {
             s.drafter.range_end = {10, 0};
             s.drafter.circle_flare = true;
         },
         red},
        {"empty range is fine for LINE",
         [](DraftState& s) {
             s.drafter.range_end = {0, 10};
             s.drafter.operation = DraftOperation::line;
         },
         green},
        {"flare before copy brush",
         [](DraftState& s) {
             s.drafter.corrected_flare = true;
             s.brush.kind = BrushKind::copy;
             s.drafter.operation = DraftOperation::fog;
         },
         yellow},
        {"flare ignored for LINE",
         [](DraftState& s) {
             s.drafter.alpha_flare = true;
             s.drafter.operation = DraftOperation::line;
         },
         green},
        {"copy brush with FOG",
         [](DraftState& s) {
             s.brush.kind = BrushKind::copy_white_out;
             s.drafter.operation = DraftOperation::fog;
         },
         dark_red},
        {"alpha copy brush with FOG",
         [](DraftState& s) {
             s.brush.kind = BrushKind::copy_alpha;
             s.drafter.operation = DraftOperation::fog;
         },
         green},
        {"copy brush with BOXFILL", [](DraftState& s) { s.brush.kind = BrushKind::copy; }, green},
    };
    for (const BarCase& c : cases) {
        DraftState s = bar_state();
        c.set(s);
        EXPECT_EQ(drafter_indicators(s, c.box).range, c.expected) << c.name;
    }
}

// Order of the copy bar rules. Grabox is grey whatever the brush. With duplicate on, a source with
// zero width or height is red for plain and alpha copy kinds alike, but without duplicate it is
// not checked. Plain copy kinds are green even with LINE, alpha copy kinds are yellow, and
// duplicate without a copy brush is dark red.
TEST(DrafterIndicators, CopyBarFirstMatchWins) {
    const std::vector<BarCase> cases = {
        {"GRABOX",
         [](DraftState& s) {
             s.brush.kind = BrushKind::copy;
             s.drafter.operation = DraftOperation::grabox;
         },
         grey},
        {"empty source",
         [](DraftState& s) {
             s.brush.kind = BrushKind::copy;
             s.drafter.duplicate = true;
             s.drafter.copy_source_end = {5, 0};
         },
         red},
        {"empty source, alpha kind",
         [](DraftState& s) {
             s.brush.kind = BrushKind::copy_alpha_darken;
             s.drafter.duplicate = true;
             s.drafter.copy_source_end = {0, 5};
         },
         red},
        {"empty source without duplicate",
         [](DraftState& s) {
             s.brush.kind = BrushKind::copy;
             s.drafter.copy_source_end = {5, 0};
         },
         green},
        {"plain copy kind with LINE",
         [](DraftState& s) {
             s.brush.kind = BrushKind::copy_black_out;
             s.drafter.operation = DraftOperation::line;
         },
         green},
        {"alpha copy kind",
         [](DraftState& s) {
             s.brush.kind = BrushKind::copy_alpha;
             s.drafter.duplicate = true;
         },
         yellow},
        {"duplicate without copy brush", [](DraftState& s) { s.drafter.duplicate = true; }, dark_red},
        {"no copy at all", [](DraftState&) {}, grey},
    };
    for (const BarCase& c : cases) {
        DraftState s = bar_state();
        c.set(s);
        EXPECT_EQ(drafter_indicators(s, c.box).copy, c.expected) << c.name;
    }
}

TEST(DrafterIndicators, PerspectiveBarFirstMatchWins) {
    // Sets up a face-pasting state: perspective on, an alpha copy brush, duplicate, transform and
    // point_reference.
    auto pasting = [](DraftState& s) {
        s.drafter.perspective_mode = true;
        s.brush.kind = BrushKind::copy_alpha;
        s.drafter.duplicate = s.drafter.transform = true;
        s.drafter.point_reference = true;
    };
    // The first box choice lets pasting show yellow and the second lets the LINE outline show
    // yellow. A missing choice or a non-copy brush turns pasting dark red. Without perspective
    // mode, LINE stays grey even with both choices. A point option is green when perspective is
    // off or complete at state 6, and dark red while it is unfinished. Without a point option, an
    // unfinished perspective is red.
    const std::vector<BarCase> cases = {
        {"pasting faces", pasting, yellow, {true, false}},
        {"pasting needs the faces option", pasting, dark_red, {false, true}},
        {"pasting needs a copy brush",
         [&](DraftState& s) {
             pasting(s);
             s.brush.kind = BrushKind::normal;
         },
         dark_red,
         {true, false}},
        {"outline with LINE",
         [](DraftState& s) {
             s.drafter.perspective_mode = true;
             s.drafter.operation = DraftOperation::line;
             s.drafter.perspective_state = 6;
         },
         yellow,
         {false, true}},
        {"outline needs the perspective on",
         [](DraftState& s) { s.drafter.operation = DraftOperation::line; },
         grey,
         {true, true}},
        {"point option, perspective off", [](DraftState& s) { s.drafter.point_fix = true; }, green},
        {"point option, perspective complete",
         [](DraftState& s) {
             s.drafter.point_fix = true;
             s.drafter.perspective_mode = true;
             s.drafter.perspective_state = 6;
         },
         green},
        {"point option, perspective unfinished",
         [](DraftState& s) {
             s.drafter.point_reference = true;
             s.drafter.perspective_mode = true;
             s.drafter.perspective_state = 5;
         },
         dark_red},
        {"perspective off", [](DraftState&) {}, grey},
        {"perspective complete",
         [](DraftState& s) {
             s.drafter.perspective_mode = true;
             s.drafter.perspective_state = 6;
         },
         green},
        {"perspective unfinished",
         [](DraftState& s) {
             s.drafter.perspective_mode = true;
             s.drafter.perspective_state = 2;
         },
         red},
    };
    for (const BarCase& c : cases) {
        DraftState s = bar_state();
        c.set(s);
        EXPECT_EQ(drafter_indicators(s, c.box).perspective, c.expected) << c.name;
    }
}

TEST(DrafterIndicators, Colours) {
    // Grey and dark red use half intensity (128), while green, yellow and red use full 255
    // channels.
    EXPECT_EQ(indicator_rgb(grey), (Rgb{128, 128, 128}));
    EXPECT_EQ(indicator_rgb(dark_red), (Rgb{128, 0, 0}));
    EXPECT_EQ(indicator_rgb(green), (Rgb{0, 255, 0}));
    EXPECT_EQ(indicator_rgb(yellow), (Rgb{255, 255, 0}));
    EXPECT_EQ(indicator_rgb(red), (Rgb{255, 0, 0}));
}

}  // namespace
}  // namespace tav
