// The filter run's row loops for any processor; x86 runs them in the tests, where they are
// checked like the others.
#include <array>
#include <cstring>
#include <type_traits>
#include <utility>

#include "filter/filter_rows_builds.hpp"

namespace tav::filter_row_builds {

namespace {
#define FILTER_ROW_TARGET
#include "filter/filter_rows_kernel.inc"
#undef FILTER_ROW_TARGET
}  // namespace

const FilterRowKernels plain = build_kernels();

}  // namespace tav::filter_row_builds
