#include "layers/composite_rows.hpp"

#include <array>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
// GCC 12 reports its own intrinsics' deliberately undefined start values as maybe uninitialised.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#define TAV_ROW_KERNELS_X86 1
#endif

namespace tav {

RowBlend row_blend_for(const LayerBlend& blend, const BaseMask& base, bool density_applied) {
    RowBlend r;
    r.composite_mode = blend.composite_mode;
    r.base_mask = base.on != 0;
    r.alpha_density = static_cast<std::uint16_t>(density_applied ? 255 : blend.density);
    r.mask_xor = blend.mask_mode == 2 ? 255 : 0;
    r.mask_or = blend.mask_mode == 0 ? 255 : 0;
    r.beta_density = static_cast<std::uint16_t>(blend.density);
    return r;
}

void correct_layer_row(std::uint8_t* row, int count, int density, const CompositeCorrection& correction) {
    for (int i = 0; i < count; ++i, row += 4) {
        const int alpha = row[3] * density / 255;
        row[3] = correction.density[alpha];
        for (int c = 0; c < 3; ++c) row[c] = correction.colour[row[c]][c];
    }
}

// The kernel helpers are always inlined, so the vector-argument ABI they would have never applies.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

#ifdef TAV_ROW_KERNELS_X86

#pragma GCC push_options
#pragma GCC target("avx512bw,avx512vl")
namespace avx512 {
#define ROW_KERNEL_ISA 512
#include "layers/composite_row_kernel.inc"
#undef ROW_KERNEL_ISA
}  // namespace avx512
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {
#define ROW_KERNEL_ISA 256
#include "layers/composite_row_kernel.inc"
#undef ROW_KERNEL_ISA
}  // namespace avx2
#pragma GCC pop_options

namespace portable {
#define ROW_KERNEL_ISA 128
#include "layers/composite_row_kernel.inc"
#undef ROW_KERNEL_ISA
}  // namespace portable

#else

namespace portable {
#define ROW_KERNEL_ISA 0
#include "layers/composite_row_kernel.inc"
#undef ROW_KERNEL_ISA
}  // namespace portable

#endif

}  // namespace

std::vector<RowKernelBuild> runnable_row_kernels() {
    std::vector<RowKernelBuild> builds;
#ifdef TAV_ROW_KERNELS_X86
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl"))
        builds.push_back({"AVX-512BW", &avx512::kernels});
    if (__builtin_cpu_supports("avx2")) builds.push_back({"AVX2", &avx2::kernels});
    builds.push_back({"SSE2", &portable::kernels});
#else
    builds.push_back({"portable", &portable::kernels});
#endif
    return builds;
}

const RowKernels& best_row_kernels() {
    static const RowKernels& best = *runnable_row_kernels().front().kernels;
    return best;
}

}  // namespace tav
