#include "effects/curve_apply.hpp"

#include <algorithm>
#include <array>

#include "layers/correction_rows.hpp"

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
    // The composite's corrected row does the same four table lookups per pixel; identity tables
    // keep the channels the plane leaves alone, and density 255 leaves alpha to its table.
    CorrectionLanes lanes;
    for (int c = 0; c < 4; ++c)
        for (int v = 0; v < 256; ++v) lanes.tables[c][v] = static_cast<std::uint8_t>(v);
    if (plane == CurvePlane::alpha)
        std::copy_n(curves.maps[curve_gray].begin(), 256, lanes.tables[3].begin());
    else
        for (int c = curve_red; c <= curve_blue; ++c)
            std::copy_n(curves.maps[c].begin(), 256, lanes.tables[c].begin());
    const std::size_t count = pixels.bytes.size() / 4;
    constexpr std::size_t chunk = 1 << 20;  // pixels per call, well inside an int
    for (std::size_t i = 0; i < count; i += chunk) {
        std::uint8_t* row = pixels.bytes.data() + 4 * i;
        correct_row(row, row, static_cast<int>(std::min(chunk, count - i)), 255, lanes);
    }
}

WorkBufferResult curve_apply_window(CBitmapView& view, CLayer2* layer, const CurveSet& curves) {
    if (!layer_fits_undo(view, layer)) return {};
    curve_apply(layer->pixels, curves, view.display_channel == 2 ? CurvePlane::alpha : CurvePlane::rgb);
    return layer_changed(view);
}

}  // namespace tav
