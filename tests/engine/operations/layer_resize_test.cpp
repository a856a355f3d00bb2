/*
 * Tests resized_part, which cuts a canvas range out of a source picture placed at its origin and
 * then turns, mirrors and scales it to a ResizeChoice. At scale one, each orientation must equal
 * the matching turn or mirror. The tests also cover mosaic scaling against mixing, cutting
 * unchanged with resize off, the 1 to 10000 bounds on sides, and row progress.
 */
#include "operations/layer_resize.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "../progress_record.hpp"
#include "geometry_fixtures.hpp"
#include "operations/layer_mirror.hpp"
#include "operations/layer_turn.hpp"

namespace tav {
namespace {

using testing::numbered;
using testing::pixel;

// Holds a pointer to the bytes of pixels, so the buffer must outlive the returned picture.
CopySourcePicture picture_of(const RgbaBuffer& pixels, Point origin) {
    return {pixels.bytes.data(), pixels.width, pixels.height, origin.x, origin.y};
}

TEST(LayerResize, EachOrientationAtScaleOneIsTheMatchingTurnOrMirror) {
    const RgbaBuffer old = numbered(5, 3);
    // Applies f to a copy of old to give the expected result.
    const auto turned = [&](std::function<void(RgbaBuffer&)> f) {
        RgbaBuffer b = old;
        f(b);
        return b;
    };
    const auto right = [](RgbaBuffer& b) { turn_quarter(b, QuarterTurn::right); };
    const auto left = [](RgbaBuffer& b) { turn_quarter(b, QuarterTurn::left); };
    struct Case {
        ResizeOrientation orientation;
        RgbaBuffer expected;
    };
    const Case cases[] = {
        {ResizeOrientation::scale_only, old},
        {ResizeOrientation::turn_right, turned(right)},
        {ResizeOrientation::turn_half, turned(turn_half)},
        {ResizeOrientation::turn_left, turned(left)},
        {ResizeOrientation::mirror_left_right, turned(mirror_left_right)},
        {ResizeOrientation::mirror_turn_right,
         turned([&](RgbaBuffer& b) { mirror_left_right(b), right(b); })},
        {ResizeOrientation::mirror_up_down, turned(mirror_up_down)},
        {ResizeOrientation::mirror_turn_left, turned([&](RgbaBuffer& b) { mirror_left_right(b), left(b); })},
    };
    // The layer sits at (20, 10) on the canvas; the range is its rectangle.
    const Rect range{20, 10, 25, 13};
    for (const Case& c : cases) {
        // The target sides are taken from the expected buffer, so quarter turns ask for 3 x 5. The
        // two booleans turn resizing on and mosaic off.
        const ResizeChoice choice{c.expected.width, c.expected.height, c.orientation, true, false};
        const RgbaBuffer out = resized_part(picture_of(old, {20, 10}), range, choice);
        EXPECT_EQ(out.bytes, c.expected.bytes) << "orientation " << static_cast<int>(c.orientation);
    }
}

TEST(LayerResize, MosaicRepeatsPixelsWhereScalingMixesThem) {
    RgbaBuffer old(2, 1);
    old.bytes = {0, 0, 0, 255, 200, 100, 40, 255};
    const Rect range{0, 0, 2, 1};
    const RgbaBuffer mosaic =
        resized_part(picture_of(old, {0, 0}), range, {4, 1, ResizeOrientation::scale_only, true, true});
    // Scaling 2 x 1 to 4 x 1 with mosaic repeats each pixel twice, with no mixing.
    const std::vector<std::uint8_t> repeated = {0,   0,   0,  255, 0,   0,   0,  255,
                                                200, 100, 40, 255, 200, 100, 40, 255};
    EXPECT_EQ(mosaic.bytes, repeated);
    const RgbaBuffer mixed =
        resized_part(picture_of(old, {0, 0}), range, {4, 1, ResizeOrientation::scale_only, true, false});
    EXPECT_GT(mixed.bytes[4], 0);  // the second pixel leans toward the right one
    EXPECT_LT(mixed.bytes[4], 200);
    const RgbaBuffer halved = resized_part(picture_of(numbered(8, 6), {0, 0}), {0, 0, 8, 6},
                                           {4, 3, ResizeOrientation::scale_only, true, true});
    // Halving 8 x 6 with mosaic takes every second pixel, so (3, 2) comes from (6, 4).
    EXPECT_EQ(pixel(halved, 3, 2), pixel(numbered(8, 6), 6, 4));
}

TEST(LayerResize, WithResizeOffThePartIsCutAsItIs) {
    const RgbaBuffer old = numbered(10, 8);
    // The turn is not used without resizing; pixels beyond the layer stay 0.
    const RgbaBuffer cut = resized_part(picture_of(old, {100, 100}), {104, 103, 110, 108},
                                        {8, 2, ResizeOrientation::turn_right, false, false});
    ASSERT_EQ(cut.width, 8);
    ASSERT_EQ(cut.height, 2);
    // Relative to the origin (100, 100), the range starts at layer pixel (4, 3), and the chosen 8
    // x 2 is cut from there without scaling.
    EXPECT_EQ(pixel(cut, 0, 0), pixel(old, 4, 3));
    // Cut (5, 1) is layer (9, 4), the last column, while (6, 1) would be column 10, beyond the
    // layer, so it stays 0.
    EXPECT_EQ(pixel(cut, 5, 1), pixel(old, 9, 4));
    EXPECT_EQ(pixel(cut, 6, 1), 0u);
}

TEST(LayerResize, SidesOutsideOneToTenThousandOrAnEmptyRangeAreRefused) {
    const RgbaBuffer old = numbered(4, 4);
    const Rect range{0, 0, 4, 4};
    struct Case {
        int w, h;
        bool made;
    };
    // Each side must be from 1 to 10000 inclusive, and the size in bytes is w * h * 4.
    const Case cases[] = {{1, 1, true},  {10000, 1, true}, {1, 10000, true},  {0, 4, false},
                          {4, 0, false}, {-1, 4, false},   {10001, 1, false}, {1, 10001, false}};
    for (const Case& c : cases) {
        const RgbaBuffer out = resized_part(picture_of(old, {0, 0}), range, {c.w, c.h});
        EXPECT_EQ(!out.empty(), c.made) << c.w << 'x' << c.h;
        if (c.made) {
            EXPECT_EQ(out.bytes.size(), static_cast<std::size_t>(c.w) * c.h * 4);
        }
    }
    // A range of zero width, from left 2 to right 2, is refused even with valid sides.
    EXPECT_TRUE(resized_part(picture_of(old, {0, 0}), {2, 2, 2, 4}, {3, 3}).empty());
}

// The new rows are reported as they are made; the pixels are those made without a progress.
TEST(LayerResize, ProgressRisesByRows) {
    const RgbaBuffer old = numbered(40, 30);
    const ResizeChoice choice{70, 100, ResizeOrientation::scale_only, true, false};
    testing::ProgressRecord progress;
    const RgbaBuffer out = resized_part(picture_of(old, {0, 0}), {0, 0, 40, 30}, choice, progress.callback());
    EXPECT_TRUE(progress.rose_by_bands(100));
    // Passing a progress callback must not change the pixels.
    EXPECT_EQ(out.bytes, resized_part(picture_of(old, {0, 0}), {0, 0, 40, 30}, choice).bytes);
}

}  // namespace
}  // namespace tav
