/*
 * Drives a range through press_range, drag_range and release_range in that order: a press starts a
 * drag, each move reshapes the range, and release commits it. Options in DrafterState change the
 * range on each move: fixed, square, proportional, point fix, point reference, rotate and
 * transform. The committed range is stored ordered low to high in both range_* and last_range_*,
 * while drawn_* keeps the pressed and released corners as drawn. Further tests cover the rotation
 * readout, when release runs at once, whole_picture, change_origin and perspective_line_end.
 */
#include "drafter/range_drawing.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "drafter/vanishing_line.hpp"
#include "image/bitmap_view.hpp"
#include "range_fixture.hpp"

namespace tav {
namespace {

// Each case applies its options to a fresh state, presses, makes every move in turn, releases, and
// then compares the three stored pairs.
struct DragCase {
    std::string name;
    std::function<void(DrafterState&)> options;
    Point press;
    std::vector<Point> moves;
    Point start, end;              // the committed range
    Point drawn_start, drawn_end;  // as drawn
};

// copy_aspect is the source width over its height as a double: (0, 0)-(31, 20) gives 1.55, and (0,
// 0)-(10, 3) gives about 3.33.
void copy_source(DrafterState& d, Point a, Point b) {
    d.copy_source_start = a;
    d.copy_source_end = b;
    d.copy_aspect = static_cast<double>(b.x - a.x) / (b.y - a.y);
}

TEST(RangeDrawing, DragCommitsNormalisedRange) {
    const std::vector<DragCase> cases = {
        {"plain drag up and left",
         [](DrafterState&) {},
         {50, 80},
         {{10, 20}},
         {10, 20},
         {50, 80},
         {50, 80},
         {10, 20}},
        {"only the last move counts",
         [](DrafterState&) {},
         {0, 0},
         {{5, 5}, {-3, 7}},
         {-3, 0},
         {0, 7},
         {0, 0},
         {-3, 7}},
        {"fixed centres the 31 x 20 source on the pointer",
         [](DrafterState& d) {
             // The 31 x 20 source is centred with truncated halves: 100 - 15 = 85 and 100 - 10 =
             // 90, and adding 31 and 20 gives (116, 110); the press point plays no part.
             d.fixed = true;
             copy_source(d, {0, 0}, {31, 20});
         },
         {3, 3},
         {{100, 100}},
         {85, 90},
         {116, 110},
         {85, 90},
         {116, 110}},
        {"square: a drag of (-10, -20) opens 10 to the right and down",
         [](DrafterState& d) { d.square = true; },
         {100, 100},
         {{90, 80}},
         {100, 100},
         {110, 110},
         {100, 100},
         {110, 110}},
        {"square takes the larger signed difference",
         [](DrafterState& d) { d.square = true; },
         {100, 100},
         {{130, 95}},
         {100, 100},
         {130, 130},
         {100, 100},
         {130, 130}},
        {"square with X mirrored opens to the left",
         [](DrafterState& d) {
             // As with the drag (-10, -20) above, the larger difference -10 gives a side of 10;
             // mirror_x -1 turns only x, so the drawn end is (90, 110).
             d.square = true;
             d.mirror_x = -1;
         },
         {100, 100},
         {{90, 80}},
         {90, 100},
         {100, 110},
         {100, 100},
         {90, 110}},
        {"square with both mirrors opens up and left",
         [](DrafterState& d) {
             // The drag (20, -20) has a larger difference of 20, and both mirrors send the end to
             // (80, 80), even though the pointer went right.
             d.square = true;
             d.mirror_x = d.mirror_y = -1;
         },
         {100, 100},
         {{120, 80}},
         {80, 80},
         {100, 100},
         {100, 100},
         {80, 80}},
        {"proportional, taller drag: width from height, sign of dx",
         [](DrafterState& d) {
             // With aspect 40 / 20 = 2, the drag (-10, 30) is taller, so the width is 30 * 2 = 60
             // and takes the sign of dx, ending at (-60, 30).
             d.proportional = true;
             copy_source(d, {0, 0}, {40, 20});
         },
         {0, 0},
         {{-10, 30}},
         {-60, 0},
         {0, 30},
         {0, 0},
         {-60, 30}},
        {"proportional, dx 0: the product keeps its own sign",
         [](DrafterState& d) {
             // With dx 0 there is no sign to borrow, so the width stays -30 * 2 = -60 as computed.
             d.proportional = true;
             copy_source(d, {0, 0}, {40, 20});
         },
         {0, 0},
         {{0, -30}},
         {-60, -30},
         {0, 0},
         {0, 0},
         {-60, -30}},
        {"proportional, wider drag: height from width, sign of dy",
         [](DrafterState& d) {
             // The drag (40, -5) is wider, so the height is 40 / 2 = 20 and takes the sign of dy,
             // ending at (40, -20).
             d.proportional = true;
             copy_source(d, {0, 0}, {40, 20});
         },
         {0, 0},
         {{40, -5}},
         {0, -20},
         {40, 0},
         {0, 0},
         {40, -20}},
        {"proportional, dy 0: the quotient keeps its own sign",
         [](DrafterState& d) {
             // With dy 0 the height is -40 / 2 = -20 with its own sign.
             d.proportional = true;
             copy_source(d, {0, 0}, {40, 20});
         },
         {0, 0},
         {{-40, 0}},
         {-40, -20},
         {0, 0},
         {0, 0},
         {-40, -20}},
        {"proportional truncates the product",
         [](DrafterState& d) {
             // An aspect of 10 / 3 times the height 5 is about 16.7, which truncates to 16.
             d.proportional = true;
             copy_source(d, {0, 0}, {10, 3});
         },
         {0, 0},
         {{1, 5}},
         {0, 0},
         {16, 5},
         {0, 0},
         {16, 5}},
        {"proportional with a zero aspect leaves a wide drag alone",
         [](DrafterState& d) {
             // The end stays at the pointer, (40, 5).
             d.proportional = true;
             d.copy_aspect = 0;
         },
         {0, 0},
         {{40, 5}},
         {0, 0},
         {40, 5},
         {0, 0},
         {40, 5}},
        {"point fix starts at the chosen vanishing point",
         [](DrafterState& d) {
             // point_choice counts from 1: choice 2 picks the second vanishing point, (7, 8),
             // which becomes the start whatever the press point.
             d.point_fix = true;
             d.point_choice = 2;
             d.vanishing_point = {Point{1, 1}, Point{7, 8}, Point{3, 3}};
         },
         {50, 50},
         {{60, 70}},
         {7, 8},
         {60, 70},
         {7, 8},
         {60, 70}},
        {"point reference with LINE puts the end on the line to the vanishing point",
         [](DrafterState& d) {
             // The line from (0, 0) through the start (10, 10) has slope 1; the wider drag to (30,
             // 20) keeps x and puts y on the line, giving (30, 30).
             d.point_reference = true;
             d.operation = DraftOperation::line;
             d.vanishing_point[0] = {0, 0};
         },
         {10, 10},
         {{30, 20}},
         {10, 10},
         {30, 30},
         {10, 10},
         {30, 30}},
        {"point reference with proportional scales the source by the distance ratio squared",
         [](DrafterState& d) {
             // The pointer (20, 10) lies twice as far from the vanishing point as the source
             // centre (10, 5), so the 20 x 10 source scales by 2 squared to 80 x 40, centred on
             // the pointer: (-20, -10)-(60, 30).
             d.point_reference = true;
             d.proportional = true;
             d.square = true;  // the later branches do not apply
             d.vanishing_point[0] = {0, 0};
             copy_source(d, {0, 0}, {20, 10});
         },
         {0, 0},
         {{20, 10}},
         {-20, -10},
         {60, 30},
         {-20, -10},
         {60, 30}},
        {"point reference with the source centre on the vanishing point keeps the pointer",
         [](DrafterState& d) {
             // With the source centre (10, 5) on the vanishing point, the end stays at the pointer
             // (20, 12), and no proportional step is applied after it.
             d.point_reference = true;
             d.proportional = true;
             d.vanishing_point[0] = {10, 5};
             copy_source(d, {0, 0}, {20, 10});
         },
         {0, 0},
         {{20, 12}},
         {0, 0},
         {20, 12},
         {0, 0},
         {20, 12}},
        {"point reference alone follows the pointer",
         [](DrafterState& d) {
             // Square is set but not applied, so the end is the pointer itself.
             d.point_reference = true;
             d.square = true;
         },
         {0, 0},
         {{20, 12}},
         {0, 0},
         {20, 12},
         {0, 0},
         {20, 12}},
        {"rotate: the bounding box of the turned source",
         [](DrafterState& d) {
             // After a press at (100, 100) and a drag to (100, 114), the 10 x 10 source is turned
             // so its diagonal points down; it spans 7 either side of x 100, giving the box (93,
             // 100)-(107, 114).
             d.rotate = true;
             copy_source(d, {0, 0}, {10, 10});
         },
         {100, 100},
         {{100, 114}},
         {93, 100},
         {107, 114},
         {93, 100},
         {107, 114}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        DraftState s;
        c.options(s.drafter);
        EXPECT_EQ(press_range(s, c.press).what, RangePress::range);
        EXPECT_TRUE(s.drafter.dragging);
        for (Point q : c.moves) drag_range(s, q);
        release_range(s);
        const DrafterState& d = s.drafter;
        EXPECT_FALSE(d.dragging);
        EXPECT_EQ(d.last_range_start, c.start);
        EXPECT_EQ(d.last_range_end, c.end);
        EXPECT_EQ(d.range_start, c.start);
        EXPECT_EQ(d.range_end, c.end);
        EXPECT_EQ(d.drawn_start, c.drawn_start);
        EXPECT_EQ(d.drawn_end, c.drawn_end);
    }
}

// A press puts all four transform corners on the press point. A second press while dragging is
// ignored and keeps the range drawn so far.
TEST(RangeDrawing, PressResetsTransformCornersAndIgnoresSecondPress) {
    DraftState s;
    s.drafter.transform_corners = {Point{1, 2}, Point{3, 4}, Point{5, 6}, Point{7, 8}};
    EXPECT_EQ(press_range(s, {9, 9}).what, RangePress::range);
    for (Point c : s.drafter.transform_corners) EXPECT_EQ(c, (Point{9, 9}));
    drag_range(s, {20, 20});
    EXPECT_EQ(press_range(s, {40, 40}).what, RangePress::ignored);
    EXPECT_EQ(s.drafter.range_start, (Point{9, 9}));
    EXPECT_EQ(s.drafter.range_end, (Point{20, 20}));
}

// Without a press, moves are dropped and release returns false even with run_at_once set.
TEST(RangeDrawing, MovesAndReleaseWithoutPressChangeNothing) {
    DraftState s;
    s.drafter.range_start = s.drafter.last_range_start = {1, 1};
    s.drafter.range_end = s.drafter.last_range_end = {5, 5};
    s.drafter.run_at_once = true;
    drag_range(s, {30, 30});
    EXPECT_FALSE(release_range(s));
    EXPECT_EQ(s.drafter.range_end, (Point{5, 5}));
    EXPECT_EQ(s.drafter.last_range_end, (Point{5, 5}));
}

// With transform on, the press goes to corner editing and, with point_fix set, reports the
// vanishing point (4, 4); moves leave range_end alone. Release commits the corners' bounding box,
// x 25 to 70 and y 12 to 60.
TEST(RangeDrawing, TransformPressEditsCornersAndReleaseTakesTheirBoundingBox) {
    DraftState s;
    DrafterState& d = s.drafter;
    d.transform = true;
    d.point_fix = true;
    d.vanishing_point[0] = {4, 4};
    d.range_start = {1, 1};
    d.range_end = {2, 2};
    const RangePressed pressed = press_range(s, {50, 50});
    EXPECT_EQ(pressed.what, RangePress::transform_corner);
    EXPECT_EQ(pressed.at, (Point{4, 4}));
    EXPECT_EQ(d.range_start, (Point{1, 1}));  // the corner editing owns the press
    d.transform_corners = {Point{30, 12}, Point{70, 20}, Point{64, 55}, Point{25, 60}};
    drag_range(s, {90, 90});
    EXPECT_EQ(d.range_end, (Point{2, 2}));
    release_range(s);
    EXPECT_EQ(d.last_range_start, (Point{25, 12}));
    EXPECT_EQ(d.last_range_end, (Point{70, 60}));
}

// During a rotation drag, range_end stays at the press point and the dragged point goes to
// transform corner 2.
TEST(RangeDrawing, RotationKeepsRangeEndAndReadsOut) {
    DraftState s;
    DrafterState& d = s.drafter;
    d.rotate = true;
    d.copy_source_start = {0, 0};
    d.copy_source_end = {10, 10};
    press_range(s, {100, 100});
    drag_range(s, {100, 114});
    EXPECT_EQ(d.range_end, (Point{100, 100}));
    // The destination diagonal points straight down, the source's down and right: a quarter
    // turn's half, clockwise on screen.
    RotationReadout r = rotation_readout(s);
    // Angles are measured from straight down, turning toward the right. The source diagonal (10,
    // 10) lies at 45 and the drag (0, 14) at 0, so the readout is 0 - 45 = -45, and the diagonal
    // 14 is the length truncated.
    EXPECT_EQ(r.diagonal, 14);
    EXPECT_EQ(r.angle, -45);
    drag_range(s, {110, 90});
    // The drag (10, -10) lies at 135, so the readout is 135 - 45 = 90, and its length of about
    // 14.1 again reads 14.
    r = rotation_readout(s);
    EXPECT_EQ(r.diagonal, 14);
    EXPECT_EQ(r.angle, 90);
    EXPECT_EQ(d.transform_corners[2], (Point{110, 90}));
}

// With an empty source, the drag itself becomes the range, and the diagonal is the length of (30,
// 20), about 36.06, truncated to 36.
TEST(RangeDrawing, RotationWithEmptySourceStaysInBounds) {
    DraftState s;
    s.drafter.rotate = true;
    press_range(s, {10, 10});
    drag_range(s, {40, 30});
    release_range(s);
    EXPECT_EQ(s.drafter.last_range_start, (Point{10, 10}));
    EXPECT_EQ(s.drafter.last_range_end, (Point{40, 30}));
    EXPECT_EQ(rotation_readout(s).diagonal, 36);
}

// Choice 7 is taken as point 3, so the press snaps to (501, 500). The source centre (500, 500) is
// one pixel from it, so a far drag gives a huge scale, and the range size is held at 1 << 24 on
// each axis.
TEST(RangeDrawing, ExtremeScalingAndPointChoiceStayBounded) {
    DraftState s;
    DrafterState& d = s.drafter;
    d.point_fix = d.point_reference = true;  // as a damaged state might hold them
    d.proportional = true;
    d.point_choice = 7;  // taken as point 3
    d.vanishing_point = {Point{0, 0}, Point{0, 0}, Point{501, 500}};
    d.copy_source_end = {1000, 1000};
    EXPECT_EQ(press_range(s, {5, 5}).at, (Point{501, 500}));
    // The source centre lies one pixel from the vanishing point: the scale is huge and held.
    drag_range(s, {-99999, 99999});
    release_range(s);
    EXPECT_EQ(d.last_range_end.x - d.last_range_start.x, 1 << 24);
    EXPECT_EQ(d.last_range_end.y - d.last_range_start.y, 1 << 24);
}

// release_range returns true only when run_at_once is set and either perspective_mode is off or
// perspective_state has reached 6.
TEST(RangeDrawing, ReleaseRunsAtOnceOnlyWithPerspectiveOffOrComplete) {
    struct Case {
        bool run_at_once, perspective_mode;
        int perspective_state;
        bool runs;
    };
    const Case cases[] = {
        {false, false, 0, false}, {true, false, 0, true},  {true, true, 5, false},
        {true, true, 6, true},    {false, true, 6, false},
    };
    for (const Case& c : cases) {
        DraftState s;
        s.drafter.run_at_once = c.run_at_once;
        s.drafter.perspective_mode = c.perspective_mode;
        s.drafter.perspective_state = c.perspective_state;
        press_range(s, {0, 0});
        drag_range(s, {5, 5});
        EXPECT_EQ(release_range(s), c.runs) << c.run_at_once << c.perspective_mode << c.perspective_state;
    }
}

// The active layer, 30 x 20 at origin (5, -3), fills all three pairs with (5, -3) to (35, 17).
TEST(RangeDrawing, WholePictureTakesTheActiveLayer) {
    DraftState s;
    CLayer2* layer = testing::add_range_layer(s.layer_table, 0, 30, 20, 5, -3);
    whole_picture(s, *layer);
    const DrafterState& d = s.drafter;
    EXPECT_EQ(d.range_start, (Point{5, -3}));
    EXPECT_EQ(d.range_end, (Point{35, 17}));
    EXPECT_EQ(d.last_range_start, (Point{5, -3}));
    EXPECT_EQ(d.last_range_end, (Point{35, 17}));
    EXPECT_EQ(d.drawn_start, (Point{5, -3}));
    EXPECT_EQ(d.drawn_end, (Point{35, 17}));
}

// change_origin moves the select layer and its window's origin by minus the move value, (10, 10) -
// (3, -4) = (7, 14), and the copy point likewise from (50, 50) to (47, 54). The move value and
// draw offsets drop to zero, and the whole 100 x 80 canvas is marked for redraw.
TEST(RangeDrawing, OriginChangeMovesSelectLayerByMoveValue) {
    DraftState s;
    LayerTable& t = s.layer_table;
    t.canvas_width = 100;
    t.canvas_height = 80;
    testing::add_range_layer(t, 0, 100, 80);
    CLayer2* select = testing::add_range_layer(t, 1, 40, 40, 10, 10);
    CBitmapView view;
    view.window_id = 1;
    select->window = &view;
    t.select_id = 1;
    t.draw_offset_x = 6;
    t.draw_offset_y = 7;
    s.copy_source.copy_point = {50, 50};
    s.copy_source.move_value = {3, -4};

    ASSERT_TRUE(change_origin(s));
    EXPECT_EQ(select->origin_x, 7);
    EXPECT_EQ(select->origin_y, 14);
    EXPECT_EQ(view.origin_x, 7);
    EXPECT_EQ(view.origin_y, 14);
    EXPECT_EQ(s.copy_source.copy_point, (Point{47, 54}));
    EXPECT_EQ(s.copy_source.move_value, (Point{0, 0}));
    EXPECT_EQ(t.draw_offset_x, 0);
    EXPECT_EQ(t.draw_offset_y, 0);
    EXPECT_TRUE(t.full_canvas_pending);
    EXPECT_EQ(t.dirty_rect, (Rect{0, 0, 100, 80}));
}

// An empty table, the base layer as select layer and an unknown select_id each refuse, leaving
// origins, the move value and the dirty flag untouched.
TEST(RangeDrawing, OriginChangeRefusedOnBaseLayerOrEmptyTable) {
    DraftState s;
    s.copy_source.move_value = {3, 4};
    EXPECT_FALSE(change_origin(s));
    CLayer2* base = testing::add_range_layer(s.layer_table, 0, 10, 10, 2, 2);
    testing::add_range_layer(s.layer_table, 1, 10, 10);
    s.layer_table.select_id = 0;
    EXPECT_FALSE(change_origin(s));
    EXPECT_EQ(base->origin_x, 2);
    EXPECT_EQ(s.copy_source.move_value, (Point{3, 4}));
    EXPECT_FALSE(s.layer_table.dirty);
    s.layer_table.select_id = 7;  // no such layer
    EXPECT_FALSE(change_origin(s));
}

// perspective_line_end keeps one pointer coordinate and puts the other on the line from the
// vanishing point through the start: a wider drag keeps x, while a taller or tied drag keeps y.
// Where the line gives no answer, as with a sideways drag along an upright line, the result is
// held at 99999 in size.
TEST(PerspectiveLine, EndFollowsTheLineThroughTheVanishingPoint) {
    struct Case {
        Point vanishing, start, pointer, end;
    };
    // In the tie case, (20, 30) - (10, 20) = (10, 10), so y 30 is kept and x = 30 / 2 = 15 on the
    // slope-2 line; from (3, 2), the pointer (0, -1) gives x = -1.5, truncated to -1.
    const Case cases[] = {
        {{0, 0}, {10, 10}, {30, 20}, {30, 30}},         // wider: y from x
        {{0, 0}, {10, 10}, {12, 40}, {40, 40}},         // taller: x from y
        {{0, 0}, {10, 20}, {20, 30}, {15, 30}},         // a tie takes x from y
        {{0, 0}, {3, 2}, {0, -1}, {-1, -1}},            // truncated toward zero
        {{10, 10}, {10, 10}, {30, 20}, {30, 10}},       // start on the vanishing point
        {{10, -100}, {10, 10}, {30, 20}, {30, 99999}},  // upright line, sideways drag: held
        {{10, -100}, {10, 10}, {12, 40}, {10, 40}},     // upright line, along it
        {{-100, 10}, {10, 10}, {12, -20}, {-99999, -20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(perspective_line_end(c.vanishing, c.start, c.pointer), c.end)
            << c.pointer.x << "," << c.pointer.y;
    }
}

}  // namespace
}  // namespace tav
