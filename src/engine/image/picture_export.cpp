#include "image/picture_export.hpp"

namespace tav {

RgbaBuffer opaque_picture(const CBitmapView& view) {
    const CDIB& dib = view.picture();
    RgbaBuffer out(view.width, view.height);
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x) {
            const Rgb c = dib.get_pixel(x, y);
            std::uint8_t* p = out.at(x, y);
            p[0] = static_cast<std::uint8_t>(c.red);
            p[1] = static_cast<std::uint8_t>(c.green);
            p[2] = static_cast<std::uint8_t>(c.blue);
            p[3] = 255;
        }
    return out;
}

}  // namespace tav
