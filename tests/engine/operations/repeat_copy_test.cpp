/*
 * Checks repeat_copy, which tiles the select layer over the whole active layer. The tiles are
 * placed by the two layers' origins, with negative shifts wrapped into the select layer's size. An
 * empty source, or a buffer copied onto itself, must leave the target as it was.
 */
#include "operations/repeat_copy.hpp"

#include <gtest/gtest.h>

#include "geometry_fixtures.hpp"

namespace tav {
namespace {

using testing::numbered;
using testing::pixel;

TEST(RepeatCopy, TenByTenRepeatsTwoAndAHalfTimesOverTwentyFive) {
    const RgbaBuffer select = numbered(10, 10);
    RgbaBuffer active(25, 25);
    // Equal origins line the first tile up with active (0,0); 25 = 10 + 10 + 5 gives two whole
    // tiles and a half.
    repeat_copy(select, {4, 4}, active, {4, 4});
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x)
            EXPECT_EQ(pixel(active, x, y), pixel(select, x % 10, y % 10)) << x << ',' << y;
    // The last half tile is the select layer's left (top) half.
    EXPECT_EQ(pixel(active, 24, 24), pixel(select, 4, 4));
}

TEST(RepeatCopy, OriginsShiftTheTilesWithNegativeRemaindersWrapped) {
    struct Case {
        Point select_origin, active_origin;
        Point first;  // the select pixel that lands on active (0, 0)
    };
    // select is 4 x 3: shifts are taken mod 4 across and mod 3 down.
    const Case cases[] = {
        {{0, 0}, {1, 2}, {1, 2}},   {{3, 0}, {0, 0}, {1, 0}},   {{0, 0}, {-1, -1}, {3, 2}},
        {{3, -2}, {-7, 5}, {2, 1}}, {{-9, 7}, {9, -7}, {2, 1}}, {{0, 0}, {400001, -300001}, {1, 2}},
    };
    const RgbaBuffer select = numbered(4, 3);
    for (const Case& c : cases) {
        RgbaBuffer active(9, 5);
        repeat_copy(select, c.select_origin, active, c.active_origin);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 9; ++x)
                EXPECT_EQ(pixel(active, x, y), pixel(select, (c.first.x + x) % 4, (c.first.y + y) % 3))
                    << "origins " << c.active_origin.x << ',' << c.active_origin.y << " at " << x << ',' << y;
    }
}

TEST(RepeatCopy, EmptyOrSameBuffersChangeNothing) {
    RgbaBuffer active = numbered(5, 5);
    const auto before = active.bytes;
    repeat_copy(RgbaBuffer{}, {0, 0}, active, {0, 0});
    // The same buffer as source and target changes nothing, even when the origins differ.
    repeat_copy(active, {1, 0}, active, {0, 0});
    EXPECT_EQ(active.bytes, before);
}

}  // namespace
}  // namespace tav
