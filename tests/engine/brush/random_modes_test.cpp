#include "brush/random_modes.hpp"

#include <gtest/gtest.h>

#include <initializer_list>

#include "common/brush_kinds.hpp"
#include "kinds_fixture.hpp"

namespace tav::testing {

namespace {

RandomBytes bytes_from(std::initializer_list<int> values, int at = 0) {
    RandomBytes r;
    int i = at;
    for (int v : values) r.bytes[i++] = static_cast<std::uint8_t>(v);
    r.cursor = at;
    return r;
}

// Single-pixel dabs at full density on a zeroed 40 x 40 layer, so every dab shows where it fell.
struct RandomFixture : KindsFixture {
    RandomFixture() {
        make_composite_window(40, 40);
        brush(BrushKind::normal, 1, 255);
        colour({200, 100, 50, 255});
    }
    std::vector<Point> painted() const {
        std::vector<Point> out;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (pixel(x, y) != Rgba{}) out.push_back({x, y});
        return out;
    }
};

}  // namespace

TEST(RandomModes, ScatterRadiusGrowsInSteps) {
    const int cases[][2] = {{0, 1}, {4, 1}, {64, 16}, {65, 21}, {129, 84}, {200, 396}, {255, 504}};
    for (const auto& c : cases) EXPECT_EQ(scatter_radius(c[0]), c[1]) << c[0];
}

TEST(RandomModes, SizeJitter) {
    struct Case {
        int size, p7, byte, result;
    };
    const Case cases[] = {
        {15, 0, 1, 15},   {15, 255, 0, 15}, {15, 255, 1, 8},  {15, 255, 2, 22},
        {15, 128, 1, 11}, {63, 255, 2, 64}, {63, 255, 1, 32}, {1, 255, 1, 1},
    };
    for (const Case& c : cases) {
        RandomBytes r = bytes_from({c.byte});
        EXPECT_EQ(jitter_size(c.size, c.p7, r), c.result) << c.size << " " << c.p7 << " " << c.byte;
        EXPECT_EQ(r.cursor, 1);
    }
}

TEST(RandomModes, DensityJitter) {
    struct Case {
        int d, p5, b, c, result;
    };
    const Case cases[] = {
        {200, 255, 0, 24, 200}, {200, 255, 1, 24, 202}, {200, 255, 2, 24, 255},
        {100, 0, 2, 24, 100},   {100, 128, 2, 5, 130},
    };
    for (const Case& c : cases) {
        RandomBytes r = bytes_from({c.b, c.c});
        EXPECT_EQ(jitter_density(c.d, c.p5, r), c.result) << c.d << " " << c.p5 << " " << c.b << " " << c.c;
        EXPECT_EQ(r.cursor, 2);
    }
}

// A rough dab walks from the point: per walk a direction and a dab count, each dab moving the
// walk on by size/4 + 1. The four colour bytes come first. Past 30000 the cursor falls back.
TEST(RandomModes, RoughWalkFollowsTheBytes) {
    const std::initializer_list<int> walk = {0, 0, 0, 0, /*right*/ 0, 1, /*down*/ 2, 1, /*down-right*/ 4, 1};
    for (const int at : {0, 30001}) {
        RandomFixture f;
        f.app.stroke_switches.rough_mode = true;
        f.app.random_params.p[5] = 0;  // three walks of at most one dab
        f.app.random = bytes_from(walk, at);
        f.stamp(10, 10, 255);
        EXPECT_EQ(f.painted(), (std::vector<Point>{{10, 10}, {11, 10}, {11, 11}})) << at;
        EXPECT_EQ(f.app.random.cursor, at == 0 ? 10 : 30011 % 123);
    }
}

// A random dab mirrors one offset per dab into the quarters around the point; p6 = 10 makes
// three dabs within a radius of 2.
TEST(RandomModes, RandomDabsScatterByTheBytes) {
    RandomFixture f;
    f.app.stroke_switches.random_mode = true;
    f.app.random_params.p[5] = 10;
    f.app.random = bytes_from({0, 0, 0, 0,                 // colour
                               0, 0, 0, 0, 0, 0, 0, 1, 1,  // size, density, spreads, offsets
                               0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    f.stamp(10, 10, 255);
    EXPECT_EQ(f.painted(), (std::vector<Point>{{10, 9}, {9, 10}, {11, 11}}));
    EXPECT_EQ(f.app.random.cursor, 31);
    EXPECT_EQ(f.app.brush.size, 1);
}

// The colour moves toward one random byte per channel by p1..p4, for this dab only.
TEST(RandomModes, ColourJitterIsUndoneAfterTheDab) {
    RandomFixture f;
    f.app.stroke_switches.rough_mode = true;
    f.app.random_params.p = {255, 255, 255, 255, 64, 0, 64};
    f.app.random = bytes_from({10, 20, 30, 40, 0, 1, 0, 0, 0, 0});
    f.stamp(10, 10, 255);
    EXPECT_EQ(f.pixel(10, 10), (Rgba{10, 20, 30, 40}));
    EXPECT_EQ(f.app.brush.current_colour(), (Rgb{200, 100, 50}));
    EXPECT_EQ(f.app.brush.alpha_density, 255);
    EXPECT_EQ(f.app.random_params.p[0], 255);
}

// The same table gives the same strokes; another table other ones.
TEST(RandomModes, ReproducibleFromTheSeed) {
    const auto paint = [](std::uint32_t seed) {
        RandomFixture f;
        f.app.stroke_switches.random_mode = f.app.stroke_switches.rough_mode = true;
        f.app.brush.size = 5;
        f.app.random.fill(seed);
        for (int i = 0; i < 4; ++i) f.stamp(10 + 5 * i, 20, 200);
        return f.snapshot();
    };
    const auto first = paint(7);
    EXPECT_EQ(paint(7), first);
    EXPECT_NE(paint(8), first);
    EXPECT_NE(first, RandomFixture{}.snapshot());
}

TEST(StampMode, CurvesPassThroughTheKnots) {
    for (int v : {0, 60, 128, 200, 255}) {
        const StampCurve c = make_stamp_curve(v);
        EXPECT_EQ(c[0], 0);
        EXPECT_EQ(c[128], v);
        EXPECT_EQ(c[255], 255);
        for (int x = 1; x < 256; ++x) ASSERT_LE(c[x - 1], c[x]) << v << " at " << x;
    }
}

// A 10-pixel dab over a stamp whose left half is mid-grey with alpha `alpha` and whose right
// half has no alpha. Grey takes the current colour; p1 = 255 keeps the stamp's own red; a stamp
// alpha below 11 weighs the strength down; no alpha paints nothing.
TEST(StampMode, StampColouredByTheCurrentColour) {
    struct Case {
        int p1, alpha;
        Rgba left;
    };
    const Case cases[] = {
        {0, 255, {200, 100, 50, 160}},
        {255, 255, {128, 100, 50, 160}},
        {0, 10, {7, 3, 1, 6}},
    };
    for (const Case& c : cases) {
        KindsFixture f;
        f.make_composite_window(20, 20);
        f.brush(BrushKind::normal, 10, 255);
        f.colour({200, 100, 50, 160});
        f.app.random_params.stamp_curves = RandomParams::curves_for(f.app.brush);
        f.app.stroke_switches.stamp_mode = true;
        f.app.random_params.p = {c.p1, 0, 0, 0, 64, 64, 64};
        auto& stamps = f.app.data.stamps;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                for (int ch = 0; ch < 4; ++ch)
                    stamps[(y * 100 + x) * 4 + ch][0] = x < 50 ? (ch == 3 ? c.alpha : 128) : 0;
        f.stamp(10, 10, 255);  // box 5..14: columns 5..9 read the grey half
        EXPECT_EQ(f.pixel(9, 10), c.left) << c.p1 << " " << c.alpha;
        EXPECT_EQ(f.pixel(10, 10), Rgba{}) << c.p1 << " " << c.alpha;
        EXPECT_EQ(f.app.random_params.p[0], c.p1);
    }
}

// Stamp mode replaces the colour of every kind of the normal routine: the eraser's FIX picture,
// the copy source, the lens and the filter brushes' responses alike; only a drafter box
// operation keeps the kind's own colour. The stamp is mid-grey with its red kept (p1 = 255), so
// a stamped pixel has red 128 where the current colour has 200.
TEST(StampMode, EveryKindOfTheNormalRoutinePaintsTheStamp) {
    struct Case {
        const char* what;
        BrushKind kind;
        int box_operation;
        Rgba painted;
    };
    const Rgba stamped{128, 100, 50, 160};
    const Case cases[] = {
        {"normal", BrushKind::normal, ToolActivity::no_box_operation, stamped},
        {"eraser", BrushKind::eraser, ToolActivity::no_box_operation, stamped},
        {"copy", BrushKind::copy, ToolActivity::no_box_operation, stamped},
        {"copy with source alpha", BrushKind::copy_alpha, ToolActivity::no_box_operation, stamped},
        {"lens on a layer", BrushKind::lens, ToolActivity::no_box_operation, stamped},
        {"relief", BrushKind::relief, ToolActivity::no_box_operation, stamped},
        {"filter test", BrushKind::filter_test, ToolActivity::no_box_operation, stamped},
        {"box fill through the brush", BrushKind::normal, 0, {200, 100, 50, 160}},
    };
    for (const Case& c : cases) {
        KindsFixture f;
        f.make_composite_window(20, 20);
        f.fix();
        f.brush(c.kind, 10, 255);
        f.colour({200, 100, 50, 160});
        f.app.random_params.stamp_curves = RandomParams::curves_for(f.app.brush);
        f.app.stroke_switches.stamp_mode = true;
        f.app.random_params.p = {255, 0, 0, 0, 64, 64, 64};
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                for (int ch = 0; ch < 4; ++ch)
                    f.app.data.stamps[(y * 100 + x) * 4 + ch][0] = ch == 3 ? 255 : 128;
        f.tools.drafter_box_operation = c.box_operation;
        f.stamp(10, 10, 255);
        EXPECT_EQ(f.pixel(10, 10), c.painted) << c.what;
    }
}

}  // namespace tav::testing
