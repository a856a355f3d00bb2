/*
 * Tests in-place mirrors and half turns on numbered pictures, whose pixels record where they came
 * from, over odd, even and one-pixel-wide sizes. turn_half is compared with two right quarter
 * turns from turned_quarter, and buffers whose byte count does not match the size must come out
 * unchanged.
 */
#include "operations/layer_mirror.hpp"

#include <gtest/gtest.h>

#include "geometry_fixtures.hpp"
#include "operations/layer_turn.hpp"

namespace tav {
namespace {

using testing::numbered;
using testing::pixel;

struct Size {
    int w, h;
};
// Odd and even sides, single rows and columns, and 1 x 1 exercise the middle-line and edge cases.
const Size sizes[] = {{1, 1}, {4, 3}, {5, 3}, {5, 4}, {1, 6}, {6, 1}, {7, 5}};

TEST(LayerMirror, EveryPixelGoesToItsMirroredPlace) {
    for (const Size s : sizes) {
        const RgbaBuffer old = numbered(s.w, s.h);
        RgbaBuffer lr = old, ud = old, half = old;
        mirror_left_right(lr);
        mirror_up_down(ud);
        turn_half(half);
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                // Left-right maps x to w - 1 - x, up-down maps y to h - 1 - y, and a half turn
                // maps both.
                EXPECT_EQ(pixel(lr, x, y), pixel(old, s.w - 1 - x, y)) << s.w << 'x' << s.h;
                EXPECT_EQ(pixel(ud, x, y), pixel(old, x, s.h - 1 - y)) << s.w << 'x' << s.h;
                EXPECT_EQ(pixel(half, x, y), pixel(old, s.w - 1 - x, s.h - 1 - y)) << s.w << 'x' << s.h;
            }
    }
}

TEST(LayerMirror, OddSizesKeepTheMiddleColumnAndMirrorTheMiddleRowOnAHalfTurn) {
    const RgbaBuffer old = numbered(5, 3);
    RgbaBuffer lr = old, half = old;
    mirror_left_right(lr);
    turn_half(half);
    // With width 5, column 2 is its own mirror. On a half turn the middle row 1 stays a row but is
    // reversed.
    for (int y = 0; y < 3; ++y) EXPECT_EQ(pixel(lr, 2, y), pixel(old, 2, y));
    for (int x = 0; x < 5; ++x) EXPECT_EQ(pixel(half, x, 1), pixel(old, 4 - x, 1));
}

TEST(LayerMirror, TwoHalfTurnsEqualTwoRightTurnsAndUndoThemselves) {
    const RgbaBuffer old = numbered(7, 4);
    RgbaBuffer half = old;
    turn_half(half);
    EXPECT_EQ(half.bytes, turned_quarter(turned_quarter(old, QuarterTurn::right), QuarterTurn::right).bytes);
    turn_half(half);
    EXPECT_EQ(half.bytes, old.bytes);
}

TEST(LayerMirror, DamagedBuffersAreLeftAlone) {
    RgbaBuffer short_bytes = numbered(4, 4);
    // With 10 bytes for a 4 x 4 picture that needs 64, each operation must leave the bytes
    // untouched.
    short_bytes.bytes.resize(10);
    const auto before = short_bytes.bytes;
    mirror_left_right(short_bytes);
    mirror_up_down(short_bytes);
    turn_half(short_bytes);
    EXPECT_EQ(short_bytes.bytes, before);
    RgbaBuffer empty;
    turn_half(empty);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace tav
