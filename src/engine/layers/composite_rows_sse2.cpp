// The row operations in SSE2, which every x86-64 processor has.
#include "layers/composite_row_x86.hpp"

#ifdef TAV_ROW_KERNELS_X86

namespace tav::row_builds {

namespace {
#define ROW_KERNEL_ISA 128
#define ROW_KERNEL_TARGET
#include "layers/composite_row_kernel.inc"
#undef ROW_KERNEL_TARGET
#undef ROW_KERNEL_ISA
}  // namespace

const RowKernels sse2{load_row, store_row, blend_row};

}  // namespace tav::row_builds

#endif
