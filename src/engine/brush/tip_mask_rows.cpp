/*
 * Chooses and runs the fill of a dab's tip mask. runnable_tip_mask_builds lists the builds this
 * processor runs, the vector build first when the CPU reports both AVX-512 features, and
 * fill_tip_mask keeps the front one, picked once at its first call.
 */
#include "brush/tip_mask_rows.hpp"

#include <algorithm>

#include "brush/tip_mask_rows_builds.hpp"

namespace tav {

namespace tip_mask_builds {

bool plain_fill(const TipMaskInput& in, std::int32_t* mask) {
    int seen = 0;
    for (int j = 0; j < in.size; ++j) {
        std::int32_t* out = mask + j * in.size;
        if (in.rows[j] < 0) {
            std::fill(out, out + in.size, 0);
            continue;
        }
        const std::uint8_t* row = in.table + in.rows[j] * in.t;
        for (int k = 0; k < in.size; ++k) {
            // A negative column leaves a 0; seen collects every written bit, so it stays 0 only if
            // the whole mask is 0.
            out[k] = in.cols[k] < 0 ? 0 : row[in.cols[k]];
            seen |= out[k];
        }
    }
    return seen != 0;
}

}  // namespace tip_mask_builds

std::vector<TipMaskBuild> runnable_tip_mask_builds() {
    std::vector<TipMaskBuild> builds;
#ifdef TAV_TIP_MASK_X86
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi"))
        builds.push_back({"AVX-512VBMI", &tip_mask_builds::vbmi_fill});
#endif
    builds.push_back({"plain", &tip_mask_builds::plain_fill});
    return builds;
}

bool fill_tip_mask(const TipMaskInput& in, std::int32_t* mask) {
    static const TipMaskFill best = runnable_tip_mask_builds().front().fill;
    // The vector builds hold a row of at most 128 entries; the tip grid never gives more.
    return in.t <= 128 ? best(in, mask) : tip_mask_builds::plain_fill(in, mask);
}

}  // namespace tav
