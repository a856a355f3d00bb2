/*
 * Checks every runnable build's row filter loops against plain scalar rules. First, exact division
 * by multiplication is tested over every 16-bit sum. Next, the filter loops run on random kernels
 * and are compared channel by channel with filter_channel_core: the narrow loops read int16 lanes
 * made by widen, and the wide loops read bytes with 32-bit bases. Last, the picture and layer
 * writers are compared with a per-pixel expectation. Each test also checks that bytes past the row
 * stay untouched, and fixed seeds make failures repeat.
 */
#include "filter/filter_rows.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "filter/filter_core.hpp"

namespace tav::testing {

namespace {

// Every divisor from 2 to 1100, then values around powers of two and the top of the int range, up
// to 1LL << 31, where every quotient of a 16-bit value is 0.
std::vector<long long> divisors_to_check() {
    std::vector<long long> d;
    for (long long v = 2; v <= 1100; ++v) d.push_back(v);
    for (long long v : {2047LL, 2048LL, 2049LL, 4095LL, 9999LL, 16383LL, 16384LL, 16385LL, 32767LL, 32768LL,
                        32769LL, 65535LL, 65536LL, 1LL << 20, static_cast<long long>(INT_MAX), 1LL << 31})
        d.push_back(v);
    return d;
}

}  // namespace

// The 16-bit loops divide by multiplying: every divisor gets a multiplier, and it is exact for
// every value a 16-bit sum can hold.
TEST(FilterRows, ExactDivisionOverTheWholeRange) {
    for (const long long d : divisors_to_check()) {
        // The second argument is the largest dividend the multiplier must be exact for; 32767 is
        // the most a non-negative int16 holds.
        const auto e = exact_division(d, 32767);
        ASSERT_TRUE(e) << d;
        for (int v = 0; v <= 32767; ++v) ASSERT_EQ(e->divide(v), v / d) << v << " / " << d;
    }
    // No multiplier is given for 1, zero or negative divisors, nor for a limit of 32768, past the
    // int16 range.
    EXPECT_FALSE(exact_division(1, 100));
    EXPECT_FALSE(exact_division(0, 100));
    EXPECT_FALSE(exact_division(-3, 100));
    EXPECT_FALSE(exact_division(3, 32768));
}

// Every build's loops against the channel rule of one pixel, on random samples and bases, over a
// length that is no multiple of any vector width: every count of non-zero weights, equal and
// unequal, for every divisor sign and both edge rules.
TEST(FilterRows, EveryBuildMatchesTheChannelRule) {
    std::mt19937 rng(17);
    // Each row holds width + 2 four-byte pixels, so every output channel has two pixels to its
    // right; count is 4 * 37 = 148 channel bytes.
    const int width = 37, count = 4 * width, stride = 4 * (width + 2);
    for (const FilterRowBuild& build : runnable_filter_row_builds())
        for (const bool wide : {false, true})
            for (int round = 0; round < 60; ++round) {
                FilterKernel k;
                // Narrow weights stay within ±9, so 255 * size is at most 255 * 81 = 20655, inside
                // int16.
                const int limit = wide ? 3000 : 9;
                const int nonzero = round % 10;
                const bool equal = round % 3 == 0;
                const int shared = static_cast<int>(rng() % (2 * limit + 1)) - limit;
                std::array<int, 9> order{0, 1, 2, 3, 4, 5, 6, 7, 8};
                std::shuffle(order.begin(), order.end(), rng);
                int size = 0;
                for (int t = 0; t < nonzero; ++t) {
                    int w = equal ? shared : static_cast<int>(rng() % (2 * limit + 1)) - limit;
                    // A zero draw becomes 1, so exactly nonzero taps are set and size sums their
                    // magnitudes.
                    if (w == 0) w = 1;
                    k.weights[order[t]] = w;
                    size += std::abs(w);
                }
                // The divisor is drawn from 1 to size + 2; rounds 1, 5, 9… negate it, and every
                // seventh round forces ±1 (round 0 gives -1, round 7 gives 1) to reach the loops
                // without division.
                k.divisor = static_cast<int>(rng() % (size + 2)) + 1;
                if (round % 4 == 1) k.divisor = -k.divisor;
                if (round % 7 == 0) k.divisor = round % 2 ? 1 : -1;
                k.fold = round % 2 == 1;
                for (int v = 0; v < 256; ++v) k.sample_map[v] = static_cast<std::uint8_t>(v);

                std::vector<std::uint8_t> rows(3 * stride);
                for (auto& b : rows) b = static_cast<std::uint8_t>(rng());
                std::vector<std::int16_t> lanes(rows.size());
                // widen must copy each byte into an int16 lane unchanged; the narrow loops read
                // these lanes.
                build.kernels->widen(rows.data(), lanes.data(), static_cast<int>(rows.size()));
                for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(lanes[i], rows[i]) << build.name;
                std::vector<int> bases(count);
                for (int& b : bases)
                    b = static_cast<int>(rng() % (wide ? 20000 : 700)) - (wide ? 10000 : 350);
                // Puts the 128 case, which the run's bases replace below, into every round at
                // channel 0.
                bases[0] = 128;
                std::vector<std::int16_t> narrow_base(bases.begin(), bases.end());
                std::vector<std::int32_t> wide_base(bases.begin(), bases.end());
                // As the run gives them: 128 taken as 127, weights negated for a negative divisor.
                for (auto& b : narrow_base) b = b == 128 ? 127 : b;
                for (auto& b : wide_base) b = b == 128 ? 127 : b;

                FilterRowInput in;
                in.weights = k.weights;
                if (k.divisor < 0)
                    for (int& w : in.weights) w = -w;
                int taps = 0;
                bool uniform = true;
                for (int i = 0; i < 9; ++i) {
                    if (in.weights[i] == 0) continue;
                    // uniform stays true only while each non-zero weight equals the first; taps
                    // lists the indices in order, e.g. weights {0,5,0,5,0…} give taps 1, 3.
                    if (taps > 0) uniform = uniform && in.weights[i] == in.weights[in.taps[0]];
                    in.taps[taps++] = static_cast<std::uint8_t>(i);
                }
                const int d = std::abs(k.divisor);
                const bool divides = d != 1;
                // Only narrow runs get an exact multiplier, good up to 255 * size, the largest
                // weighted sum of bytes; both kinds get the float divisor.
                if (!wide && divides) in.division = *exact_division(d, 255 * size);
                in.divisor = static_cast<float>(d);
                // 64 spare bytes preset to 0xA5 catch any store past count.
                std::vector<std::uint8_t> out(count + 64, 0xA5);
                in.out = out.data();
                in.count = count;
                for (int r = 0; r < 3; ++r) {
                    if (wide)
                        in.rows[r] = rows.data() + r * stride;
                    else
                        in.rows[r] = lanes.data() + r * stride;
                }
                in.base = wide ? static_cast<const void*>(wide_base.data()) : narrow_base.data();
                if (wide) {
                    // Wide loops get all nine taps, zero weights included, and are chosen only by
                    // division and fold.
                    in.taps = {0, 1, 2, 3, 4, 5, 6, 7, 8};
                    build.kernels->wide(divides, k.fold)(in);
                } else {
                    build.kernels->narrow(taps, uniform && taps > 1, divides, k.fold)(in);
                }

                for (int i = 0; i < count; ++i) {
                    FilterSamples s;
                    // Tap t reads row t / 3, t % 3 pixels right of channel i; e.g. tap 5 at i = 10
                    // reads rows[stride + 18].
                    for (int t = 0; t < 9; ++t) s[t] = rows[(t / 3) * stride + i + 4 * (t % 3)];
                    // The core gets the kernel and bases as drawn, before negation and the 128
                    // change, so the run's conversions must reproduce its results.
                    ASSERT_EQ(out[i], filter_channel_core(k, s, bases[i]))
                        << build.name << (wide ? " wide" : " narrow") << " round " << round << " at " << i;
                }
                for (std::size_t i = count; i < out.size(); ++i) ASSERT_EQ(out[i], 0xA5) << build.name;
            }
}

// Every build's writers against one pixel at a time; nothing past the row changes.
TEST(FilterRows, EveryBuildWritesPicturesAndLayersLikeOnePixelAtATime) {
    std::mt19937 rng(23);
    const int n = 45;
    // Picture and layer rows carry 8 spare bytes that must keep their random contents.
    std::vector<std::uint8_t> out(4 * n), before(4 * n), picture(3 * n + 8), layer(4 * n + 8);
    for (const FilterRowBuild& build : runnable_filter_row_builds())
        for (int round = 0; round < 4; ++round) {
            for (auto& b : out) b = static_cast<std::uint8_t>(rng());
            for (auto& b : picture) b = static_cast<std::uint8_t>(rng());
            for (auto& b : layer) b = static_cast<std::uint8_t>(rng());
            // Only the fourth byte of each before pixel is set, to 0 or 255; the expectation reads
            // just that byte.
            for (std::size_t i = 3; i < before.size(); i += 4) before[i] = rng() % 3 == 0 ? 0 : 255;

            // Rounds 0 to 3 give colour and alpha with open 0, then both with open 255.
            const bool alpha = round % 2 == 1;
            std::vector<std::uint8_t> p = picture;
            (alpha ? build.kernels->picture_alpha : build.kernels->picture_colour)(p.data(), out.data(), n);
            // picture_colour copies the first three bytes of each out pixel reversed, e.g. p[0] =
            // out[2]; picture_alpha copies byte 3 into all three.
            for (int x = 0; x < n; ++x)
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(p[3 * x + c], out[4 * x + (alpha ? 3 : 2 - c)]) << build.name << " " << x;
            for (std::size_t i = 3 * n; i < p.size(); ++i) ASSERT_EQ(p[i], picture[i]) << build.name;

            // With 0x00FFFFFF, bytes 0 to 2 of each layer pixel stay and byte 3 comes from out;
            // with 0xFF000000, only byte 3 stays.
            const std::uint32_t keep = alpha ? 0x00FFFFFFu : 0xFF000000u;
            const std::uint32_t open = round < 2 ? 0 : 255;
            std::vector<std::uint8_t> all = layer, masked = layer;
            build.kernels->layer_all(all.data(), out.data(), n, keep);
            build.kernels->layer_masked(masked.data(), before.data(), out.data(), n, keep, open);
            for (int x = 0; x < n; ++x)
                for (int c = 0; c < 4; ++c) {
                    const bool kept = (c == 3) != alpha;
                    const std::uint8_t changed = kept ? layer[4 * x + c] : out[4 * x + c];
                    ASSERT_EQ(all[4 * x + c], changed) << build.name << " " << x;
                    // layer_masked changes a pixel as layer_all does only where its before alpha
                    // equals open, and leaves it as it was elsewhere.
                    ASSERT_EQ(masked[4 * x + c], before[4 * x + 3] == open ? changed : layer[4 * x + c])
                        << build.name << " " << x;
                }
            for (std::size_t i = 4 * n; i < layer.size(); ++i) {
                ASSERT_EQ(all[i], layer[i]) << build.name;
                ASSERT_EQ(masked[i], layer[i]) << build.name;
            }
        }
}

}  // namespace tav::testing
