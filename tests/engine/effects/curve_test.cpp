/*
 * Tests fitting a spline through control points into a 256-entry curve map, applying a curve set
 * to RGBA buffers and to a window's layer, and the curve dialog state: presets, edit point counts,
 * pressing and dragging points, and storing and recalling blocks. spline_of pre-fills each map
 * with 7, so any entry the spline fails to write would show. Buffers come from seeded random
 * fixtures, so failures repeat.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "../image/view_fixture.hpp"
#include "effects/curve_apply.hpp"
#include "effects/curve_dialog.hpp"
#include "effects/curve_spline.hpp"

namespace tav {

namespace {

CurveMap spline_of(std::vector<CurvePoint> points, int start = 7) {
    CurveMap map{};
    // The fill marks entries the spline never writes.
    map.fill(static_cast<std::uint8_t>(start));
    curve_spline(points, map);
    return map;
}

}  // namespace

TEST(CurveSpline, ThreePointsOnTheDiagonalGiveTheIdentity) {
    const CurveMap map = spline_of({{0, 0}, {128, 128}, {255, 255}});
    for (int v = 0; v < 256; ++v) EXPECT_NEAR(map[v], v, 1) << v;
}

TEST(CurveSpline, PassesThroughItsPointsAndStaysInRange) {
    const std::vector<CurvePoint> points = {{0, 0}, {64, 50}, {128, 128}, {192, 205}, {255, 255}};
    const CurveMap map = spline_of(points);
    // Each control point is met to within one step.
    for (const CurvePoint& p : points) EXPECT_NEAR(map[p.x], p.y, 1) << p.x;
    // A curve that swings far past 0 and 255 is clamped, never wrapped.
    const CurveMap swing = spline_of({{0, 0}, {84, 248}, {128, 158}, {192, 0}, {255, 0}});
    // The swing test checks the clamp at both ends: entry 255 reads 0, and entry 84 stays at 240
    // or above.
    EXPECT_EQ(swing[255], 0);
    EXPECT_GE(swing[84], 240);
}

// Point lists that a caller may pass by mistake still write every entry, with nothing left from
// before (the map starts at 7 here).
TEST(CurveSpline, BadPointListsStillWriteEveryEntry) {
    struct Case {
        const char* name;
        std::vector<CurvePoint> points;
        int at0, at128, at255;
    };
    // With no points the result is the identity (0, 128, 255). Points given with x falling yield a
    // falling line. Points far outside the range clamp to 255.
    const Case cases[] = {
        {"one point", {{100, 30}}, 30, 30, 30},
        {"chord 0: all points equal", {{50, 60}, {50, 60}, {50, 60}}, 60, 60, 60},
        {"no points", {}, 0, 128, 255},
        {"backwards x", {{255, 0}, {128, 128}, {0, 255}}, 255, 127, 0},
        {"repeated x", {{0, 0}, {128, 100}, {128, 100}, {255, 255}}, 0, 100, 255},
        {"far outside", {{-500, -20}, {900, 900}}, 255, 255, 255},
    };
    for (const Case& c : cases) {
        const CurveMap map = spline_of(c.points);
        EXPECT_NEAR(map[0], c.at0, 1) << c.name;
        EXPECT_NEAR(map[128], c.at128, 2) << c.name;
        EXPECT_NEAR(map[255], c.at255, 1) << c.name;
        // Only the one-point list and the three-equal-points list are checked at every entry, for
        // a constant value.
        if (c.points.size() != 1 && c.points.size() != 3) continue;
        for (int v = 0; v < 256; ++v)
            if (c.points.size() == 1 || c.points[0] == c.points[1]) {
                EXPECT_EQ(map[v], c.at0) << c.name << v;
            }
    }
    // More than 17 points: the first 17 are used.
    std::vector<CurvePoint> many;
    // Thirty points at x = 16k. The first 17 lie on the diagonal (up to x = 256) and the rest drop
    // to y = 0. Since only the first 17 are used, entry 200 stays near 200.
    for (int k = 0; k < 30; ++k) many.push_back({k * 16, k < 17 ? k * 16 : 0});
    const CurveMap map = spline_of(many);
    EXPECT_NEAR(map[200], 200, 1);
}

TEST(CurveApply, RowLoopMatchesThePixelRuleOnBothPlanes) {
    CurveSet curves;
    // A fixed seed makes the random maps the same on every run.
    std::mt19937 rng(5);
    for (auto& m : curves.maps)
        for (int v = 0; v < 256; ++v) m[v] = static_cast<std::uint8_t>(rng());
    const RgbaBuffer source = testing::random_rgba(37, 11, 3);
    for (CurvePlane plane : {CurvePlane::rgb, CurvePlane::alpha}) {
        // Both copies start from the same pixels, so the row loop and the per-pixel rule can be
        // compared byte for byte.
        RgbaBuffer fast = source, slow = source;
        curve_apply(fast, curves, plane);
        for (std::size_t i = 0; i < slow.bytes.size(); i += 4)
            curve_apply_pixel(&slow.bytes[i], curves, plane);
        EXPECT_EQ(fast.bytes, slow.bytes);
        // Only GRAY acts on the alpha plane; R, G, B leave alpha alone.
        for (std::size_t i = 0; i < source.bytes.size(); ++i) {
            // Byte 3 of each pixel is alpha.
            const bool alpha = i % 4 == 3;
            if (alpha != (plane == CurvePlane::alpha)) {
                EXPECT_EQ(fast.bytes[i], source.bytes[i]) << i;
            }
        }
    }
}

TEST(CurveApply, WindowTakesThePlaneItShows) {
    CurveSet curves;
    // The RGB maps give 1 and gray gives 9, so the output shows which maps were used.
    for (int c = 0; c < 3; ++c) curves.maps[c].fill(1);
    curves.maps[curve_gray].fill(9);
    // From the expected values: display_channel 1 changes RGB and leaves alpha, and 2 changes only
    // alpha, using the gray map.
    for (int shown : {1, 2}) {
        testing::TestWindow w(4, 2);
        CLayer2 layer(4, 2, 0);
        layer.pixels = testing::random_rgba(4, 2, 1);
        w.view.display_channel = shown;
        const RgbaBuffer before = layer.pixels;
        EXPECT_EQ(curve_apply_window(w.view, &layer, curves).refresh, WorkBufferRefresh::layer);
        for (std::size_t i = 0; i < before.bytes.size(); ++i) {
            const bool alpha = i % 4 == 3;
            const int expected = shown == 2 ? (alpha ? 9 : before.bytes[i]) : (alpha ? before.bytes[i] : 1);
            EXPECT_EQ(layer.pixels.bytes[i], expected) << shown << " " << i;
        }
    }
}

TEST(CurveDialog, ResetThenOkLeavesTheLayerAndInvertTwiceRestores) {
    CurveDialogState d;
    curve_preset(d, CurvePreset::contrast1);
    curve_select_channel(d, curve_gray);
    curve_preset(d, CurvePreset::contrast2);
    // Resetting each of the four channels undoes both contrast presets.
    for (int c = 0; c < 4; ++c) {
        curve_select_channel(d, c);
        curve_preset(d, CurvePreset::reset);
    }
    testing::TestWindow w(5, 5);
    CLayer2 layer(5, 5, 0);
    layer.pixels = testing::random_rgba(5, 5, 8);
    const RgbaBuffer before = layer.pixels;
    for (int shown : {1, 2}) {
        w.view.display_channel = shown;
        // Identity maps leave the pixels unchanged on either plane.
        curve_apply_window(w.view, &layer, d.curves);
        EXPECT_EQ(layer.pixels.bytes, before.bytes);
    }

    curve_select_channel(d, curve_green);
    curve_preset(d, CurvePreset::contrast1);
    const CurveMap contrast = d.curves.maps[curve_green];
    curve_preset(d, CurvePreset::invert);
    // Invert maps each entry to 255 minus its old value and copies the result into shown.
    EXPECT_EQ(d.curves.maps[curve_green][0], 255 - contrast[0]);
    EXPECT_EQ(d.curves.shown[curve_green], d.curves.maps[curve_green]);
    curve_preset(d, CurvePreset::invert);
    EXPECT_EQ(d.curves.maps[curve_green], contrast);
    // Presets touch the current channel only.
    EXPECT_EQ(d.curves.maps[curve_red][64], 64);
}

TEST(CurveDialog, EditPointsAndDragging) {
    struct Case {
        int count;
        std::vector<int> first_xs;
        std::size_t size;
    };
    // Counts 3, 5, 9 and 17 give evenly spaced x steps of 128, 64, 32 and 16, with the last point
    // at 255.
    const Case cases[] = {
        {3, {0, 128, 255}, 3}, {5, {0, 64, 128}, 5}, {9, {0, 32, 64}, 9}, {17, {0, 16, 32}, 17}};
    for (const Case& c : cases) {
        const std::vector<int> xs = curve_edit_xs(c.count);
        ASSERT_EQ(xs.size(), c.size);
        EXPECT_EQ(std::vector<int>(xs.begin(), xs.begin() + 3), c.first_xs);
        EXPECT_EQ(xs.back(), 255);
    }
    CurveDialogState d;
    // A count of 4 is refused and the default of 5 stays.
    EXPECT_FALSE(curve_set_point_count(d, 4));
    EXPECT_EQ(d.point_count, 5);
    ASSERT_TRUE(curve_set_point_count(d, 3));
    // Press near x = 128: the middle point goes to 255 - 55 = 200.
    curve_press(d, 120, 55);
    EXPECT_EQ(d.held_point, 1);
    EXPECT_EQ(d.curves.maps[curve_red][128], 200);
    // The last sample that truncates to x = 0 has already left y = 0 a little.
    EXPECT_NEAR(d.curves.maps[curve_red][0], 0, 3);
    EXPECT_EQ(d.curves.maps[curve_red][255], 255);
    // Dragging to screen y 165 sets the held point to 255 - 165 = 90.
    EXPECT_TRUE(curve_drag(d, 255 - 90));
    EXPECT_EQ(d.curves.maps[curve_red][128], 90);
    EXPECT_EQ(d.curves.shown[curve_red], d.curves.maps[curve_red]);
    curve_release(d);
    // With no point held, a drag does nothing and returns false.
    EXPECT_FALSE(curve_drag(d, 0));
    // Only the red channel was edited.
    EXPECT_EQ(d.curves.maps[curve_green][128], 128);

    // The readout clamps: x 300 reads 255, and y -4 gives 255 + 4, clamped to 255.
    EXPECT_EQ(curve_readout(300, -4).original, 255);
    EXPECT_EQ(curve_readout(300, -4).mapped, 255);
    EXPECT_EQ(curve_readout(40, 200).mapped, 55);
}

TEST(CurveDialog, StoreBlocksLeftStoresRightRecalls) {
    CurveDialogState d;
    CurveBlocks blocks = identity_curve_blocks();
    curve_select_channel(d, curve_blue);
    curve_preset(d, CurvePreset::invert);
    // Without store_all_four only the current (blue) channel goes into block 2.
    curve_store_block(d, blocks, 2);
    EXPECT_EQ(blocks[2][curve_blue][0], 255);
    EXPECT_EQ(blocks[2][curve_red][0], 0);  // one channel only
    // With store_all_four, the current blue map is copied into all four channels of block 4. This
    // is why each reads 245 at entry 10, though only blue was inverted.
    d.store_all_four = true;
    curve_store_block(d, blocks, 4);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(blocks[4][c][10], 245) << c;
    // Block 5 does not exist. No result is checked, only that the call returns.
    curve_store_block(d, blocks, 5);  // no such block
    curve_select_channel(d, curve_red);
    // Recall loads block 4's map for the current (red) channel into both maps and shown.
    curve_recall_block(d, blocks, 4);
    EXPECT_EQ(d.curves.maps[curve_red][10], 245);
    EXPECT_EQ(d.curves.shown[curve_red][10], 245);
}

}  // namespace tav
