/*
 * Checks the quarter turns of an RGBA layer. A slow reference turn is first checked pixel by pixel
 * on a small numbered picture. The fast turn, the in-place turn and the turn into a reused buffer
 * are then each compared against that reference or against themselves. Damaged buffers, whose byte
 * count does not match their size, must give an empty result or be left alone. A progress callback
 * must report in bands without changing the turned pixels.
 */
#include "operations/layer_turn.hpp"

#include <gtest/gtest.h>

#include <random>

#include "../progress_record.hpp"
#include "geometry_fixtures.hpp"

namespace tav {
namespace {

using testing::numbered;
using testing::pixel;

TEST(LayerTurn, ReferenceWalksTheOldColumns) {
    // a b c        right: d a    left: c f
    // d e f               e b          b e
    //                     f c          a d
    const RgbaBuffer old = numbered(3, 2);
    // Reads the old 3x2 picture; both expected tables are indexed [y][x] in the turned 2x3
    // picture, so a right turn puts old (x, 1 - new x) at new (x, y) = ... e.g. new (0,0) is old
    // (0,1), and a left turn puts old (2,0) there.
    const auto at = [&](int x, int y) { return pixel(old, x, y); };
    const RgbaBuffer right = turned_quarter_reference(old, QuarterTurn::right);
    const RgbaBuffer left = turned_quarter_reference(old, QuarterTurn::left);
    ASSERT_EQ(right.width, 2);
    ASSERT_EQ(right.height, 3);
    const std::uint32_t expected_right[3][2] = {
        {at(0, 1), at(0, 0)}, {at(1, 1), at(1, 0)}, {at(2, 1), at(2, 0)}};
    const std::uint32_t expected_left[3][2] = {
        {at(2, 0), at(2, 1)}, {at(1, 0), at(1, 1)}, {at(0, 0), at(0, 1)}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(pixel(right, x, y), expected_right[y][x]) << x << ',' << y;
            EXPECT_EQ(pixel(left, x, y), expected_left[y][x]) << x << ',' << y;
        }
}

TEST(LayerTurn, FastTurnMatchesTheReferenceOnRandomPixels) {
    // A fixed seed makes every random picture, and so every failure, repeatable.
    std::mt19937 rng(7);
    // Width and height pairs: one-pixel strips, odd sizes either side of 32 and 64, long thin
    // shapes and a width past a thousand, so uneven edges are exercised in both directions.
    const int sizes[][2] = {{1, 1},   {1, 7},  {7, 1},  {31, 33}, {33, 31}, {32, 32},
                            {64, 65}, {97, 3}, {3, 97}, {260, 9}, {9, 261}, {1030, 8}};
    for (const auto& s : sizes) {
        const RgbaBuffer old = testing::random_picture(s[0], s[1], rng);
        for (const QuarterTurn turn : {QuarterTurn::right, QuarterTurn::left}) {
            const RgbaBuffer fast = turned_quarter(old, turn);
            const RgbaBuffer reference = turned_quarter_reference(old, turn);
            // A quarter turn swaps the sides, so the new width is the old height and the new
            // height the old width.
            EXPECT_EQ(fast.width, s[1]);
            EXPECT_EQ(fast.height, s[0]);
            EXPECT_EQ(fast.bytes, reference.bytes) << s[0] << 'x' << s[1];
        }
    }
}

TEST(LayerTurn, FourRightTurnsAndRightThenLeftGiveTheSameLayer) {
    const int sizes[][2] = {{1, 1}, {5, 3}, {2, 9}, {40, 33}};
    for (const auto& s : sizes) {
        const RgbaBuffer old = numbered(s[0], s[1]);
        RgbaBuffer four = old;
        // Four right turns must bring a 5x3 layer back through 3x5 to 5x3 with every byte in
        // place, and a right turn followed by a left turn must do the same.
        for (int k = 0; k < 4; ++k) turn_quarter(four, QuarterTurn::right);
        EXPECT_EQ(four.width, old.width);
        EXPECT_EQ(four.bytes, old.bytes) << s[0] << 'x' << s[1];
        RgbaBuffer back = old;
        turn_quarter(back, QuarterTurn::right);
        turn_quarter(back, QuarterTurn::left);
        EXPECT_EQ(back.bytes, old.bytes) << s[0] << 'x' << s[1];
    }
}

TEST(LayerTurn, AReusedOutputBufferTakesTheNewSize) {
    const RgbaBuffer old = numbered(6, 2);
    RgbaBuffer out = numbered(3, 3);
    // The output starts as 3x3 and must end as 2x6, so the turn has to resize it rather than write
    // into its old 36 bytes.
    turn_quarter_into(old, out, QuarterTurn::left);
    EXPECT_EQ(out.width, 2);
    EXPECT_EQ(out.height, 6);
    EXPECT_EQ(out.bytes, turned_quarter_reference(old, QuarterTurn::left).bytes);
}

TEST(LayerTurn, DamagedOrEmptyBuffersTurnIntoNothing) {
    RgbaBuffer damaged = numbered(4, 4);
    // A 4x4 picture needs 64 bytes; cutting it to 12 makes the size and the bytes disagree.
    damaged.bytes.resize(12);
    EXPECT_TRUE(turned_quarter(damaged, QuarterTurn::right).empty());
    EXPECT_TRUE(turned_quarter_reference(damaged, QuarterTurn::right).empty());
    RgbaBuffer kept = damaged;
    // The in-place turn must leave a damaged buffer's bytes as they were.
    turn_quarter(kept, QuarterTurn::left);
    EXPECT_EQ(kept.bytes, damaged.bytes);
}

// The turn reports each tile of old columns done, then the end, and turns as it does without.
TEST(LayerTurn, ProgressRisesByTilesOfColumns) {
    // With 2500 old columns and tiles of 1024, progress is expected after 1024 and 2048 columns
    // and then at the end, 2500.
    const RgbaBuffer old = numbered(2500, 9);
    testing::ProgressRecord progress;
    const RgbaBuffer turned = turned_quarter(old, QuarterTurn::left, progress.callback());
    EXPECT_TRUE(progress.rose_by_bands(2500, 1024));
    // The result with a callback must equal the result without one.
    EXPECT_EQ(turned.bytes, turned_quarter(old, QuarterTurn::left).bytes);
}

}  // namespace
}  // namespace tav
