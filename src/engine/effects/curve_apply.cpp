#include "effects/curve_apply.hpp"

#include <algorithm>
#include <array>

namespace tav {

void curve_apply_pixel(std::uint8_t* p, const CurveSet& curves, CurvePlane plane) {
    if (plane == CurvePlane::alpha) {
        p[3] = curves.maps[curve_gray][p[3]];
        return;
    }
    p[0] = curves.maps[curve_red][p[0]];
    p[1] = curves.maps[curve_green][p[1]];
    p[2] = curves.maps[curve_blue][p[2]];
}

void curve_apply(RgbaBuffer& pixels, const CurveSet& curves, CurvePlane plane) {
    std::uint8_t* p = pixels.bytes.data();
    const std::size_t n = pixels.bytes.size() / 4 * 4;
    if (plane == CurvePlane::alpha) {
        const std::uint8_t* gray = curves.maps[curve_gray].data();
        for (std::size_t i = 3; i < n; i += 4) p[i] = gray[p[i]];
        return;
    }
    // Local copies of the tables: stores into the pixels cannot alias them, so the loop keeps
    // everything in registers.
    std::array<std::uint8_t, 256> r{}, g{}, b{};
    std::copy_n(curves.maps[curve_red].begin(), 256, r.begin());
    std::copy_n(curves.maps[curve_green].begin(), 256, g.begin());
    std::copy_n(curves.maps[curve_blue].begin(), 256, b.begin());
    for (std::size_t i = 0; i < n; i += 4) {
        const std::uint8_t r0 = r[p[i]], g0 = g[p[i + 1]], b0 = b[p[i + 2]];
        p[i] = r0;
        p[i + 1] = g0;
        p[i + 2] = b0;
    }
}

WorkBufferResult curve_apply_window(CBitmapView& view, CLayer2* layer, const CurveSet& curves) {
    if (!layer_fits_undo(view, layer)) return {};
    curve_apply(layer->pixels, curves, view.display_channel == 2 ? CurvePlane::alpha : CurvePlane::rgb);
    return layer_changed(view);
}

}  // namespace tav
