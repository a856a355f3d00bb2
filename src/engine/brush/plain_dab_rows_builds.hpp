#pragma once
// The builds of the plain dab's row loop, one source file each, so that no file is compiled for
// more than one instruction set.
#include "brush/plain_dab_rows.hpp"

#if defined(__x86_64__) || defined(__i386__)
#define TAV_PLAIN_DAB_X86 1
#endif

namespace tav::plain_dab_builds {

PlainDabRowLoop plain_loop(const PlainDabConstants& k);
#ifdef TAV_PLAIN_DAB_X86
PlainDabRowLoop avx512_loop(const PlainDabConstants& k);
#endif

}  // namespace tav::plain_dab_builds
