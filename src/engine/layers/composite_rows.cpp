#include "layers/composite_rows.hpp"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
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
#pragma GCC target("avx512bw")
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

enum class Isa { portable, avx2, avx512 };

Isa best_isa() {
    static const Isa isa = __builtin_cpu_supports("avx512bw") ? Isa::avx512
                           : __builtin_cpu_supports("avx2")   ? Isa::avx2
                                                              : Isa::portable;
    return isa;
}

#else

namespace portable {
#define ROW_KERNEL_ISA 0
#include "layers/composite_row_kernel.inc"
#undef ROW_KERNEL_ISA
}  // namespace portable

#endif

}  // namespace

void base_mask_row(const std::uint8_t* composite, std::uint8_t* weights, int count, const BaseMask& base) {
#ifdef TAV_ROW_KERNELS_X86
    switch (best_isa()) {
    case Isa::avx512: return avx512::mask_row(composite, weights, count, base);
    case Isa::avx2: return avx2::mask_row(composite, weights, count, base);
    case Isa::portable: break;
    }
#endif
    portable::mask_row(composite, weights, count, base);
}

void blend_layer_row_portable(std::uint8_t* composite, const std::uint8_t* layer, const std::uint8_t* weights,
                              int count, const RowBlend& blend, const std::uint8_t* ahead) {
    portable::blend_row(composite, layer, weights, ahead ? ahead : layer, count, blend);
}

void blend_layer_row(std::uint8_t* composite, const std::uint8_t* layer, const std::uint8_t* weights, int count,
                     const RowBlend& blend, const std::uint8_t* ahead) {
    if (!ahead) ahead = layer;
#ifdef TAV_ROW_KERNELS_X86
    switch (best_isa()) {
    case Isa::avx512: return avx512::blend_row(composite, layer, weights, ahead, count, blend);
    case Isa::avx2: return avx2::blend_row(composite, layer, weights, ahead, count, blend);
    case Isa::portable: break;
    }
#endif
    portable::blend_row(composite, layer, weights, ahead, count, blend);
}

}  // namespace tav
