// The filter run's row loops in AVX2, for the processors that have it.
#include <array>
#include <cstring>
#include <type_traits>
#include <utility>

#include "filter/filter_rows_builds.hpp"

#ifdef TAV_FILTER_ROWS_X86

namespace tav::filter_row_builds {

namespace {
#define FILTER_ROW_TARGET __attribute__((target("avx2")))
#include "filter/filter_rows_kernel.inc"
#undef FILTER_ROW_TARGET
}  // namespace

const FilterRowKernels avx2 = build_kernels();

}  // namespace tav::filter_row_builds

#endif
