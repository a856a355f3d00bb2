#include "brush/simple_line.hpp"

#include <gtest/gtest.h>

#include "brush_fixture.hpp"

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
    EXPECT_EQ(app.brush.kind, 0);  // no eyedropper in this mode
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
