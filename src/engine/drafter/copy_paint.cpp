/*
 * Paints a drafter copy straight into an RGBA target, one row at a time within dest clipped to the
 * target.
 */
#include "drafter/copy_paint.hpp"

#include <algorithm>
#include <cstdint>

namespace tav {

Rect write_copy_pixels(const DrafterCopy& copy, RgbaBuffer& target, Rect dest, const WorkProgress& progress) {
    const Rect r{std::max(dest.x0, 0), std::max(dest.y0, 0), std::min(dest.x1, target.width),
                 std::min(dest.y1, target.height)};
    // A dest wholly outside the target writes nothing and returns an empty rectangle.
    if (r.empty()) return {};
    for (int y = r.y0; y < r.y1; ++y) {
        std::uint8_t* p = target.bytes.data() + 4 * (static_cast<std::size_t>(y) * target.width + r.x0);
        for (int x = r.x0; x < r.x1; ++x, p += 4) {
            Rgba c;
            // Pixels the copy gives no colour for keep what the target had.
            if (!copy.canvas_pixel(x, y, c)) continue;
            p[0] = static_cast<std::uint8_t>(c.r);
            p[1] = static_cast<std::uint8_t>(c.g);
            p[2] = static_cast<std::uint8_t>(c.b);
            p[3] = static_cast<std::uint8_t>(c.a);
        }
        // Rows 10..20: after row 14 this reports 5 of 10.
        report_rows(progress, y + 1 - r.y0, r.y1 - r.y0);
    }
    return r;
}

}  // namespace tav
