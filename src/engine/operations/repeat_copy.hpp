#pragma once
#include "common/point.hpp"
#include "common/rgba_buffer.hpp"
#include "common/work_progress.hpp"

namespace tav {

// Tiles the select layer's pixels over the active layer, both placed on the canvas by their
// origins: active pixel (x, y) takes select pixel ((x + active.x - select.x) mod select width,
// (y + active.y - select.y) mod select height), remainders taken positive; all four channels.
// Nothing happens when either buffer is empty or they are the same buffer. The progress gets the
// part of the active rows done.
void repeat_copy(const RgbaBuffer& select, Point select_origin, RgbaBuffer& active, Point active_origin,
                 const WorkProgress& progress = {});

}  // namespace tav
