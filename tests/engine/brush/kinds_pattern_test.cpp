/*
 * Checks pattern mode on a 10 x 8 picture, where one dab is painted again at the same place in
 * each of the other three 5 x 4 quarters. It covers plain dabs, copy kinds and the refresh
 * rectangles a stroke reports.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "kinds_fixture.hpp"

namespace tav {
namespace {

using testing::KindsFixture;

class PatternMode : public ::testing::Test, public KindsFixture {
protected:
    void SetUp() override {
        make_composite_window(10, 8);
        app.stroke_switches.pattern_mode = true;
        brush(BrushKind::normal, 1, 255);
        colour({200, 100, 50, 255});
    }
    // Collects every pixel that is not all zero, so each case must start from a cleared layer.
    std::set<std::pair<int, int>> painted() const {
        std::set<std::pair<int, int>> at;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x)
                if (pixel(x, y) != Rgba{}) at.insert({x, y});
        return at;
    }
};

// Half the picture is 5 x 4: each copy moves toward the inside.
TEST_F(PatternMode, EveryDabIsRepeatedInTheOtherThreeQuarters) {
    struct Case {
        int x, y;
        std::set<std::pair<int, int>> expected;
    };
    for (const Case& c :
         {Case{1, 1, {{1, 1}, {6, 1}, {1, 5}, {6, 5}}}, Case{7, 6, {{7, 6}, {2, 6}, {7, 2}, {2, 2}}},
          Case{5, 4, {{5, 4}, {0, 4}, {5, 0}, {0, 0}}}}) {
        fill({});
        // Draining the stroke output first makes the later refresh_count belong to this click
        // alone: one rectangle for the dab and one for each copy.
        take_stroke_output(stroke);
        press(c.x, c.y);
        release(c.x, c.y);
        EXPECT_EQ(painted(), c.expected) << c.x << ", " << c.y;
        EXPECT_EQ(take_stroke_output(stroke).refresh_count, 4);
    }
}

TEST_F(PatternMode, ACopyKindCopiesTheSameSourceIntoEachQuarter) {
    set_pixel(1, 1, {255, 0, 0, 255});
    brush(BrushKind::copy, 1, 255);
    // The source lies one pixel left of the dab. Each copy reads that same (1, 1) pixel rather
    // than one offset by its quarter, and the copies leave the move value as it was set.
    app.copy_source = {{1, 1}, {-1, 0}, true};
    stamp(2, 1, 255);
    for (auto [x, y] : {std::pair{2, 1}, {7, 1}, {2, 5}, {7, 5}})
        EXPECT_EQ(pixel(x, y), (Rgba{255, 0, 0, 255})) << x << ", " << y;
    EXPECT_EQ(app.copy_source.move_value, (Point{-1, 0}));
}

TEST_F(PatternMode, AStrokeRefreshesTheCopiesToo) {
    press(1, 1);
    move(4, 1);
    release(4, 1);
    const StrokeOutput out = take_stroke_output(stroke);
    Rect all;
    for (int i = 0; i < out.refresh_count; ++i) all = rect_union(all, out.refresh[i]);
    EXPECT_EQ(all, (Rect{0, 0, 10, 8}));
    EXPECT_EQ(painted().size(), 12u);
}

}  // namespace
}  // namespace tav
