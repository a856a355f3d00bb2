#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/rgba_buffer.hpp"
#include "drafter/copy_mapping_drafter.hpp"
#include "drafter/transform_corners.hpp"
#include "layers/layer.hpp"

namespace tav {
namespace {

// A picture whose every pixel tells where it is: R = x, G = y, B = 7, A = 255.
RgbaBuffer position_picture(int w, int h) {
    RgbaBuffer b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &b.bytes[4 * (y * w + x)];
            p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = 7, p[3] = 255;
        }
    return b;
}

CopySourcePicture picture_of(const RgbaBuffer& b, int origin_x = 0, int origin_y = 0) {
    return {b.bytes.data(), b.width, b.height, origin_x, origin_y};
}

Rgba at(const DrafterCopy& copy, int x, int y) {
    Rgba c{-1, -1, -1, -1};
    EXPECT_TRUE(copy.canvas_pixel(x, y, c)) << x << "," << y;
    return c;
}

// The source pixel a position-picture colour names.
Point source_of(const Rgba& c) {
    return {c.r, c.g};
}

TEST(DuplicateCopy, SameSizeCopiesPixelForPixelAndMirrors) {
    const RgbaBuffer b = position_picture(40, 40);
    struct Case {
        int mirror_x, mirror_y;
    };
    for (const Case c : {Case{1, 1}, Case{-1, 1}, Case{1, -1}, Case{-1, -1}}) {
        const DrafterCopy copy = DrafterCopy::duplicate(picture_of(b), {10, 20}, {15, 23}, Rect{2, 3, 7, 6},
                                                        0, c.mirror_x, c.mirror_y, {});
        EXPECT_EQ(copy.scale_x(), 1);
        for (int v = 0; v < 3; ++v)
            for (int u = 0; u < 5; ++u) {
                const Point want{c.mirror_x > 0 ? 10 + u : 14 - u, c.mirror_y > 0 ? 20 + v : 22 - v};
                EXPECT_EQ(source_of(at(copy, 2 + u, 3 + v)), want)
                    << c.mirror_x << c.mirror_y << " " << u << "," << v;
            }
        Rgba out;
        EXPECT_FALSE(copy.canvas_pixel(7, 3, out));  // past the range
    }
}

TEST(DuplicateCopy, ImagePointsAreShiftedByTheWindowOrigin) {
    const RgbaBuffer b = position_picture(40, 40);
    // The select layer sits at (5, 5) on the canvas; the window's image (0, 0) is canvas (100, 0).
    const DrafterCopy copy = DrafterCopy::duplicate(picture_of(b, 5, 5), {10, 20}, {12, 22},
                                                    Rect{100, 0, 102, 2}, 0, 1, 1, {100, 0});
    Rgba c;
    ASSERT_TRUE(copy.source_pixel(1, 1, c));
    EXPECT_EQ(source_of(c), (Point{11 - 5, 21 - 5}));
}

TEST(DuplicateCopy, EightOrientations) {
    const RgbaBuffer b = position_picture(20, 20);
    const int sw = 3, sh = 2;  // the source range (4, 6)-(7, 8)
    // Source offset of destination offset (u, v) in a W x H destination, from the Part's table.
    const auto expected = [](int o, int u, int v, int w, int h) -> Point {
        switch (o) {
            case 1:
                return {u, v};
            case 2:
                return {v, w - u - 1};
            case 3:
                return {w - u - 1, h - v - 1};
            case 4:
                return {h - v - 1, u};
            case 5:
                return {w - u - 1, v};
            case 6:
                return {h - v - 1, w - u - 1};
            case 7:
                return {u, h - v - 1};
            default:
                return {v, u};
        }
    };
    for (int o = 1; o <= 8; ++o) {
        const bool turned = o % 2 == 0;
        const int w = turned ? sh : sw, h = turned ? sw : sh;
        const DrafterCopy copy =
            DrafterCopy::duplicate(picture_of(b), {4, 6}, {7, 8}, Rect{0, 0, w, h}, o, 1, 1, {});
        EXPECT_EQ(copy.scale_x(), 1) << o;
        EXPECT_EQ(copy.scale_y(), 1) << o;
        for (int v = 0; v < h; ++v)
            for (int u = 0; u < w; ++u) {
                const Point e = expected(o, u, v, w, h);
                EXPECT_EQ(source_of(at(copy, u, v)), (Point{4 + e.x, 6 + e.y})) << o << ": " << u << "," << v;
            }
    }
    // Orientation 3 is the source turned by 180 degrees.
    const DrafterCopy turned =
        DrafterCopy::duplicate(picture_of(b), {4, 6}, {7, 8}, Rect{0, 0, 3, 2}, 3, 1, 1, {});
    EXPECT_EQ(source_of(at(turned, 0, 0)), (Point{6, 7}));
    EXPECT_EQ(source_of(at(turned, 2, 1)), (Point{4, 6}));
}

TEST(DuplicateCopy, OrientationFromTheTransformCorners) {
    struct Case {
        std::array<Point, 4> corners;
        int orientation;
    };
    const Point a{0, 0}, b{10, 0}, c{10, 5}, d{0, 5};
    const Point e{0, 10}, f{5, 10}, g{5, 0};  // a 5 x 10 upright rectangle: a, g, f, e
    const Case cases[] = {
        {{a, b, c, d}, 1}, {{c, d, a, b}, 3}, {{b, a, d, c}, 5},
        {{d, c, b, a}, 7}, {{g, f, e, a}, 2}, {{e, a, g, f}, 4},
        {{f, g, a, e}, 6}, {{a, e, f, g}, 8}, {{a, b, Point{11, 5}, d}, 0},  // not a rectangle
        {{a, a, a, a}, 0},  // a fresh range: all at one point
    };
    for (const Case& k : cases) EXPECT_EQ(corner_orientation(k.corners), k.orientation);
}

TEST(DuplicateCopy, ScaledCopyMixesNeighboursByThePartsWeights) {
    // One row 0, 100 stretched to four pixels: scale 0.5, weights are the fraction times the scale.
    RgbaBuffer b(2, 1);
    b.bytes = {0, 0, 0, 255, 100, 200, 40, 255};
    const DrafterCopy copy =
        DrafterCopy::duplicate(picture_of(b), {0, 0}, {2, 1}, Rect{0, 0, 4, 1}, 0, 1, 1, {});
    EXPECT_EQ(copy.scale_x(), 0.5);
    const int red[] = {0, 25, 100, 100};
    const int green[] = {0, 50, 200, 200};
    for (int u = 0; u < 4; ++u) {
        EXPECT_EQ(at(copy, u, 0).r, red[u]) << u;
        EXPECT_EQ(at(copy, u, 0).g, green[u]) << u;
    }
    // Shrinking 4 -> 2 reads every second pixel (the fraction is 0).
    const RgbaBuffer p = position_picture(4, 4);
    const DrafterCopy half =
        DrafterCopy::duplicate(picture_of(p), {0, 0}, {4, 4}, Rect{0, 0, 2, 2}, 0, 1, 1, {});
    EXPECT_EQ(source_of(at(half, 1, 1)), (Point{2, 2}));
    // A third-size step lands exactly on whole source pixels, never a hair below them.
    const RgbaBuffer wide = position_picture(30, 1);
    const DrafterCopy third =
        DrafterCopy::duplicate(picture_of(wide), {0, 0}, {10, 1}, Rect{0, 0, 30, 1}, 0, 1, 1, {});
    EXPECT_EQ(at(third, 3, 0).r, 1);
    EXPECT_EQ(at(third, 27, 0).r, 9);
}

TEST(DuplicateCopy, NothingWhereTheSourceLeavesTheSelectLayer) {
    const RgbaBuffer b = position_picture(10, 10);
    // The source range reaches three columns past the layer's right edge.
    const DrafterCopy copy =
        DrafterCopy::duplicate(picture_of(b), {5, 0}, {13, 2}, Rect{0, 0, 8, 2}, 0, 1, 1, {});
    Rgba c;
    EXPECT_TRUE(copy.canvas_pixel(4, 0, c));
    EXPECT_FALSE(copy.canvas_pixel(5, 0, c));
    EXPECT_FALSE(copy.canvas_pixel(7, 1, c));
    // No select layer, an empty source or an empty range: nothing at all.
    const Rect r{0, 0, 2, 2};
    for (const DrafterCopy& none :
         {DrafterCopy::duplicate({}, {0, 0}, {2, 2}, r, 0, 1, 1, {}),
          DrafterCopy::duplicate(picture_of(b), {3, 3}, {3, 8}, r, 0, 1, 1, {}),
          DrafterCopy::duplicate(picture_of(b), {0, 0}, {2, 2}, Rect{4, 4, 4, 9}, 0, 1, 1, {})})
        EXPECT_FALSE(none.canvas_pixel(0, 0, c));
}

TEST(RotationCopy, TurnsAboutTheAnchorAndReadsOut) {
    const RgbaBuffer b = position_picture(40, 40);
    // The destination diagonal along the source's: a plain copy at the anchor.
    const DrafterCopy same =
        DrafterCopy::rotation(picture_of(b), {10, 10}, {14, 13}, {20, 20}, {24, 23}, 1, 1, {});
    ASSERT_EQ(same.kind(), DrafterCopy::Kind::rotation);
    EXPECT_EQ(source_of(at(same, 20, 20)), (Point{10, 10}));
    EXPECT_EQ(source_of(at(same, 23, 22)), (Point{13, 12}));
    Rgba c;
    EXPECT_FALSE(same.canvas_pixel(19, 20, c));  // behind the anchor: outside the turned source
    // Half a turn: the source lies up and left of the anchor, turned.
    const DrafterCopy half =
        DrafterCopy::rotation(picture_of(b), {10, 10}, {14, 13}, {20, 20}, {16, 17}, 1, 1, {});
    EXPECT_EQ(source_of(at(half, 20, 20)), (Point{10, 10}));
    EXPECT_EQ(source_of(at(half, 19, 19)), (Point{11, 11}));
    EXPECT_EQ(source_of(at(half, 17, 18)), (Point{13, 12}));

    DraftState state;
    state.drafter.copy_source_start = {10, 10};
    state.drafter.copy_source_end = {40, 50};  // diagonal 50
    state.drafter.range_start = {100, 100};
    const RotationReadout r = update_rotation(state, {100, 200});  // straight down, length 100
    EXPECT_EQ(r.diagonal, 100);
    EXPECT_EQ(r.angle, static_cast<int>((0 - std::atan2(30.0, 40.0)) * 180 / 3.1415926));
    EXPECT_EQ(state.drafter.transform_corners[0], (Point{100, 100}));
    EXPECT_EQ(state.perspective.rotation_end, (Point{100, 200}));
    // The turned source's far corner is the dragged point.
    EXPECT_NEAR(state.drafter.transform_corners[2].x, 100, 1);
    EXPECT_NEAR(state.drafter.transform_corners[2].y, 200, 1);
}

TEST(TransformCopy, CornersTakeTheSourceCorners) {
    const RgbaBuffer b = position_picture(60, 60);
    const std::array<Point, 4> quads[] = {
        {Point{10, 10}, Point{40, 14}, Point{44, 50}, Point{6, 40}},   // both edge pairs meet
        {Point{10, 10}, Point{40, 10}, Point{50, 40}, Point{0, 40}},   // top and bottom parallel
        {Point{10, 10}, Point{40, 20}, Point{40, 50}, Point{10, 40}},  // a parallelogram
    };
    for (const auto& q : quads)
        for (const bool perspective : {false, true}) {
            const DrafterCopy copy = DrafterCopy::transform(picture_of(b), {20, 30}, {30, 36}, q, perspective,
                                                            false, {}, 1, 1, {});
            ASSERT_EQ(copy.kind(), DrafterCopy::Kind::transform);
            EXPECT_EQ(source_of(at(copy, q[0].x, q[0].y)), (Point{20, 30}));
            EXPECT_EQ(source_of(at(copy, q[1].x, q[1].y)), (Point{29, 30}));
            EXPECT_EQ(source_of(at(copy, q[2].x, q[2].y)), (Point{29, 35}));
            EXPECT_EQ(source_of(at(copy, q[3].x, q[3].y)), (Point{20, 35}));
            Rgba c;
            EXPECT_FALSE(copy.canvas_pixel(q[0].x - 3, q[0].y - 3, c));  // outside the quadrilateral
        }
}

TEST(TransformCopy, ParallelogramIsAffineAndReverseUndoesIt) {
    const RgbaBuffer b = position_picture(60, 60);
    // A parallelogram sheared by one pixel per row: (u, v) of the source sits at (10 + u + v, 10 + v).
    const std::array<Point, 4> q{Point{10, 10}, Point{18, 10}, Point{22, 14}, Point{14, 14}};
    const DrafterCopy copy =
        DrafterCopy::transform(picture_of(b), {0, 0}, {9, 5}, q, false, false, {}, 1, 1, {});
    EXPECT_EQ(source_of(at(copy, 10 + 3 + 2, 12)), (Point{3, 2}));
    // Reverse: the range (0, 0)-(9, 5) reads the parallelogram of the select layer.
    const DrafterCopy back =
        DrafterCopy::transform(picture_of(b), {0, 0}, {9, 5}, q, false, true, Rect{0, 0, 9, 5}, 1, 1, {});
    ASSERT_EQ(back.kind(), DrafterCopy::Kind::reverse_transform);
    EXPECT_EQ(source_of(at(back, 3, 2)), (Point{15, 12}));
    EXPECT_EQ(source_of(at(back, 8, 4)), (Point{22, 14}));
}

TEST(TransformCopy, DegenerateQuadrilateralsCopyNothing) {
    const RgbaBuffer b = position_picture(20, 20);
    const std::array<Point, 4> quads[] = {
        {Point{1, 1}, Point{1, 1}, Point{9, 9}, Point{1, 9}},  // two corners at one point
        {Point{0, 0}, Point{5, 5}, Point{9, 9}, Point{2, 2}},  // all on one line
    };
    for (const auto& q : quads)
        for (const bool perspective : {false, true}) {
            const DrafterCopy copy =
                DrafterCopy::transform(picture_of(b), {0, 0}, {5, 5}, q, perspective, false, {}, 1, 1, {});
            EXPECT_EQ(copy.kind(), DrafterCopy::Kind::none);
            Rgba c;
            EXPECT_FALSE(copy.canvas_pixel(3, 3, c));
        }
}

TEST(TransformCorners, FirstDragSpansThenTheNearestCornerMoves) {
    DraftState state;
    state.drafter.transform_corners.fill(Point{5, 5});
    press_transform_corner(state, {10, 10});
    drag_transform_corner(state, {40, 30});
    const std::array<Point, 4> spanned{Point{10, 10}, Point{40, 10}, Point{40, 30}, Point{10, 30}};
    EXPECT_EQ(state.drafter.transform_corners, spanned);
    EXPECT_EQ(transform_corner_bounds(spanned), (Rect{10, 10, 40, 30}));
    press_transform_corner(state, {38, 33});  // nearest: bottom-right
    drag_transform_corner(state, {50, 35});
    EXPECT_EQ(state.drafter.transform_corners[2], (Point{50, 35}));
    EXPECT_EQ(state.drafter.transform_corners[1], (Point{40, 10}));
    // An upright rectangle spanned up and to the left is the source turned half round.
    state.drafter.transform_corners.fill(Point{});
    press_transform_corner(state, {40, 40});
    drag_transform_corner(state, {10, 20});
    EXPECT_EQ(corner_orientation(state.drafter.transform_corners), 3);
}

TEST(DrafterCopyForRun, ChoosesTheCopyFromTheOptions) {
    DraftState state;
    auto layer = std::make_unique<CLayer2>(50, 50, 1);
    state.layer_table.layers.push_back(std::move(layer));
    state.layer_table.order_ids[0] = 1;
    state.layer_table.order_ids[1] = 1;
    state.layer_table.select_id = 1;
    DrafterState& d = state.drafter;
    d.copy_source_start = {0, 0};
    d.copy_source_end = {10, 10};
    d.last_range_start = {20, 20};
    d.last_range_end = {30, 30};
    EXPECT_EQ(drafter_copy_for_run(state, {}).kind(), DrafterCopy::Kind::none);  // the brush's own copy
    d.duplicate = true;
    EXPECT_EQ(drafter_copy_for_run(state, {}).kind(), DrafterCopy::Kind::duplicate);
    d.rotate = true;
    d.transform_corners.fill(Point{20, 20});
    state.perspective.rotation_end = {30, 30};
    EXPECT_EQ(drafter_copy_for_run(state, {}).kind(), DrafterCopy::Kind::rotation);
    d.rotate = false;
    d.transform = true;
    d.transform_corners = {Point{30, 20}, Point{30, 30}, Point{20, 30}, Point{20, 20}};
    const DrafterCopy turned = drafter_copy_for_run(state, {});
    EXPECT_EQ(turned.kind(), DrafterCopy::Kind::duplicate);
    EXPECT_EQ(turned.orientation(), 2);
    d.transform_corners[0] = {31, 19};
    EXPECT_EQ(drafter_copy_for_run(state, {}).kind(), DrafterCopy::Kind::transform);
    state.perspective.reverse_copy = true;
    EXPECT_EQ(drafter_copy_for_run(state, {}).kind(), DrafterCopy::Kind::reverse_transform);
}

}  // namespace
}  // namespace tav
