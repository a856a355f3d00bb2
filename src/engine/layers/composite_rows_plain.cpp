// The row operations in plain vector code, for processors without a build of their own; x86
// runs it in the tests, where it is checked like the others.
#include <cstring>

#include "layers/composite_row_builds.hpp"

// The kernel helpers are always inlined, so the vector-argument ABI they would have never applies.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace tav::row_builds {

namespace {
#define ROW_KERNEL_ISA 0
#define ROW_KERNEL_TARGET
#include "layers/composite_row_kernel.inc"
#undef ROW_KERNEL_TARGET
#undef ROW_KERNEL_ISA
}  // namespace

const RowKernels plain{load_row, store_row, blend_row};

}  // namespace tav::row_builds
