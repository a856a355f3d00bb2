#pragma once
#include "common/rgba_buffer.hpp"
#include "common/work_progress.hpp"

namespace tav {

enum class QuarterTurn { right, left };

// The picture turned by 90 degrees: height x width. Walking the old columns j = 0 .. width - 1 and
// within each the rows k = 0 .. height - 1, the next new pixel is old (width - 1 - j, k) for a
// left turn and old (j, height - 1 - k) for a right turn. An empty or damaged buffer gives an
// empty one. The progress gets the part of the old columns done.
RgbaBuffer turned_quarter(const RgbaBuffer& pixels, QuarterTurn turn, const WorkProgress& progress = {});

// The same into out, which is resized only when its size differs (a repeated turn reuses it).
// out must be another buffer than pixels.
void turn_quarter_into(const RgbaBuffer& pixels, RgbaBuffer& out, QuarterTurn turn,
                       const WorkProgress& progress = {});

// The same, one pixel after another in that walking order: the reference the fast routine is
// tested against.
RgbaBuffer turned_quarter_reference(const RgbaBuffer& pixels, QuarterTurn turn);

// Replaces the picture by its turned copy.
void turn_quarter(RgbaBuffer& pixels, QuarterTurn turn, const WorkProgress& progress = {});

}  // namespace tav
