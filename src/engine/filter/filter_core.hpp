#pragma once
#include <array>
#include <cstdint>

#include "filter/filter_settings.hpp"

namespace tav {

// Nine samples of one plane, in the order of the weights.
using FilterSamples = std::array<std::uint8_t, 9>;

// The strength mapping of the purple bar: below 128 samples are pressed toward black, above it
// toward white; 128 leaves them alone and 0 makes them all 0.
int filter_strength_sample(int sample, int strength);

// One run's channel rule, prepared once: everything done to a sample before weighting (invert,
// doubling for the paper variant, strength) folded into a table.
struct FilterKernel {
    std::array<std::uint8_t, 256> sample_map{};
    std::array<int, 9> weights{};
    int divisor = 1;  // never 0
    bool fold = false;
    // Every weight within +-2^19, as the panel and the presets keep them: nine weighted bytes
    // then sum in 32 bits.
    bool small_weights = false;
};

FilterKernel make_filter_kernel(const FilterSettings& s, int strength, bool paper_variant);

// The response added to the base (128 is taken as 127), then folded or clamped to a byte.
inline int finish_filter_channel(std::int64_t response, int base, bool fold) {
    if (base == 128) base = 127;
    std::int64_t v = base + response;
    if (fold) {
        if (v > 255) v = 510 - v;
        if (v < 0) v = -v;
        return static_cast<int>(v & 255);
    }
    return static_cast<int>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// The weighted sum of the mapped samples divided by the divisor, truncating toward zero.
inline std::int64_t filter_response(const FilterKernel& k, const FilterSamples& samples) {
    if (k.small_weights) {
        int sum = 0;
        for (int i = 0; i < 9; ++i) sum += k.sample_map[samples[i]] * k.weights[i];
        return k.divisor == 1 ? sum : sum / k.divisor;
    }
    // 64 bits, so that weights typed far outside the panel's range can never overflow.
    std::int64_t sum = 0;
    for (int i = 0; i < 9; ++i) sum += static_cast<std::int64_t>(k.sample_map[samples[i]]) * k.weights[i];
    return sum / k.divisor;
}

// The weighted sum divided (truncating), added to the base (128 is taken as 127), then folded or
// clamped to a byte. Inline: the brushes call it four times a pixel.
inline int filter_channel_core(const FilterKernel& k, const FilterSamples& samples, int base) {
    return finish_filter_channel(filter_response(k, samples), base, k.fold);
}

// The same steps done literally, sample by sample, without the table: the reference the fast
// paths are checked against.
int filter_channel_reference(const FilterSettings& s, int strength, bool paper_variant,
                             const FilterSamples& samples, int base);

}  // namespace tav
