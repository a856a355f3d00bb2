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
};

FilterKernel make_filter_kernel(const FilterSettings& s, int strength, bool paper_variant);

// The weighted sum divided (truncating), added to the base (128 is taken as 127), then folded or
// clamped to a byte.
int filter_channel_core(const FilterKernel& k, const FilterSamples& samples, int base);

// The same steps done literally, sample by sample, without the table: the reference the fast
// paths are checked against.
int filter_channel_reference(const FilterSettings& s, int strength, bool paper_variant,
                             const FilterSamples& samples, int base);

}  // namespace tav
