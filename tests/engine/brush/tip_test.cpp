/*
 * Checks the brush tip rules: the fixed table of tip intensities, tip_value's per-pixel intensity
 * for a dab's size, stamp density and brush density, the row-and-column stamp mask, and
 * shape_mask_value. Every test reads one shared TipTable through table(). tip_value may raise
 * stamp_density in the inputs it is given. The exhaustive test therefore gives build_stamp_mask
 * its own copy of the inputs, then compares both the masks and the raised densities.
 */
#include <gtest/gtest.h>

#include <vector>

#include "brush/tip_shape.hpp"
#include "brush/tip_table.hpp"
#include "brush/tip_value.hpp"

namespace tav {
namespace {

// A function-local static, so the table is built on the first call and every later test reuses it.
const TipTable& table() {
    static TipTable t;
    return t;
}

// Flattens the n x n entries of size n row by row; for n = 2 this is at(2,0,0), at(2,0,1),
// at(2,1,0), at(2,1,1).
std::vector<int> column(int n) {
    std::vector<int> v;
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) v.push_back(table().at(n, row, col));
    return v;
}

// Sizes 0 to 3 are fixed patterns, not discs; size 2, for instance, lights only column 1.
TEST(TipTable, SmallColumnsAreDrawnByHand) {
    EXPECT_EQ(table().at(0, 0, 0), 255);
    EXPECT_EQ(column(1), (std::vector<int>{128}));
    EXPECT_EQ(column(2), (std::vector<int>{0, 128, 0, 128}));
    EXPECT_EQ(column(3), (std::vector<int>{64, 128, 64, 64, 128, 255, 128, 128, 64}));
}

TEST(TipTable, LargerColumnsAreDiscsCentredAtHalfTheDiameter) {
    // n = 4: centre (2, 2), r^2 = 4; the centre itself counts as distance 1.
    EXPECT_EQ(column(4), (std::vector<int>{0, 0, 0, 0,        //
                                           0, 127, 191, 127,  //
                                           0, 191, 191, 191,  //
                                           0, 127, 191, 127}));
    // For size 128, entry (60, 60) lies near the centre and is almost full, while the corner lies
    // outside the disc.
    EXPECT_EQ(table().at(128, 60, 60), 253);
    EXPECT_EQ(table().at(128, 0, 0), 0);
    EXPECT_EQ(table().at(129, 64, 64), 254);
}

// Only size and the two densities are set; line_mode, axis_aligned and the fractions keep their
// TipInputs defaults unless a test sets them.
TipInputs inputs(int size, double d, int dd) {
    TipInputs in;
    in.size = size;
    in.stamp_density = d;
    in.density = dd;
    return in;
}

TEST(TipValue, SmallSizesPaintFlatSquares) {
    struct Case {
        int size;
        double d;
        int dd;
        bool line_mode;
        int expected;
    };
    const Case cases[] = {
        {1, 128.7, 128, false, 128}, {1, 300, 128, false, 44},  // the byte of the density
        {2, 128, 128, false, 128},   {2, 30, 30, false, 80},    // a full-density 2 x 2 never below 80
        {2, 40, 128, false, 40},     {2, 64, 128, false, 64},   // fainter: the density itself
        {2, 200, 128, false, 0},     {3, 10, 255, false, 0},
    };
    // Every case is read at pixel (0, 0); streaming the case fields names the failing row.
    for (const Case& c : cases) {
        TipInputs in = inputs(c.size, c.d, c.dd);
        in.line_mode = c.line_mode;
        EXPECT_EQ(tip_value(table(), in, 0, 0), c.expected) << c.size << " " << c.d << " " << c.dd;
    }
}

TEST(TipValue, SizeThreeRaisesTheDensityToEighty) {
    TipInputs faint = inputs(3, 10, 128);
    TipInputs at80 = inputs(3, 80, 128);
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(tip_value(table(), faint, k, j), tip_value(table(), at80, k, j));
    // tip_value wrote the raised density back into faint, which is why faint is not const.
    EXPECT_EQ(faint.stamp_density, 80);
}

// At size 15, pixel (2, 7) is five columns from the centre: inside the full-density disc (116),
// but outside the smaller half-density disc (0).
TEST(TipValue, FainterDabsDrawSmallerDiscs) {
    TipInputs full = inputs(15, 128, 128);
    TipInputs half = inputs(15, 64, 128);
    EXPECT_EQ(tip_value(table(), full, 7, 7), 253);
    EXPECT_EQ(tip_value(table(), full, 2, 7), 116);
    EXPECT_EQ(tip_value(table(), half, 2, 7), 0);
    EXPECT_GT(tip_value(table(), half, 7, 7), 0);
    TipInputs none = inputs(15, 0, 128);
    EXPECT_EQ(tip_value(table(), none, 7, 7), 0);
}

TEST(TipValue, LineModeSizeTwoFollowsTheSubPixelOffset) {
    TipInputs in = inputs(2, 128, 128);
    in.line_mode = true;
    in.axis_aligned = true;
    EXPECT_EQ(tip_value(table(), in, 1, 1), 128);  // axis-aligned lines paint the density
    in.axis_aligned = false;
    in.frac_x = in.frac_y = 0;
    // g = 0.7: the 91 grid tip, margin 19; pixel (1, 1) reads its entry (46, 46).
    const int w = table().at(91, 46, 46);
    // The inverted table entry 255 - w, moved toward the density 128 with weight 128 using integer
    // division.
    EXPECT_EQ(tip_value(table(), in, 1, 1), (255 - w) + (128 - (255 - w)) * 128 / 255);
}

// Runs 11 sizes x 6 stamp densities x 4 brush densities x 4 offsets x 4 flag pairs = 4224
// combinations. In each, the mask must equal tip_value at every pixel. The returned flag must say
// whether any pixel is nonzero, and both paths must leave the same stamp_density.
TEST(TipValue, MaskBuiltByRowsAndColumnsEqualsEveryPixelValue) {
    const int sizes[] = {1, 2, 3, 4, 5, 8, 9, 10, 15, 32, 63};
    const double densities[] = {0, 10, 79, 128, 200, 255};
    const int brush_densities[] = {0, 1, 128, 255};
    const double fracs[][2] = {{0, 0}, {3.0 / 9, 0}, {0, -4.0 / 9}, {7.0 / 9, 2.0 / 9}};
    // Sized for the largest size, 63, and reused; only the first size * size entries are read.
    std::vector<std::int32_t> mask(63 * 63);
    for (int size : sizes)
        for (double d : densities)
            for (int dd : brush_densities)
                for (const auto& f : fracs)
                    for (int flags = 0; flags < 4; ++flags) {
                        TipInputs in = inputs(size, d, dd);
                        in.frac_x = f[0];
                        in.frac_y = f[1];
                        // Bit 0 sets line_mode and bit 1 sets axis_aligned, so flags 0 to 3 cover
                        // all four pairs.
                        in.line_mode = flags & 1;
                        in.axis_aligned = flags & 2;
                        // A separate copy, because build_stamp_mask may also raise stamp_density;
                        // comparing it with in afterwards checks that both calls agree.
                        TipInputs built = in;
                        const bool any = build_stamp_mask(table(), built, mask.data());
                        bool seen = false;
                        for (int j = 0; j < size; ++j)
                            for (int k = 0; k < size; ++k) {
                                const int v = tip_value(table(), in, k, j);
                                seen |= v != 0;
                                ASSERT_EQ(mask[j * size + k], v)
                                    << size << " " << d << " " << dd << " " << k << "," << j;
                            }
                        EXPECT_EQ(any, seen);
                        EXPECT_EQ(built.stamp_density, in.stamp_density);
                    }
}

// Shape 0 passes v through, shape 1 doubles and caps at 255, shape 2 maps any nonzero value to
// 255, and shape 3 peaks at 127. Without a picture, shapes 4 and 5 give 0; with a picture and
// index 2, shape 4 returns picture[2].
TEST(ShapeMaskValue, Shapes) {
    struct Case {
        int v, shape, expected;
    };
    const Case cases[] = {
        {100, 0, 100}, {100, 1, 200}, {200, 1, 255}, {1, 2, 255},   {0, 2, 0},   {126, 3, 252},
        {127, 3, 255}, {200, 3, 128}, {255, 3, 128}, {150, 3, 210}, {100, 4, 0}, {100, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shape_mask_value(c.v, c.shape), c.expected) << c.v << " " << c.shape;
    const std::uint8_t picture[] = {9, 8, 7, 6};
    EXPECT_EQ(shape_mask_value(100, 4, picture, 2), 7);
}

}  // namespace
}  // namespace tav
