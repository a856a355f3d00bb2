#pragma once
#include <cstdint>

#include "common/rect.hpp"
#include "common/rgba_buffer.hpp"
#include "common/work_progress.hpp"
#include "image/bitmap_view.hpp"

namespace tav {

// The colours of the picture inside `range` (picture coordinates, inside the picture), every
// alpha set to `alpha`. The progress gets the part of the rows done.
RgbaBuffer picture_pixels(const CDIB& picture, Rect range, std::uint8_t alpha,
                          const WorkProgress& progress = {});

// What the window shows at 1:1, for sharing: its picture (the composite in the composite
// window, the layer's colours or its alpha as grey elsewhere) with every alpha 255, so that
// no other program shows it transparent.
RgbaBuffer opaque_picture(const CBitmapView& view);

}  // namespace tav
