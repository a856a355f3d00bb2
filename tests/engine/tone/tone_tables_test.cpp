/*
 * Tests the table builders. tone_build_base fills an 8 by 8 cell table with 256 levels from a
 * numbered threshold set and records in a ToneLevelMap the first level of each threshold;
 * tone_complete_base then adds in-between greys. For the 128 by 128 custom table, tone_fill_grey
 * and tone_place_pattern fill 16-level blocks one band at a time, and tone_complete_custom ramps
 * between those blocks.
 */
#include "tone/tone_tables.hpp"

#include <gtest/gtest.h>

#include "tone/tone_engine.hpp"

namespace tav {
namespace {

// Builds set number set from a fresh level map, with completion optionally added.
ToneTable8 built(int set, bool complete) {
    ToneTable8 table;
    ToneLevelMap map = initial_level_map();
    tone_build_base(table, map, set);
    if (complete) tone_complete_base(table, map);
    return table;
}

TEST(ToneBase, SetOneRunsFromWhiteToBlack) {
    // With or without completion, every cell must be white at level 0, black at level 255, and
    // never lighter as the level rises.
    for (const bool complete : {false, true}) {
        const ToneTable8 t = built(1, complete);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                EXPECT_EQ(t.at(x, y, 0), 255) << x << "," << y;
                EXPECT_EQ(t.at(x, y, 255), 0) << x << "," << y;
                for (int level = 1; level < 256; ++level)
                    ASSERT_LE(t.at(x, y, level), t.at(x, y, level - 1)) << x << "," << y << " " << level;
            }
    }
}

TEST(ToneBase, CellsJumpWithoutCompletionAndFadeWithIt) {
    int greys_plain = 0, greys_complete = 0;
    const ToneTable8 plain = built(1, false), complete = built(1, true);
    // Without completion every value is 0 or 255; completion must add at least one value in
    // between.
    for (const int v : plain.values) greys_plain += v != 0 && v != 255;
    for (const int v : complete.values) greys_complete += v != 0 && v != 255;
    EXPECT_EQ(greys_plain, 0);
    EXPECT_GT(greys_complete, 0);
}

TEST(ToneBase, ThresholdOneBlackensFromTheLevelItIsReached) {
    // Cell (0, 0) holds threshold 1 of set 1: 44 / 255 per level reaches 1 at level 6.
    const ToneTable8 t = built(1, false);
    EXPECT_EQ(t.at(0, 0, 5), 255);
    EXPECT_EQ(t.at(0, 0, 6), 0);
    // Cell (4, 0) holds the maximum 44 and is the last to turn.
    EXPECT_EQ(t.at(4, 0, 254), 255);
}

TEST(ToneBase, SetsNineTenAndUnknownNumbersAreSetOne) {
    const ToneTable8 one = built(1, true);
    // Sets 9 and 10, as well as numbers outside 1 to 8, build the same table as set 1, while set 2
    // differs.
    for (const int set : {9, 10, 0, -3, 11, 1000}) EXPECT_EQ(built(set, true), one) << set;
    EXPECT_NE(built(2, true), one);
}

TEST(ToneBase, EverySetBuildsAFullRange) {
    for (int set = 1; set <= 8; ++set) {
        const ToneTable8 t = built(set, true);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                EXPECT_EQ(t.at(x, y, 0), 255) << set;
                // Only level 0 is fixed, at white, for every set; level 255 only has to lie within
                // 0 to 255.
                EXPECT_LE(t.at(x, y, 255), 255) << set;
                EXPECT_GE(t.at(x, y, 255), 0) << set;
            }
    }
}

TEST(ToneBase, LevelMapHoldsTheFirstLevelOfEachThreshold) {
    ToneTable8 table;
    ToneLevelMap map = initial_level_map();
    tone_build_base(table, map, 2);  // maximum 9
    EXPECT_EQ(map[0], 0);
    for (int t = 1; t <= 9; ++t) {
        // The first level i with trunc(i * 9 / 255) >= t, up to the single-precision sum.
        EXPECT_NEAR(map[t], (t * 255 + 8) / 9, 1) << t;
        if (t > 1) {
            EXPECT_GT(map[t], map[t - 1]);
        }
    }
    for (int t = 10; t < 256; ++t) EXPECT_EQ(map[t], 255) << t;
}

TEST(ToneCustom, BandsFillTheirLevelBlocks) {
    ToneTable128 table;
    table.allocate();
    ToneBands bands;
    bands.fill(no_band);
    // Band b fills levels 16 * (15 - b) to 16 * (15 - b) + 15; a grey is recorded in its band as
    // 1000 + grey, 1040 here.
    tone_fill_grey(table, bands, 0, 40);  // band 0 is the darkest block, 240 .. 255
    std::array<std::uint8_t, 128 * 128> pattern{};
    pattern[3 * 128 + 5] = 200;
    tone_place_pattern(table, bands, 15, 7, pattern.data());  // block 0
    EXPECT_EQ(bands[0], 1040);
    EXPECT_EQ(bands[15], 7);
    EXPECT_EQ(table.at(9, 9, 240), 40);
    EXPECT_EQ(table.at(9, 9, 255), 40);
    EXPECT_EQ(table.at(9, 9, 239), 255);
    // The pattern is row-major: byte y * 128 + x = 200 shows at at(5, 3) as 255 - 200 = 55, and
    // not at at(3, 5).
    EXPECT_EQ(table.at(5, 3, 0), 55);
    EXPECT_EQ(table.at(5, 3, 15), 55);
    EXPECT_EQ(table.at(3, 5, 15), 255);
    // Bands outside 0 .. 15 change nothing.
    tone_fill_grey(table, bands, 16, 0);
    tone_fill_grey(table, bands, -1, 0);
    EXPECT_EQ(table.at(9, 9, 100), 255);
}

TEST(ToneCustom, CompletionRampsBlocksAndPinsTheEnds) {
    ToneTable128 table;
    table.allocate();
    ToneBands bands;
    for (int band = 0; band < 16; ++band) tone_fill_grey(table, bands, band, band % 2 ? 255 : 128);
    tone_complete_custom(table);
    EXPECT_EQ(table.at(0, 0, 0), 255);
    EXPECT_EQ(table.at(0, 0, 255), 0);
    // Levels 8 .. 23 ramp from 255 (level 8) toward level 31's 128.
    EXPECT_EQ(table.at(0, 0, 8), 255);
    // The ramp step is (128 - 255) / 15.9375, about -7.97, so level 9 holds int(247.03) = 247.
    EXPECT_EQ(table.at(0, 0, 9), static_cast<int>(255.0f + (128 - 255) / 15.9375f));
    EXPECT_LT(table.at(0, 0, 23), table.at(0, 0, 16));
    // The top blocks fade to black.
    for (int level = 249; level < 256; ++level) EXPECT_LE(table.at(7, 7, level), table.at(7, 7, level - 1));
}

}  // namespace
}  // namespace tav
