/*
 * Tests the per-channel filter rule by running each case through two paths and expecting the same
 * result: the table-driven path (make_filter_kernel, then filter_channel_core) and the
 * step-by-step filter_channel_reference. The helpers build a kernel that weights only the middle
 * of the nine samples, and a sample set that is zero elsewhere, so the weighted sum is simply
 * weight times centre and every expected value can be worked by hand. A second test pins
 * filter_strength_sample, and a third compares the two paths on 20000 seeded random inputs and
 * requires results in 0..255.
 */
#include "filter/filter_core.hpp"

#include <gtest/gtest.h>

#include <random>

namespace tav {

namespace {

// A filter that weights only the centre sample, so the response is easy to work out by hand.
FilterSettings centre_only(int weight, int divisor) {
    FilterSettings s;
    s.weights = {0, 0, 0, 0, weight, 0, 0, 0, 0};
    s.divisor = divisor;
    return s;
}

// The value-initialised array leaves the eight other samples at zero, so only the centre term
// reaches the sum.
FilterSamples around(int centre) {
    FilterSamples x{};
    x[4] = static_cast<std::uint8_t>(centre);
    return x;
}

}  // namespace

// Each step of the channel rule, through the table-driven core and the literal reference alike.
TEST(FilterChannel, StepsByHand) {
    // Each case names its step, gives the kernel inputs, the centre sample, the base, the strength
    // and the four switches, and gives the one result both paths must return.
    struct Case {
        const char* what;
        int weight, divisor, centre, base, strength;
        bool invert, fold, doubling, paper;
        int expected;
    };
    // Worked numbers: 200 + 100 = 300 folds to 510 - 300 = 210, and -20 folds to 20. With
    // truncation, -5 / 2 is -2, and the base of 10 brings it to 8. 50 / -2 is -25, and the base of
    // 100 brings it to 75. With divisor 0, 50 stays 50, as it would with divisor 1.
    const Case cases[] = {
        {"plain", 1, 1, 50, 0, 128, false, false, false, false, 50},
        {"invert", 1, 1, 10, 0, 128, true, false, false, false, 245},
        {"fold above 255", 1, 1, 200, 100, 128, false, true, false, false, 210},
        {"fold below 0", -1, 1, 20, 0, 128, false, true, false, false, 20},
        {"fold twice then wrap", 3, 1, 200, 200, 128, false, true, false, false, 34},
        {"clamp above", 1, 1, 200, 100, 128, false, false, false, false, 255},
        {"clamp below", -1, 1, 20, 0, 128, false, false, false, false, 0},
        {"base 128 is 127", 0, 1, 0, 128, 128, false, false, false, false, 127},
        {"base 129 stays", 0, 1, 0, 129, 128, false, false, false, false, 129},
        {"divisor 0 is 1", 1, 0, 50, 0, 128, false, false, false, false, 50},
        {"division truncates toward 0", -1, 2, 5, 10, 128, false, false, false, false, 8},
        {"negative divisor", 1, -2, 50, 100, 128, false, false, false, false, 75},
        {"strength 0 blanks samples", 1, 1, 200, 5, 0, false, false, false, false, 5},
        {"strength 64 halves toward 0", 1, 1, 200, 0, 64, false, false, false, false, 101},
        {"strength 255 stops one short of white", 1, 1, 0, 0, 255, false, false, false, false, 254},
        {"paper doubling wraps", 1, 1, 200, 0, 128, false, false, true, true, 144},
        {"doubling ignored off paper", 1, 1, 200, 0, 128, false, false, true, false, 200},
        {"invert before doubling", 1, 1, 55, 0, 128, true, false, true, true, 144},
    };
    for (const Case& c : cases) {
        FilterSettings s = centre_only(c.weight, c.divisor);
        s.invert = c.invert;
        s.fold = c.fold;
        s.double_samples = c.doubling;
        // The kernel is built from the strength and the paper flag as well as the settings, so it
        // is rebuilt for each case.
        const FilterKernel k = make_filter_kernel(s, c.strength, c.paper);
        EXPECT_EQ(filter_channel_core(k, around(c.centre), c.base), c.expected) << c.what;
        EXPECT_EQ(filter_channel_reference(s, c.strength, c.paper, around(c.centre), c.base), c.expected)
            << c.what;
    }
}

TEST(FilterChannel, StrengthMapping) {
    struct Case {
        int sample, strength, expected;
    };
    // Strengths outside 0..255 are covered too. For sample 100, -40 gives 0 as strength 0 does,
    // and 900 gives 254 as 255 does.
    for (const Case c : {Case{200, 128, 200}, Case{200, 0, 0}, Case{0, 255, 254}, Case{255, 255, 255},
                         Case{100, 192, 100 + 155 * 128 / 255}, Case{100, 127, 100 - 100 * 1 / 255},
                         Case{100, -40, 0}, Case{100, 900, 254}})
        EXPECT_EQ(filter_strength_sample(c.sample, c.strength), c.expected)
            << c.sample << " at " << c.strength;
}

// The table folds invert, doubling and strength; it must agree with doing them one by one,
// also for weights, divisors and bases far outside what the panel allows.
TEST(FilterChannel, KernelMatchesReferenceOnRandomInput) {
    // With a fixed seed the run is reproducible, so a failure reported by case number can be
    // replayed.
    std::mt19937 rng(11);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int n = 0; n < 20000; ++n) {
        FilterSettings s;
        // Every tenth case draws weights, divisor and base near plus or minus two billion. Summed
        // products of these go far past the int range, and the two paths must still agree.
        const bool wild = n % 10 == 0;
        for (int& w : s.weights) w = wild ? pick(-2000000000, 2000000000) : pick(-9, 9);
        s.divisor = wild ? pick(-2000000000, 2000000000) : pick(-99, 99);
        // Every seventh case forces divisor 0, so the zero-divisor rule is exercised under random
        // settings as well.
        if (n % 7 == 0) s.divisor = 0;
        s.invert = pick(0, 1);
        s.fold = pick(0, 1);
        s.double_samples = pick(0, 1);
        const bool paper = pick(0, 1);
        const int strength = pick(0, 255);
        const int base = wild ? pick(-2000000000, 2000000000) : pick(-300, 300);
        FilterSamples x;
        for (auto& v : x) v = static_cast<std::uint8_t>(pick(0, 255));
        const int fast = filter_channel_core(make_filter_kernel(s, strength, paper), x, base);
        ASSERT_EQ(fast, filter_channel_reference(s, strength, paper, x, base)) << "case " << n;
        // The clamped or folded output must always land in 0..255, whatever the inputs.
        ASSERT_GE(fast, 0);
        ASSERT_LE(fast, 255);
    }
}

}  // namespace tav
