#include "brush/simple_line.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "brush_fixture.hpp"
#include "image/view_geometry.hpp"

namespace tav {
namespace {

using testing::BrushFixture;

class SimpleLine : public ::testing::Test, public BrushFixture {
protected:
    void SetUp() override {
        pixel_brush();
        make_window(40, 40, true);
        set_simple_line_mode(app.stroke_switches, true);
    }
    void click(int x, int y) {
        move(x, y);
        press(x, y);
        release(x, y);
    }
    int painted() const {
        int n = 0;
        for (std::size_t i = 0; i < layer->pixels.bytes.size(); i += 4) n += layer->pixels.bytes[i] != 0;
        return n;
    }
};

TEST_F(SimpleLine, HoldingAtTheLastPointDrawsThePolyline) {
    click(5, 5);
    click(20, 5);
    click(20, 20);
    move(5, 20);
    press(5, 20);
    EXPECT_EQ(painted(), 0);  // clicks only collect points
    EXPECT_EQ(take_stroke_output(stroke).timer,
              (TimerCommand{TimerCommand::start, ViewTimer::line_hold, 500}));
    fire_timer();
    EXPECT_EQ(painted(), 45);
    EXPECT_EQ(pixel(5, 5).r, 100);
    EXPECT_EQ(pixel(20, 5).r, 100);
    EXPECT_EQ(pixel(20, 19).r, 100);
    EXPECT_EQ(pixel(6, 20).r, 100);
    EXPECT_EQ(pixel(5, 20).r, 0);  // the last point ends the line
    EXPECT_EQ(app.stroke_switches.line_points.count, -1);
    EXPECT_EQ(app.stroke_switches.simple_line_mode, LINE_COLLECTING);
    const StrokeOutput out = take_stroke_output(stroke);
    EXPECT_TRUE(out.composite_update_due);
    EXPECT_EQ(out.composite_rect, (Rect{4, 4, 22, 22}));  // the points' box widened by the size
}

TEST_F(SimpleLine, ReleasingBeforeTheHoldOnlyAddsThePoint) {
    click(5, 5);
    EXPECT_EQ(take_stroke_output(stroke).timer.purpose, ViewTimer::composite);  // the hold timer gave way
    EXPECT_EQ(app.stroke_switches.line_points.count, 1);
    fire_timer();  // the composite timer does nothing while the line mode is on
    EXPECT_FALSE(take_stroke_output(stroke).composite_update_due);
    EXPECT_EQ(painted(), 0);
    EXPECT_EQ(app.stroke_switches.line_points.count, 1);
}

TEST_F(SimpleLine, RightClickDropsTheNewestPointAndANinthIsNotKept) {
    for (int i = 0; i < 9; ++i) click(2 + 3 * i, 2);
    EXPECT_EQ(app.stroke_switches.line_points.count, 8);
    right_down(30, 30);
    right_up(30, 30);
    EXPECT_EQ(app.stroke_switches.line_points.count, 7);
    EXPECT_EQ(app.brush.kind, BrushKind::normal);  // no eyedropper in this mode
    for (int i = 0; i < 9; ++i) right_down(1, 1);
    EXPECT_EQ(app.stroke_switches.line_points.count, -1);
}

TEST_F(SimpleLine, TheDensityTestStartsAndEndsFaint) {
    app.stroke_switches.start_end_density_test = true;
    click(5, 10);
    click(20, 10);
    move(35, 10);
    press(35, 10);
    fire_timer();
    EXPECT_EQ(pixel(5, 10).r, 0);
    EXPECT_LT(pixel(6, 10).r, pixel(19, 10).r);
    EXPECT_GT(pixel(21, 10).r, pixel(34, 10).r);
}

TEST_F(SimpleLine, CurveModeDrawsOneSplineThroughAllPoints) {
    app.brush.stroke_mode = STROKE_CURVE;
    click(5, 5);
    click(20, 20);
    move(35, 5);
    press(35, 5);
    fire_timer();
    EXPECT_NE(pixel(5, 5).r, 0);
    int near_middle = 0;
    for (int y = 18; y <= 20; ++y)
        for (int x = 19; x <= 20; ++x) near_middle += pixel(x, y).r != 0;
    EXPECT_GT(near_middle, 0);
    for (int x = 6; x < 20; ++x) {
        int in_column = 0;
        for (int y = 0; y < 40; ++y) in_column += pixel(x, y).r != 0;
        EXPECT_GE(in_column, 1) << x;
    }
}

TEST_F(SimpleLine, PointsAreKeptInCompositeCoordinates) {
    layer->origin_x = 100;
    layer->origin_y = 50;
    click(5, 5);
    EXPECT_EQ(app.stroke_switches.line_points.points[0], (Point{105, 55}));
    move(9, 7);
    EXPECT_EQ(app.stroke_switches.line_points.points[1], (Point{109, 57}));
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// A 1:1 window whose picture starts at client (10, 10), in a 100 x 80 client.
CBitmapView preview_view(int magnify = 1, int flip = 0) {
    CBitmapView view;
    view.width = 60;
    view.height = 40;
    view.half_client_width = 50;
    view.half_client_height = 40;
    view.magnify_factor = magnify;
    view.flip_mode = flip;
    view.scroll_x = 40;
    view.scroll_y = 30;
    return view;
}

LinePoints points(std::initializer_list<Point> clicked, int count) {
    LinePoints line;
    int i = 0;
    for (const Point p : clicked) line.points[i++] = p;
    line.count = count;
    return line;
}

bool has(const LinePreview& preview, int x, int y) {
    return std::find(preview.pixels.begin(), preview.pixels.end(), Point{x, y}) != preview.pixels.end();
}

TEST(SimpleLinePreview, LinesUpToThePointer) {
    // L0 = (0, 0) clicked, L1 = (20, 0) follows the pointer: one line of 21 pixels.
    const LinePreview one = simple_line_preview(points({{0, 0}, {20, 0}}, 1), 0, preview_view(), {}, 100, 80);
    EXPECT_EQ(one.pixels.size(), 21u);
    EXPECT_TRUE(has(one, 10, 10));
    EXPECT_TRUE(has(one, 30, 10));
    EXPECT_EQ(one.bounds, (Rect{10, 10, 31, 11}));
    // Two clicks and the pointer: L0-L1 and L1-L2; the corner pixel is listed once.
    const LinePreview two =
        simple_line_preview(points({{0, 0}, {20, 0}, {20, 20}}, 2), 0, preview_view(), {}, 100, 80);
    EXPECT_EQ(two.pixels.size(), 41u);
    EXPECT_TRUE(has(two, 30, 30));
    // Composite points of a layer at (5, 3) are shown at their place in that layer's window.
    const LinePreview moved =
        simple_line_preview(points({{5, 3}, {25, 3}}, 1), 0, preview_view(), {5, 3}, 100, 80);
    EXPECT_EQ(moved.pixels, one.pixels);
    // Magnified twice, the line runs between the middles of the 2 x 2 blocks.
    const LinePreview zoomed =
        simple_line_preview(points({{0, 0}, {3, 0}}, 1), 0, preview_view(2), {}, 100, 80);
    const Point start = client_from_picture(preview_view(2), 0, 0);
    EXPECT_TRUE(has(zoomed, start.x + 1, start.y + 1));
    EXPECT_TRUE(has(zoomed, start.x + 7, start.y + 1));
    EXPECT_EQ(zoomed.pixels.size(), 7u);
    // Mirrored left to right, x = 0 is the rightmost column.
    const LinePreview mirrored =
        simple_line_preview(points({{0, 0}, {0, 5}}, 1), 0, preview_view(1, 1), {}, 100, 80);
    EXPECT_TRUE(has(mirrored, 69, 10));
    EXPECT_TRUE(has(mirrored, 69, 15));
}

TEST(SimpleLinePreview, NothingBeforeTheFirstClickAndOnlyInsideTheClient) {
    EXPECT_TRUE(simple_line_preview(points({}, -1), 0, preview_view(), {}, 100, 80).pixels.empty());
    EXPECT_TRUE(rect_empty(simple_line_preview(points({}, -1), 0, preview_view(), {}, 100, 80).bounds));
    // A line from far outside: only its client part, and no time spent on the rest.
    const LinePreview far =
        simple_line_preview(points({{-100000, 5}, {20, 5}}, 1), 0, preview_view(), {}, 100, 80);
    EXPECT_EQ(far.pixels.size(), 31u);  // client x 0 .. 30 on row 15
    for (const Point p : far.pixels) EXPECT_EQ(p.y, 15);
    // With eight points held the rubber band is not drawn: a ninth point would not be kept.
    LinePoints eight;
    for (int i = 0; i < 10; ++i) eight.points[i] = {i * 5, 0};
    eight.count = 8;
    EXPECT_EQ(simple_line_preview(eight, 0, preview_view(), {}, 100, 80).bounds, (Rect{10, 10, 46, 11}));
}

TEST(SimpleLinePreview, CurveModeAddsTheDottedSpline) {
    const LinePoints line = points({{0, 0}, {20, 20}, {40, 0}}, 2);
    const LinePreview straight = simple_line_preview(line, 3, preview_view(), {}, 100, 80);
    const LinePreview curve = simple_line_preview(line, STROKE_CURVE, preview_view(), {}, 100, 80);
    EXPECT_GT(curve.pixels.size(), straight.pixels.size());
    for (const Point p : straight.pixels) EXPECT_TRUE(has(curve, p.x, p.y));
    // The spline through three points bends outside the two lines: its top lies below the corner.
    EXPECT_GT(curve.bounds.y1, straight.bounds.y1);
    // Two points give no spline, as the curve form then walks straight.
    EXPECT_EQ(
        simple_line_preview(points({{0, 0}, {20, 20}}, 1), STROKE_CURVE, preview_view(), {}, 100, 80).pixels,
        simple_line_preview(points({{0, 0}, {20, 20}}, 1), 0, preview_view(), {}, 100, 80).pixels);
}

TEST(SimpleLinePreview, DrawsInverseColoursInsideTheArea) {
    ClientImage image;
    image.resize(100, 80);
    std::fill(image.pixels.begin(), image.pixels.end(), 0xff102030u);
    // L0-L1-L0: the way back covers the same pixels, which still turn only once.
    const LinePreview back =
        simple_line_preview(points({{0, 0}, {10, 0}, {0, 0}}, 2), 0, preview_view(), {}, 100, 80);
    draw_line_preview(back, image, {0, 0, 15, 80});
    EXPECT_EQ(image.at(10, 10), 0xffefdfcfu);
    EXPECT_EQ(image.at(14, 10), 0xffefdfcfu);
    EXPECT_EQ(image.at(15, 10), 0xff102030u);  // outside the area
    EXPECT_EQ(image.at(10, 11), 0xff102030u);
}

}  // namespace
}  // namespace tav
