// The row operations in AVX2, for the processors that have it.
#include "layers/composite_row_x86.hpp"

#ifdef TAV_ROW_KERNELS_X86

namespace tav::row_builds {

namespace {
#define ROW_KERNEL_ISA 256
#define ROW_KERNEL_TARGET __attribute__((target("avx2")))
#include "layers/composite_row_kernel.inc"
#undef ROW_KERNEL_TARGET
#undef ROW_KERNEL_ISA
}  // namespace

const RowKernels avx2{load_row, store_row, blend_row};

}  // namespace tav::row_builds

#endif
