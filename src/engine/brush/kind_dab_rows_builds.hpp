#pragma once
// The builds of the kind dabs' row passes, one source file each, so that no file is compiled for
// more than one instruction set.
#include "brush/kind_dab_rows.hpp"

#if defined(__x86_64__) || defined(__i386__)
#define TAV_KIND_ROWS_X86 1
#endif

namespace tav::kind_row_builds {

extern const KindRowLoops plain;
#ifdef TAV_KIND_ROWS_X86
extern const KindRowLoops avx512;
#endif

}  // namespace tav::kind_row_builds
