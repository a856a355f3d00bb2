/*
 * Turns a layer's blend options into the RowBlend constants and picks which instruction-set build
 * of the row kernels runs; the choice is fixed at first use.
 */
#include "layers/composite_rows.hpp"

#include "layers/composite_row_builds.hpp"

namespace tav {

RowBlend row_blend_for(const LayerBlend& blend, const BaseMask& base, bool density_applied) {
    RowBlend r;
    r.composite_mode = blend.composite_mode;
    r.base_mask = base.on != 0;
    // A corrected row already carries density in its alpha, so 255 keeps it from being applied
    // twice.
    r.alpha_density = static_cast<std::uint16_t>(density_applied ? 255 : blend.density);
    // mask_mode 2 inverts alpha and mode 0 forces it to 255.
    r.mask_xor = blend.mask_mode == 2 ? 255 : 0;
    r.mask_or = blend.mask_mode == 0 ? 255 : 0;
    r.beta_density = static_cast<std::uint16_t>(blend.density);
    return r;
}

std::vector<RowKernelBuild> runnable_row_kernels() {
    std::vector<RowKernelBuild> builds;
#ifdef TAV_ROW_KERNELS_X86
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl"))
        builds.push_back({"AVX-512BW", &row_builds::avx512});
    if (__builtin_cpu_supports("avx2")) builds.push_back({"AVX2", &row_builds::avx2});
    builds.push_back({"SSE2", &row_builds::sse2});
#endif
    builds.push_back({"plain", &row_builds::plain});
    return builds;
}

const RowKernels& best_row_kernels() {
    // plain is always appended, so front() exists and is the fastest runnable build.
    static const RowKernels& best = *runnable_row_kernels().front().kernels;
    return best;
}

}  // namespace tav
