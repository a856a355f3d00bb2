/*
 * Maps filter samples through the invert, doubling and strength settings and sums a 3 x 3 weighted
 * neighbourhood. make_filter_kernel precomputes that per-sample mapping as a 256-entry table.
 * filter_channel_reference applies the same steps sample by sample before dividing and finishing
 * the channel.
 */
#include "filter/filter_core.hpp"

#include <algorithm>
#include <cstdint>

#include "common/blend.hpp"

namespace tav {

namespace {

int clamp_byte(int v) {
    return std::clamp(v, 0, 255);
}

}  // namespace

int filter_strength_sample(int sample, int strength) {
    sample = clamp_byte(sample);
    strength = clamp_byte(strength);
    // Strength 128 passes weight 0 toward 255. Below 128, the weight toward 0 grows by 2 for each
    // step down, so strength 100 gives 55.
    if (strength < 128) return blend_toward(sample, 0, 255 - 2 * strength);
    return blend_toward(sample, 255, 2 * strength - 256);
}

FilterKernel make_filter_kernel(const FilterSettings& s, int strength, bool paper_variant) {
    FilterKernel k;
    for (int v = 0; v < 256; ++v) {
        int t = s.invert ? 255 - v : v;
        if (paper_variant && s.double_samples) t = (2 * t) & 255;
        k.sample_map[v] = static_cast<std::uint8_t>(filter_strength_sample(t, strength));
    }
    k.weights = s.weights;
    k.divisor = s.divisor == 0 ? 1 : s.divisor;
    k.fold = s.fold;
    constexpr int small = 1 << 19;
    // Set only when every weight lies within -524288..524288.
    k.small_weights =
        std::all_of(s.weights.begin(), s.weights.end(), [](int w) { return w >= -small && w <= small; });
    return k;
}

int filter_channel_reference(const FilterSettings& s, int strength, bool paper_variant,
                             const FilterSamples& samples, int base) {
    std::int64_t sum = 0;
    for (int i = 0; i < 9; ++i) {
        int v = samples[i];
        if (s.invert) v = 255 - v;
        // Doubling wraps the same way as the table's & 255: sample 200 becomes 144.
        if (paper_variant && s.double_samples) v = (2 * v) % 256;
        v = filter_strength_sample(v, strength);
        sum += static_cast<std::int64_t>(v) * s.weights[i];
    }
    return finish_filter_channel(sum / (s.divisor == 0 ? 1 : s.divisor), base, s.fold);
}

}  // namespace tav
