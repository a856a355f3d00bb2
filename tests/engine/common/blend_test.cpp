/*
 * Checks the byte arithmetic helpers. It covers the truncated product table, blend_toward's move
 * from a toward b by weight c, and div255 over every byte product. It also checks colour packing
 * with red in the low byte and a seeded RandomBytes whose cursor wraps.
 */
#include "common/blend.hpp"

#include <gtest/gtest.h>

#include "common/colour.hpp"
#include "common/random_bytes.hpp"

namespace tav {

TEST(ProductTable, IsTruncatedProductOver255) {
    for (int i = 0; i < 256; ++i)
        for (int j = 0; j < 256; ++j) ASSERT_EQ(product_table(i, j), i * j / 255) << i << " " << j;
    EXPECT_EQ(product_table(255, 255), 255);
    EXPECT_EQ(product_table(254, 1), 0);
}

// 10 toward 200 at weight 128 adds 190 * 128 / 255 = 95, giving 105; the reverse direction also
// lands on 105.
TEST(BlendToward, Cases) {
    struct Case {
        int a, b, c, expected;
    };
    const Case cases[] = {
        {10, 200, 128, 105}, {200, 10, 128, 105}, {37, 99, 0, 37}, {37, 99, 255, 99},
        {0, 255, 1, 1},      {255, 0, 1, 254},    {80, 80, 7, 80}, {0, 255, 254, 254},
    };
    for (const auto& c : cases)
        EXPECT_EQ(blend_toward(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
}

// The sampled grid checks that the result stays between the ends and that its distance from a
// never shrinks as c grows.
TEST(BlendToward, StaysBetweenEndsAndIsMonotonicInWeight) {
    for (int a = 0; a < 256; a += 5)
        for (int b = 0; b < 256; b += 3) {
            int previous = a;
            for (int c = 0; c < 256; ++c) {
                const int v = blend_toward(a, b, c);
                ASSERT_GE(v, std::min(a, b));
                ASSERT_LE(v, std::max(a, b));
                ASSERT_GE(std::abs(v - a), std::abs(previous - a));
                previous = v;
            }
        }
}

TEST(Div255, EqualsFloorDivisionForEveryByteProduct) {
    for (int x = 0; x <= 255 * 255; ++x) ASSERT_EQ(div255(x), x / 255) << x;
}

TEST(PackedColour, RedLowThenGreenThenBlue) {
    EXPECT_EQ(pack_colour(1, 2, 3), 0x030201u);
    // A red above 255 keeps only its low byte.
    EXPECT_EQ(pack_colour(0x1ff, 0, 0), 0xffu);
    EXPECT_EQ(unpack_colour(0x030201u), (Rgb{1, 2, 3}));
}

TEST(RandomBytes, SameSeedSameBytesAndCursorWraps) {
    RandomBytes a, b;
    a.fill(42);
    b.fill(42);
    EXPECT_EQ(a.bytes, b.bytes);
    b.fill(43);
    EXPECT_NE(a.bytes, b.bytes);
    // Placing the cursor on the last index makes next() return the last byte and wrap the cursor
    // to 0.
    a.cursor = RandomBytes::count - 1;
    EXPECT_EQ(a.next(), a.bytes.back());
    EXPECT_EQ(a.cursor, 0);
}

}  // namespace tav
