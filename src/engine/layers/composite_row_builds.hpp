#pragma once
#include "layers/composite_rows.hpp"

// The builds of the row operations, one source file each, so that no file is compiled for more
// than one instruction set.
#if defined(__x86_64__) || defined(__i386__)
#define TAV_ROW_KERNELS_X86 1
#endif

namespace tav::row_builds {

extern const RowKernels plain;
#ifdef TAV_ROW_KERNELS_X86
extern const RowKernels sse2;
extern const RowKernels avx2;
extern const RowKernels avx512;
#endif

}  // namespace tav::row_builds
