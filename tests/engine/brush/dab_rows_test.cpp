// The vector builds of the dab's row loops against the plain builds, which are the per-pixel
// rules, on random pixels, masks and settings, over lengths that are no multiple of any vector.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "brush/plain_dab_rows.hpp"
#include "brush/tip_mask_rows.hpp"
#include "brush/tip_table.hpp"

namespace tav {
namespace {

TEST(TipMaskBuilds, EveryBuildReadsTheSameTableEntries) {
    std::mt19937 rng(5);
    const TipTable table;
    const std::vector<TipMaskBuild> builds = runnable_tip_mask_builds();
    const TipMaskFill plain = builds.back().fill;
    for (const TipMaskBuild& build : builds)
        for (int round = 0; round < 400; ++round) {
            const int size = 3 + static_cast<int>(rng() % 127);
            const int t = 1 + static_cast<int>(rng() % 128);
            std::vector<int> rows(size), cols(size);
            // Mostly a window inside the tip, with the edges falling outside, as dabs have.
            for (int& r : rows) r = static_cast<int>(rng() % (t + 3)) - 2;
            for (int& c : cols) c = static_cast<int>(rng() % (t + 3)) - 2;
            for (int& r : rows) r = r >= t ? -1 : r;
            for (int& c : cols) c = c >= t ? -1 : c;
            if (round % 7 == 0) std::fill(cols.begin(), cols.end(), -1);
            const TipMaskInput in{table.row_of(t, 0), t, rows.data(), cols.data(), size};
            std::vector<std::int32_t> want(size * size, -7), got(size * size, -7);
            const bool any_want = plain(in, want.data());
            const bool any_got = build.fill(in, got.data());
            ASSERT_EQ(got, want) << build.name << " size " << size << " t " << t;
            ASSERT_EQ(any_got, any_want) << build.name;
        }
}

struct DabRowCase {
    PlainDabConstants k;
    std::vector<std::int32_t> mask;
    std::vector<std::uint8_t> pixels, stamp;
};

DabRowCase random_case(std::mt19937& rng, int round) {
    DabRowCase c;
    auto byte = [&] { return static_cast<int>(rng() % 256); };
    c.k.colour = {byte(), byte(), byte(), byte()};
    // The edges of the strength matter most: 255 switches the tip rule, 0 paints nothing.
    const int strengths[] = {0, 1, 254, 255};
    c.k.strength = round % 3 == 0 ? strengths[rng() % 4] : byte();
    c.k.tip_shape = round % 4;
    c.k.scale_by_tip = rng() % 4 != 0;
    c.k.mask_on = rng() % 2;
    c.k.mask_invert = rng() % 2;
    c.k.alpha_only = c.k.mask_on && rng() % 3 == 0;
    c.k.write_rgb = rng() % 4 != 0;
    c.k.write_alpha = rng() % 4 != 0;
    c.k.show_new_alpha = rng() % 2;
    const int count = static_cast<int>(rng() % 70);
    for (int x = 0; x < count; ++x) c.mask.push_back(rng() % 5 == 0 ? 0 : byte());
    for (int x = 0; x < 4 * count; ++x) c.pixels.push_back(static_cast<std::uint8_t>(byte()));
    for (int x = 0; x < 4 * count; ++x) c.stamp.push_back(static_cast<std::uint8_t>(byte()));
    return c;
}

TEST(PlainDabBuilds, EveryBuildMatchesThePixelRule) {
    std::mt19937 rng(11);
    const std::vector<PlainDabBuild> builds = runnable_plain_dab_builds();
    const auto plain = builds.back().pick;
    for (const PlainDabBuild& build : builds)
        for (int round = 0; round < 4000; ++round) {
            const DabRowCase c = random_case(rng, round);
            DabRowCase want = c, got = c;
            const int count = static_cast<int>(c.mask.size());
            // Two rows of the same length, the second with its own steps.
            const int half = count / 2;
            const auto rows = [&](DabRowCase& to) {
                PlainDabRows r{c.mask.data(), to.pixels.data(), to.stamp.data(), half, 2};
                r.mask_step = count - half;
                r.pixel_step = r.stamp_step = 4 * static_cast<std::ptrdiff_t>(count - half);
                return r;
            };
            plain(c.k)(c.k, rows(want));
            build.pick(c.k)(c.k, rows(got));
            ASSERT_EQ(got.pixels, want.pixels) << build.name << " round " << round;
            ASSERT_EQ(got.stamp, want.stamp) << build.name << " round " << round;
        }
}

// The plain build is the rule: a hard dab at full strength puts the colour down, mask values of
// 0 leave both the layer and the stamp alone, and the stamp shows the old alpha when asked.
TEST(PlainDabBuilds, PlainBuildPaintsTheColourWhereTheMaskIsSet) {
    PlainDabConstants k;
    k.colour = {10, 20, 30, 200};
    k.strength = 255;
    k.tip_shape = 2;
    k.scale_by_tip = true;
    k.write_rgb = k.write_alpha = true;
    const std::vector<std::int32_t> mask{5, 0};
    std::vector<std::uint8_t> pixels{100, 100, 100, 50, 100, 100, 100, 50};
    std::vector<std::uint8_t> stamp(8, 9);
    runnable_plain_dab_builds().back().pick(k)(k, {mask.data(), pixels.data(), stamp.data(), 2, 1});
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{10, 20, 30, 200, 100, 100, 100, 50}));
    EXPECT_EQ(stamp, (std::vector<std::uint8_t>{10, 20, 30, 50, 9, 9, 9, 9}));
}

}  // namespace
}  // namespace tav
