#pragma once
// The builds of the filter run's row loops, one source file each, so that no file is compiled for
// more than one instruction set.
#include "filter/filter_rows.hpp"

#if defined(__x86_64__) || defined(__i386__)
#define TAV_FILTER_ROWS_X86 1
#endif

namespace tav::filter_row_builds {

extern const FilterRowKernels plain;
#ifdef TAV_FILTER_ROWS_X86
extern const FilterRowKernels avx2;
extern const FilterRowKernels avx512;
#endif

}  // namespace tav::filter_row_builds
