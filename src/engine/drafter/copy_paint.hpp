#pragma once
#include "common/rect.hpp"
#include "common/rgba_buffer.hpp"
#include "common/work_progress.hpp"
#include "drafter/copy_mapping_drafter.hpp"

namespace tav {

// Puts the copy's colour, R, G, B and A as they are, into every pixel of dest (canvas points of
// a target whose pixel (0, 0) is canvas (0, 0)) that the copy gives one. The copy must read
// another buffer than target. Returns the rectangle written, clipped to the target. The progress
// gets the part of its rows done.
Rect write_copy_pixels(const DrafterCopy& copy, RgbaBuffer& target, Rect dest,
                       const WorkProgress& progress = {});

}  // namespace tav
