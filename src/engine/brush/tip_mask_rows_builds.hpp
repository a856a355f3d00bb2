#pragma once
// The builds of the tip mask fill, one source file each.
#include "brush/tip_mask_rows.hpp"

#if defined(__x86_64__) || defined(__i386__)
#define TAV_TIP_MASK_X86 1
#endif

namespace tav::tip_mask_builds {

bool plain_fill(const TipMaskInput& in, std::int32_t* mask);
#ifdef TAV_TIP_MASK_X86
bool vbmi_fill(const TipMaskInput& in, std::int32_t* mask);
#endif

}  // namespace tav::tip_mask_builds
