/*
 * Copies a rectangle out of an RGBA buffer into a new buffer of exactly that size, and pads every
 * pixel beyond the source's edges with one fixed colour.
 */
#include "operations/layer_cut.hpp"

#include <algorithm>
#include <cstdint>

namespace tav {

RgbaBuffer cut_pixels(const RgbaBuffer& source, int x0, int y0, int w, int h, Rgba outside) {
    // A zero or negative side gives an empty buffer.
    if (w <= 0 || h <= 0) return {};
    RgbaBuffer out(w, h);
    const std::uint8_t fill[4] = {static_cast<std::uint8_t>(outside.r), static_cast<std::uint8_t>(outside.g),
                                  static_cast<std::uint8_t>(outside.b), static_cast<std::uint8_t>(outside.a)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The sums are taken in 64 bits so that x0 + x cannot overflow before the bounds test;
            // x0 = -2 with x = 1 gives sx = -1, which takes the fill.
            const std::int64_t sx = static_cast<std::int64_t>(x0) + x, sy = static_cast<std::int64_t>(y0) + y;
            const bool inside = sx >= 0 && sy >= 0 && sx < source.width && sy < source.height;
            const std::uint8_t* from = inside ? source.at(static_cast<int>(sx), static_cast<int>(sy)) : fill;
            std::copy(from, from + 4, out.at(x, y));
        }
    return out;
}

}  // namespace tav
