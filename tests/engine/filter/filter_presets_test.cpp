/*
 * Checks the eight filter presets: each one's label and its response on one fixed 3 × 3 window
 * through the kernel and channel core. It also checks that applying a preset keeps the fold, grey
 * and paper options and clears invert, own base and alpha reference. Applying a preset also turns
 * the test display on. An index outside 0..filter_preset_count-1 leaves the settings at their
 * defaults and yields an empty label.
 */
#include "filter/filter_presets.hpp"

#include <gtest/gtest.h>

#include "filter/filter_core.hpp"

namespace tav {

// Every preset on one uneven 3 x 3 window, worked out by hand, base as the preset sets it.
TEST(FilterPresets, ResponsesOnOneWindow) {
    // The nine samples sum to 355, which the blur preset divides by 9 to give 39.
    const FilterSamples window{12, 40, 7, 90, 60, 33, 5, 81, 27};
    struct Case {
        int preset;
        const char* label;
        int expected;
    };
    const Case cases[] = {
        {0, "ぼかし", 39},                     // 355 / 9
        {1, "ﾚﾘｰﾌ", 165},                      // 127 + 38
        {2, "ｴｯｼﾞ", 8},                        // 80 + 180 - 480 + 66 + 162
        {3, "輪郭", 83},                       // (960 - 295) / 8
        {4, "ｴﾝﾎﾞｽ", 59},                      // 179 / 3
        {5, "反転", 195},                      // 255 - 60
        {6, "ｴﾝﾊﾝｽ", 20},  {7, "ｺﾝﾄﾗｽﾄ", 54},  // 900 / 14 - 10
    };
    for (const Case& c : cases) {
        FilterSettings s;
        apply_filter_preset(s, c.preset);
        EXPECT_EQ(filter_preset_label(c.preset), c.label);
        const FilterKernel k = make_filter_kernel(s, 128, false);
        EXPECT_EQ(filter_channel_core(k, window, s.base[0]), c.expected) << c.label;
        // Every preset sets the same base for the first and last channels.
        EXPECT_EQ(s.base[0], s.base[3]) << c.label;
    }
}

TEST(FilterPresets, KeepOptionsAndShowTheTest) {
    FilterSettings s;
    s.fold = s.grey = s.paper = true;
    apply_filter_preset(s, 3);
    EXPECT_TRUE(s.fold && s.grey && s.paper);
    EXPECT_FALSE(s.invert || s.own_base || s.alpha_ref);
    EXPECT_TRUE(s.test_on);
}

TEST(FilterPresets, OutOfRangeDoesNothing) {
    // Both ends of the range are probed, as well as a far value.
    for (int preset : {-1, filter_preset_count, 1000}) {
        FilterSettings s;
        apply_filter_preset(s, preset);
        EXPECT_EQ(s.weights, FilterSettings{}.weights);
        EXPECT_EQ(s.divisor, 1);
        EXPECT_FALSE(s.test_on);
        EXPECT_TRUE(filter_preset_label(preset).empty());
    }
}

}  // namespace tav
