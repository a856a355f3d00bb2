/*
 * Checks the typed-coordinate round trip and the choice of where a draft runs. coordinates_of
 * reads the committed range as start plus size, the copy source as two corners and the move value
 * negated, and apply_coordinates writes those numbers back into the range, committed range, drawn
 * range, copy aspect and move value. draft_target picks a window, a routine and raise flags from
 * the layer table, brush kind and drafter operation, or refuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drafter/draft_coordinates.hpp"
#include "drafter/draft_target.hpp"
#include "image/bitmap_view.hpp"
#include "range_fixture.hpp"

namespace tav {
namespace {

// Size is end minus start, (50, 80) - (10, 20) = (40, 60), and the move value (5, -6) is shown
// negated as (-5, 6).
TEST(DraftCoordinates, OpensWithCommittedRangeSourceAndNegatedMove) {
    DraftState s;
    s.drafter.range_start = {1, 1};  // the range being drawn is not shown
    s.drafter.last_range_start = {10, 20};
    s.drafter.last_range_end = {50, 80};
    s.drafter.copy_source_start = {3, 4};
    s.drafter.copy_source_end = {33, 24};
    s.copy_source.move_value = {5, -6};
    EXPECT_EQ(coordinates_of(s), (DraftCoordinates{10, 20, 40, 60, 3, 4, 33, 24, -5, 6}));
}

// The end is start plus size, (10, 20) + (40, 60) = (50, 80), and the copy aspect is source width
// over height, 30 / 10 = 3.0; reading back must give the same ten numbers.
TEST(DraftCoordinates, OkSetsRangeSourceAndMoveAndRoundTrips) {
    DraftState s;
    const DraftCoordinates typed{10, 20, 40, 60, 3, 4, 33, 14, -5, 6};
    apply_coordinates(s, typed);
    const DrafterState& d = s.drafter;
    EXPECT_EQ(d.range_start, (Point{10, 20}));
    EXPECT_EQ(d.range_end, (Point{50, 80}));
    EXPECT_EQ(d.last_range_start, (Point{10, 20}));
    EXPECT_EQ(d.last_range_end, (Point{50, 80}));
    EXPECT_EQ(d.copy_source_start, (Point{3, 4}));
    EXPECT_EQ(d.copy_source_end, (Point{33, 14}));
    EXPECT_DOUBLE_EQ(d.copy_aspect, 3.0);
    EXPECT_EQ(s.copy_source.move_value, (Point{5, -6}));
    EXPECT_EQ(coordinates_of(s), typed);
}

// Start (50, 80) with size (-40, -60) ends at (10, 20): the committed range is ordered low to
// high, while the drawn pair keeps the typed direction.
TEST(DraftCoordinates, NegativeSizeCommitsNormalisedAndHugeNumbersAreHeld) {
    DraftState s;
    apply_coordinates(s, {50, 80, -40, -60, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(s.drafter.last_range_start, (Point{10, 20}));
    EXPECT_EQ(s.drafter.last_range_end, (Point{50, 80}));
    EXPECT_EQ(s.drafter.drawn_start, (Point{50, 80}));
    EXPECT_EQ(s.drafter.drawn_end, (Point{10, 20}));
    EXPECT_DOUBLE_EQ(s.drafter.copy_aspect, 1.0);  // a source without height

    // Each value is held to a million either way: start (1000000, -1000000) plus a held size of a
    // million per axis gives (2000000, 0), and the move value -2147483647 comes back held and
    // negated as 1000000.
    apply_coordinates(s, {2147483647, -2147483647, 2147483647, 2147483647, 0, 0, 0, 0, -2147483647, 0});
    EXPECT_EQ(s.drafter.last_range_start, (Point{1000000, -1000000}));
    EXPECT_EQ(s.drafter.last_range_end, (Point{2000000, 0}));
    EXPECT_EQ(s.copy_source.move_value, (Point{1000000, 0}));
}

// Two layers: the base (id 0) and the select layer (id 1), each with or without a window.
struct TargetCase {
    // The first five fields set up the table and brush; refused and window_id are the expected
    // outcome, with window_id checked only when the target is not refused.
    std::string name;
    bool composite_on;
    bool select_window;
    int active_id;
    BrushKind kind;
    bool refused;
    int window_id;
};

// Layer 0 always has a window, layer 1 has one only with select_window, and layer 2 never does.
// With compositing on, a missing select-layer window refuses even while layer 2 is active, and the
// plain copy brush is the one kind kept in the base window.
TEST(DraftTarget, WindowChoice) {
    const std::vector<TargetCase> cases = {
        {"compositing off: the active window", false, false, 0, BrushKind::normal, false, 0},
        {"from the base window to the select layer", true, true, 0, BrushKind::normal, false, 1},
        {"plain copy brush stays in the base window", true, true, 0, BrushKind::copy, false, 0},
        {"other copy kinds go to the select layer", true, true, 0, BrushKind::copy_darken, false, 1},
        {"another window runs itself", true, true, 2, BrushKind::normal, false, 2},
        {"select layer without a window", true, false, 2, BrushKind::normal, true, 0},
    };
    for (const TargetCase& c : cases) {
        DraftState s;
        LayerTable& t = s.layer_table;
        CBitmapView base_view, select_view;
        t.canvas_ready = 1;
        t.composite_on = c.composite_on;
        testing::add_range_layer(t, 0, 10, 10)->window = &base_view;
        CLayer2* select = testing::add_range_layer(t, 1, 10, 10);
        if (c.select_window) select->window = &select_view;
        testing::add_range_layer(t, 2, 10, 10);
        t.select_id = 1;
        t.active_id = c.active_id;
        s.brush.kind = c.kind;
        const DraftTarget target = draft_target(s, true);
        EXPECT_EQ(target.refused, c.refused) << c.name;
        if (!c.refused) {
            EXPECT_EQ(target.window_id, c.window_id) << c.name;
        }
    }
}

// An unready canvas or a false second argument refuses; with both set, even an empty layer table
// is accepted.
TEST(DraftTarget, RefusedWithoutCanvasOrWindow) {
    DraftState s;
    s.layer_table.canvas_ready = 0;
    EXPECT_TRUE(draft_target(s, true).refused);
    s.layer_table.canvas_ready = 1;
    EXPECT_TRUE(draft_target(s, false).refused);
    EXPECT_FALSE(draft_target(s, true).refused);
}

// filter alone takes filter_box and raises first, raising the base afterward only while the base
// (id 0) is active. fog with compositing off raises nothing, while bump with it on raises both.
// line, and boxfill in simple line mode, take strokes unless duplicate is set; grabox keeps box
// even in line mode.
TEST(DraftTarget, RoutineAndRaising) {
    struct Case {
        DraftOperation operation;
        bool line_mode, duplicate, composite_on;
        int active_id;
        DraftRoutine routine;
        bool raise_first, raise_base_after;
    };
    using enum DraftOperation;
    const Case cases[] = {
        {filter, false, false, true, 0, DraftRoutine::filter_box, true, true},
        {filter, false, false, true, 1, DraftRoutine::filter_box, true, false},
        {fog, false, false, false, 0, DraftRoutine::box, false, false},
        {bump, false, false, true, 0, DraftRoutine::box, true, true},
        {line, false, false, true, 0, DraftRoutine::strokes, false, false},
        {boxfill, true, false, true, 0, DraftRoutine::strokes, false, false},
        {boxfill, true, true, true, 0, DraftRoutine::box, false, false},
        {boxfill, false, false, true, 0, DraftRoutine::box, false, false},
        {grabox, true, false, true, 0, DraftRoutine::box, false, false},
    };
    for (const Case& c : cases) {
        DraftState s;
        LayerTable& t = s.layer_table;
        CBitmapView view;
        t.canvas_ready = 1;
        t.composite_on = c.composite_on;
        testing::add_range_layer(t, 0, 10, 10)->window = &view;
        testing::add_range_layer(t, 1, 10, 10)->window = &view;
        t.select_id = 1;
        t.active_id = c.active_id;
        s.drafter.operation = c.operation;
        s.drafter.duplicate = c.duplicate;
        set_simple_line_mode(s.stroke_switches, c.line_mode);
        const DraftTarget target = draft_target(s, true);
        const int op = static_cast<int>(c.operation);
        EXPECT_EQ(target.routine, c.routine) << op;
        EXPECT_EQ(target.raise_first, c.raise_first) << op;
        EXPECT_EQ(target.raise_base_after, c.raise_base_after) << op;
    }
}

}  // namespace
}  // namespace tav
