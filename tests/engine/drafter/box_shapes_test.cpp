#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "drafter/flare.hpp"
#include "drafter/quad_inside.hpp"

namespace tav {
namespace {

struct FlareCase {
    const char* name;
    FlareShape shape;
    int x, y;
    int e;
};

TEST(BoxFlare, Factors) {
    const FlareCase cases[] = {
        // The square ramp of a wide range is full 20 pixels in from every edge.
        {"square left edge", {false, true, 100, 40}, 0, 20, 0},
        {"square one short of the left", {false, true, 100, 40}, 19, 20, 242},
        {"square full at 20 from the left", {false, true, 100, 40}, 20, 20, 255},
        {"square full at 20 from the right", {false, true, 100, 40}, 80, 20, 255},
        {"square one short of the right", {false, true, 100, 40}, 81, 20, 242},
        {"square last column", {false, true, 100, 40}, 99, 20, 12},
        {"square top row", {false, true, 100, 40}, 50, 0, 0},
        {"square full at 20 from the top", {false, true, 100, 40}, 50, 20, 255},
        {"square bottom row", {false, true, 100, 40}, 50, 39, 12},
        // The bottom distance 1 is no candidate; the across distance 2 clamps to 255.
        {"square 3 x 20", {false, true, 3, 20}, 1, 19, 255},
        {"square 1 pixel wide", {false, true, 1, 20}, 0, 5, 128},
        // Circles of 0 to 3 pixels take fixed factors.
        {"circle 1", {true, false, 1, 1}, 0, 0, 128},
        {"circle 2 corner", {true, false, 2, 2}, 0, 0, 0},
        {"circle 2 column 1", {true, false, 2, 2}, 1, 0, 128},
        {"circle 2 both 1", {true, false, 2, 2}, 1, 1, 255},
        {"circle 3 corner", {true, false, 3, 3}, 2, 2, 64},
        {"circle 3 row 1", {true, false, 3, 3}, 0, 1, 128},
        {"circle 3 centre", {true, false, 3, 3}, 1, 1, 255},
        {"circle corner", {true, false, 40, 40}, 0, 0, 0},
        {"circle far corner", {true, false, 40, 40}, 39, 39, 0},
        {"circle centre", {true, false, 40, 40}, 20, 20, 255},
        {"circle half way", {true, false, 40, 40}, 10, 20, 255 - 255 * 100 / 400},
        // A tall ellipse stretches x: column 5 of 20 lies where column 10 of 40 would.
        {"ellipse stretched", {true, false, 20, 40}, 5, 20, 255 - 255 * 100 / 400},
        // The rounded rectangle folds the long axis onto the circle of the short side.
        {"rounded corner", {true, true, 100, 40}, 0, 0, 0},
        {"rounded middle", {true, true, 100, 40}, 50, 20, 255},
        {"rounded right end", {true, true, 100, 40}, 99, 20, 255 - 255 * 361 / 400},
        {"no shape", {false, false, 10, 10}, 0, 0, 255},
    };
    for (const FlareCase& c : cases) EXPECT_EQ(flare_factor(c.shape, c.x, c.y), c.e) << c.name;
}

std::vector<int> inside_columns(const std::array<Point, 4>& corners, int y, int x0, int count) {
    std::vector<std::uint8_t> inside(count);
    quad_inside_row(corners, y, x0, count, 1, inside.data());
    std::vector<int> columns;
    for (int n = 0; n < count; ++n)
        if (inside[n]) columns.push_back(x0 + n);
    return columns;
}

std::vector<int> span(int from, int to) {
    std::vector<int> v;
    for (int x = from; x <= to; ++x) v.push_back(x);
    return v;
}

TEST(BoxQuad, UprightEdges) {
    const std::array<Point, 4> square{{{10, 10}, {20, 10}, {20, 20}, {10, 20}}};
    EXPECT_EQ(inside_columns(square, 15, 5, 20), span(10, 19));
    EXPECT_TRUE(inside_columns(square, 5, 5, 20).empty());
}

TEST(BoxQuad, DiamondWithTips) {
    const std::array<Point, 4> diamond{{{20, 0}, {40, 20}, {20, 40}, {0, 20}}};
    EXPECT_EQ(inside_columns(diamond, 10, 0, 50), span(11, 29));
    EXPECT_EQ(inside_columns(diamond, 30, 0, 50), span(11, 29));
    // Through the left and right corners the outline passes on.
    EXPECT_EQ(inside_columns(diamond, 20, 0, 50), span(0, 39));
    // Rows through the top and bottom tips hold nothing, wherever they start.
    EXPECT_TRUE(inside_columns(diamond, 0, 0, 50).empty());
    EXPECT_TRUE(inside_columns(diamond, 0, 20, 10).empty());
    EXPECT_TRUE(inside_columns(diamond, 40, 0, 50).empty());
}

TEST(BoxQuad, ConvexSlanted) {
    // A trapezoid wider at the bottom.
    const std::array<Point, 4> trapezoid{{{10, 0}, {30, 0}, {40, 20}, {0, 20}}};
    EXPECT_EQ(inside_columns(trapezoid, 10, 0, 50), span(6, 34));
}

TEST(BoxQuad, AllCornersOnePoint) {
    const std::array<Point, 4> point{{{5, 5}, {5, 5}, {5, 5}, {5, 5}}};
    EXPECT_TRUE(inside_columns(point, 5, 0, 10).empty());
    EXPECT_TRUE(inside_columns(point, 4, 0, 10).empty());
}

}  // namespace
}  // namespace tav
