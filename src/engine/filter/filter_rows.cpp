#include "filter/filter_rows.hpp"

#include <bit>

#include "filter/filter_rows_builds.hpp"

namespace tav {

std::optional<ExactDivision> exact_division(long long d, int largest) {
    if (d < 2 || largest < 0 || largest > 32767) return std::nullopt;
    // Values below 2^15 need a multiplier of at most 16 bits with 2^(15 + ceil(log2 d)) as the
    // power of two; past 32767 every quotient is 0, which the largest shift gives too.
    const int log = d > 32768 ? 15 : std::bit_width(static_cast<unsigned long long>(d - 1));
    ExactDivision e;
    e.shift = log - 1;
    const unsigned long long power = 1ULL << (16 + e.shift);
    const unsigned long long m =
        (power + static_cast<unsigned long long>(d) - 1) / static_cast<unsigned long long>(d);
    if (m > 0xFFFF) return std::nullopt;
    e.multiplier = static_cast<std::uint16_t>(m);
    for (int v = 0; v <= largest; ++v)
        if (e.divide(v) != v / d) return std::nullopt;
    return e;
}

std::vector<FilterRowBuild> runnable_filter_row_builds() {
    std::vector<FilterRowBuild> builds;
#ifdef TAV_FILTER_ROWS_X86
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl"))
        builds.push_back({"AVX-512BW", &filter_row_builds::avx512});
    if (__builtin_cpu_supports("avx2")) builds.push_back({"AVX2", &filter_row_builds::avx2});
#endif
    builds.push_back({"plain", &filter_row_builds::plain});
    return builds;
}

const FilterRowKernels& best_filter_row_kernels() {
    static const FilterRowKernels& best = *runnable_filter_row_builds().front().kernels;
    return best;
}

}  // namespace tav
