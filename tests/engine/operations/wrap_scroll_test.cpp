/*
 * Checks the wrapping scroll of a layer. The fast wrap_shift_into is compared byte for byte with
 * wrap_shift_reference over random pictures and extreme offsets, and a few traced pixels pin down
 * the reference itself. apply_scroll is checked to leave a layer unchanged for whole-size offsets
 * and to stretch before it shifts. stretched_tile is checked against hand-worked red values on
 * both axes, including the stretches it refuses.
 */
#include "operations/wrap_scroll.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "geometry_fixtures.hpp"

namespace tav {
namespace {

using testing::numbered;
using testing::pixel;

TEST(WrapScroll, ShiftMatchesTheReferenceForAnyOffset) {
    // A fixed seed gives the same random pictures on every run, so a failing size and offset can
    // be replayed.
    std::mt19937 rng(11);
    // Offsets far beyond the picture size, and the int extremes where negating INT_MIN would
    // overflow, must still land where the reference puts them.
    const int offsets[][2] = {{0, 0},  {1, 0},    {0, 1},          {-1, -1},     {5, 3},
                              {13, 7}, {-13, -7}, {1000003, -999}, {INT_MAX, 7}, {INT_MIN, INT_MIN},
                              {2, 0},  {3, 1},    {17, 0},         {-37, 0}};
    // Wide rows reach the routine's 16-byte stores at every alignment of the shifted source.
    const int sizes[][2] = {{1, 1}, {13, 7}, {5, 9}, {64, 3}, {301, 2}};
    for (const auto& s : sizes) {
        const RgbaBuffer in = testing::random_picture(s[0], s[1], rng);
        for (const auto& o : offsets) {
            RgbaBuffer out;
            // out starts empty, so the comparison also checks that wrap_shift_into gives it the
            // right size.
            wrap_shift_into(in, out, o[0], o[1]);
            EXPECT_EQ(out.bytes, wrap_shift_reference(in, o[0], o[1]).bytes)
                << s[0] << 'x' << s[1] << " by " << o[0] << ',' << o[1];
        }
    }
}

TEST(WrapScroll, ReferenceMovesPixelsByTheOffset) {
    const RgbaBuffer in = numbered(5, 4);
    // Each pixel moves by (+2, -1) modulo 5 x 4: in(3, 0) goes to x = 5 mod 5 = 0 and y = -1 mod 4
    // = 3.
    const RgbaBuffer out = wrap_shift_reference(in, 2, -1);
    EXPECT_EQ(pixel(out, 2, 0), pixel(in, 0, 1));
    EXPECT_EQ(pixel(out, 0, 3), pixel(in, 3, 0));
    EXPECT_EQ(pixel(out, 1, 3), pixel(in, 4, 0));
}

TEST(WrapScroll, WholeSizesLeaveTheLayerUnchanged) {
    const RgbaBuffer in = numbered(6, 4);
    // Each offset is a whole multiple of the 6 x 4 size, such as 60 = 10 x 6, and the two zero
    // fields ask for no stretch.
    const int offsets[][2] = {{6, 0}, {0, 4}, {-6, 8}, {60, -40}};
    for (const auto& o : offsets) {
        // A fresh copy for each offset, because apply_scroll changes the layer in place.
        RgbaBuffer layer = in;
        apply_scroll(layer, {o[0], o[1], 0, 0});
        EXPECT_EQ(layer.bytes, in.bytes) << o[0] << ',' << o[1];
    }
}

// The red channel of a one-row (or one-column) picture after a stretch.
std::vector<int> stretched_reds(const std::vector<int>& reds, int stretch, bool vertical) {
    const int n = static_cast<int>(reds.size());
    RgbaBuffer in(vertical ? 1 : n, vertical ? n : 1);
    for (int k = 0; k < n; ++k) in.bytes[4 * k] = static_cast<std::uint8_t>(reds[k]);
    // Only the axis the row lies on is stretched, so both directions must give the same four reds.
    const RgbaBuffer out = stretched_tile(in, vertical ? 0 : stretch, vertical ? stretch : 0);
    std::vector<int> result;
    for (int k = 0; k < n; ++k) result.push_back(out.bytes[4 * k]);
    return result;
}

TEST(WrapScroll, StretchMixesNeighboursAcrossTheWrappedTile) {
    struct Case {
        int stretch;
        std::vector<int> expected;
    };
    const std::vector<int> reds = {0, 100, 200, 40};
    // The expected reds sample position k x 4 / (4 + stretch), mix the two neighbours and wrap
    // past the end: with stretch -1, k = 3 lands on 4, which wraps back to the first pixel, 0.
    const Case cases[] = {
        {0, {0, 100, 200, 40}},     // nothing to do
        {4, {0, 50, 100, 150}},     // twice as wide: the left half fills the tile
        {1, {0, 80, 160, 136}},     // 200 + (40 - 200) * 2 / 5 truncates toward zero
        {-2, {0, 200, 0, 200}},     // half as wide: the picture repeats
        {-1, {0, 133, 94, 0}},      // 200 - 320 / 3 = 94
        {-4, {0, 100, 200, 40}},    // no width left: refused
        {-400, {0, 100, 200, 40}},  // refused
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stretched_reds(reds, c.stretch, false), c.expected) << "stretch " << c.stretch;
        EXPECT_EQ(stretched_reds(reds, c.stretch, true), c.expected) << "vertical stretch " << c.stretch;
    }
}

TEST(WrapScroll, StretchComesBeforeTheShiftAndTouchesAllChannels) {
    RgbaBuffer layer(2, 1);
    layer.bytes = {0, 10, 20, 30, 100, 110, 120, 130};
    // The fields are horizontal shift, vertical shift, horizontal stretch and vertical stretch.
    // Pixel 1 of the stretched row samples halfway between the two source pixels.
    apply_scroll(layer, {1, 0, 2, 0});
    // Stretched to (0, 10, 20, 30), (50, 60, 70, 80), then shifted right by one.
    const std::vector<std::uint8_t> expected = {50, 60, 70, 80, 0, 10, 20, 30};
    EXPECT_EQ(layer.bytes, expected);
}

TEST(WrapScroll, EmptyPicturesStayEmpty) {
    RgbaBuffer empty;
    apply_scroll(empty, {3, 4, 1, 1});
    EXPECT_TRUE(empty.empty());
    EXPECT_TRUE(stretched_tile(empty, 2, 2).empty());
}

}  // namespace
}  // namespace tav
