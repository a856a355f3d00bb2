/*
 * Builds a resized, turned or mirrored layer from a canvas range by handing the range to the
 * drafter's duplicate copy, and then writing that copy's pixels into a new buffer of the chosen
 * size.
 */
#include "operations/layer_resize.hpp"

#include "drafter/copy_paint.hpp"

namespace tav {

RgbaBuffer resized_part(const CopySourcePicture& source, Rect range, const ResizeChoice& choice,
                        const WorkProgress& progress) {
    if (!resize_side_allowed(choice.width) || !resize_side_allowed(choice.height) || range.empty()) return {};
    RgbaBuffer out(choice.width, choice.height);
    const Point start{range.x0, range.y0};
    // With resize off the end is the start plus the new size, so the scale is 1 on both axes: a
    // 100 x 50 choice takes exactly 100 x 50 pixels.
    const Point end = choice.resize_on ? Point{range.x1, range.y1}
                                       : Point{range.x0 + choice.width, range.y0 + choice.height};
    // Orientation 1, scale only, is used whenever resize is off.
    const int orientation = choice.resize_on ? static_cast<int>(choice.orientation) : 1;
    const Rect dest{0, 0, choice.width, choice.height};
    const DrafterCopy copy =
        DrafterCopy::duplicate(source, start, end, dest, orientation, 1, 1, {0, 0}, choice.mosaic);
    write_copy_pixels(copy, out, dest, progress);
    return out;
}

}  // namespace tav
