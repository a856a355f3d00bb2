/*
 * Copies a region of a picture into a new RGBA buffer row by row, giving every pixel one fixed
 * alpha; opaque_picture is the whole-window case with alpha 255.
 */
#include "image/picture_export.hpp"

namespace tav {

RgbaBuffer picture_pixels(const CDIB& picture, Rect range, std::uint8_t alpha, const WorkProgress& progress) {
    RgbaBuffer out(range.x1 - range.x0, range.y1 - range.y0);
    for (int y = range.y0; y < range.y1; ++y) {
        std::uint8_t* p = out.at(0, y - range.y0);
        for (int x = range.x0; x < range.x1; ++x, p += 4) {
            const Rgb c = picture.get_pixel(x, y);
            p[0] = static_cast<std::uint8_t>(c.red);
            p[1] = static_cast<std::uint8_t>(c.green);
            p[2] = static_cast<std::uint8_t>(c.blue);
            p[3] = alpha;
        }
        // Reports rows done out of the range's rows: a range from row 10 to 30 reports 5 of 20
        // after row 14.
        report_rows(progress, y + 1 - range.y0, range.y1 - range.y0);
    }
    return out;
}

RgbaBuffer opaque_picture(const CBitmapView& view) {
    return picture_pixels(view.picture(), {0, 0, view.width, view.height}, 255);
}

}  // namespace tav
