#pragma once
// What the x86 builds of the row operations share before they include the kernel; included only
// by those source files, so the warnings below stay switched off there alone.
#include "layers/composite_row_builds.hpp"

#ifdef TAV_ROW_KERNELS_X86
#include <immintrin.h>

#include <cstring>

#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 reports its own intrinsics' deliberately undefined start values as maybe uninitialised.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// The kernel helpers are always inlined, so the vector-argument ABI they would have never applies.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
