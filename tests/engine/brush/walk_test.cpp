/*
 * Checks how far apart dabs fall for each stroke mode, the straight walk that reports each dab
 * with its integer position, ninth-of-a-pixel fraction and progress, and the natural cubic spline.
 * walk() gathers the dabs that walk_dabs passes to its callback and can also hand back the
 * WalkResult; xs() keeps only the x of each dab.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "brush/natural_spline.hpp"
#include "brush/straight_walk.hpp"

namespace tav {
namespace {

// The lambda appends dabs in the order the walk reports them; the result is copied out only when a
// pointer is given.
std::vector<WalkDab> walk(Point from, Point to, int spacing, WalkResult* result = nullptr) {
    std::vector<WalkDab> dabs;
    const WalkResult r = walk_dabs(from, to, spacing, [&](const WalkDab& d) { dabs.push_back(d); });
    if (result) *result = r;
    return dabs;
}

std::vector<int> xs(const std::vector<WalkDab>& dabs) {
    std::vector<int> v;
    for (const auto& d : dabs) v.push_back(d.x);
    return v;
}

// Along a 10-pixel segment, the end point itself gets no dab. A spacing wider than the segment, as
// for mode SPACING_2 at size 63, leaves only the start dab.
TEST(DabSpacing, EveryModeAlongAHorizontalSegment) {
    struct Case {
        int mode, size;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {STROKE_EVERY_PIXEL, 15, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {STROKE_SPACING_8, 15, {0, 2, 4, 6, 8}},
        {STROKE_SPACING_8, 7, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {STROKE_SPACING_6, 15, {0, 3, 6, 9}},
        {STROKE_SPACING_2, 15, {0, 8}},
        {STROKE_SPACING_2, 63, {0}},
        {STROKE_CURVE, 15, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xs(walk({0, 0}, {10, 0}, dab_spacing(c.mode, c.size))), c.expected)
            << c.mode << " " << c.size;
}

// The third walk starts at 50, not at 56 (48 + 8), because spacing restarts at each segment's
// start, in either direction.
TEST(DabSpacing, HalfSizeSpacingCountsFromEachSegmentStart) {
    const int spacing = dab_spacing(STROKE_SPACING_2, 15);
    EXPECT_EQ(spacing, 8);
    EXPECT_EQ(xs(walk({0, 5}, {40, 5}, spacing)), (std::vector<int>{0, 8, 16, 24, 32}));
    EXPECT_EQ(xs(walk({40, 5}, {50, 5}, spacing)), (std::vector<int>{40, 48}));
    EXPECT_EQ(xs(walk({50, 5}, {30, 5}, spacing)), (std::vector<int>{50, 42, 34}));
}

// y rises 0.3 per step and is split into an integer y and a fraction rounded to the nearest ninth:
// dab 2 at 0.6 is 5.4 ninths, stored as 5/9. The first dab's progress is already 1/90, not 0.
TEST(StraightWalk, DiagonalInNinthsOfAPixel) {
    WalkResult result;
    const auto dabs = walk({0, 0}, {10, 3}, 1, &result);
    const int ys[] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2};
    const int ninths[] = {0, 3, 5, 8, 2, 5, 7, 1, 4, 6};
    ASSERT_EQ(dabs.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(dabs[i].x, i);
        EXPECT_EQ(dabs[i].y, ys[i]) << i;
        EXPECT_DOUBLE_EQ(dabs[i].frac_x, 0);
        EXPECT_NEAR(dabs[i].frac_y, ninths[i] / 9.0, 1e-12) << i;
        EXPECT_NEAR(dabs[i].progress, (9 * i + 1) / 90.0, 1e-12);
    }
    EXPECT_FALSE(result.axis_aligned);
    EXPECT_NEAR(result.progress, 1, 1e-12);
}

// With |dx| == |dy| the walk steps y by one each time and x follows exactly.
TEST(StraightWalk, EqualSidesAreWalkedAlongY) {
    const auto dabs = walk({0, 0}, {-3, -3}, 1);
    ASSERT_EQ(dabs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dabs[i].y, -i);
        EXPECT_EQ(dabs[i].x, -i);
    }
}

// A zero-length segment still ends with progress 1 and counts as axis-aligned.
TEST(StraightWalk, ZeroLengthDrawsNothingAndEndsAtFullProgress) {
    WalkResult result;
    EXPECT_TRUE(walk({7, 7}, {7, 7}, 1, &result).empty());
    EXPECT_EQ(result.progress, 1);
    EXPECT_TRUE(result.axis_aligned);
}

// Coordinates near the int limit with a spacing of one million; the walk must give two dabs, the
// second at x = 1000000.
TEST(StraightWalk, FarPointsStayFinite) {
    WalkResult result;
    const auto dabs = walk({0, 0}, {2000000000, 5}, 1000000, &result);
    EXPECT_EQ(dabs.size(), 2u);
    EXPECT_EQ(dabs[1].x, 1000000);
}

// Points on a straight line have zero second differences, so the spline through them is that line
// everywhere, not just at the knots.
TEST(NaturalSpline, PassesThroughItsKnotsAndKeepsLinesStraight) {
    const double s[] = {0, 0.2, 0.5, 1};
    const double v[] = {3, -1, 4, 10};
    const NaturalSpline curve(s, v, 4);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(curve(s[i]), v[i], 1e-9);

    const double line[] = {1, 3, 7, 11};
    const double t[] = {0, 1, 3, 5};
    const NaturalSpline straight(t, line, 4);
    for (double x = 0; x <= 5; x += 0.25) EXPECT_NEAR(straight(x), 1 + 2 * x, 1e-6) << x;
}

// The second derivative is estimated by central differences one step inside each end.
TEST(NaturalSpline, EndsAreFlatInCurvature) {
    const double s[] = {0, 1, 2, 3, 4};
    const double v[] = {0, 2, 1, 3, 0};
    const NaturalSpline curve(s, v, 5);
    const double h = 1e-4;
    const auto second = [&](double x) { return (curve(x + h) - 2 * curve(x) + curve(x - h)) / (h * h); };
    EXPECT_NEAR(second(h), 0, 1e-2);
    EXPECT_NEAR(second(4 - h), 0, 1e-2);
}

// Zero-width intervals between repeated knots must not produce infinities or NaNs.
TEST(NaturalSpline, RepeatedKnotsGiveFiniteValues) {
    const double s[] = {0, 0, 0.5, 0.5};
    const double v[] = {2, 2, 6, 6};
    const NaturalSpline curve(s, v, 4);
    for (double x = 0; x <= 0.5; x += 0.05) EXPECT_TRUE(std::isfinite(curve(x))) << x;
}

}  // namespace
}  // namespace tav
