#pragma once
#include "common/rect.hpp"
#include "common/rgba_buffer.hpp"
#include "common/work_progress.hpp"
#include "drafter/copy_mapping_drafter.hpp"

namespace tav {

// The sides a new layer may have.
constexpr int min_resize_side = 1;
constexpr int max_resize_side = 10000;

// The turns and mirrors a resize can apply, numbered as the duplicate copy numbers them.
enum class ResizeOrientation : int {
    scale_only = 1,
    turn_right = 2,
    turn_half = 3,
    turn_left = 4,
    mirror_left_right = 5,
    mirror_turn_right = 6,
    mirror_up_down = 7,
    mirror_turn_left = 8,
};

// The resize dialog's answers.
struct ResizeChoice {
    int width = 0, height = 0;  // the new layer's size
    ResizeOrientation orientation = ResizeOrientation::scale_only;
    bool resize_on = true;  // scale the range to the new size; off cuts width x height at its start
    bool mosaic = false;    // nearest sampling instead of mixing neighbours
};

constexpr bool resize_side_allowed(int side) {
    return side >= min_resize_side && side <= max_resize_side;
}

// The new layer's pixels, made from the range (canvas points) of the source layer by the
// duplicate copy: scale = range size / new size per axis, turned and mirrored by the orientation.
// With resize off the orientation is not used and width x height pixels are cut from the range's
// start as they are. Pixels the source layer does not cover stay 0. Refused (empty) for sides
// outside 1..10000 or an empty range. The progress gets the part of the new rows done.
RgbaBuffer resized_part(const CopySourcePicture& source, Rect range, const ResizeChoice& choice,
                        const WorkProgress& progress = {});

}  // namespace tav
