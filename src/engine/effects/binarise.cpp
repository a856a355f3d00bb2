/*
 * Thresholds RGBA pixels at u to 0 or 255, alpha always and colour by its channel average, and
 * applies this to a window's layer.
 */
#include "effects/binarise.hpp"

namespace tav {

void binarise(RgbaBuffer& pixels, int u, bool write_rgb) {
    std::uint8_t* p = pixels.bytes.data();
    // A trailing partial pixel is skipped. With u=128, RGB (100,150,200) averages 150 and becomes
    // white.
    for (std::size_t i = 0, n = pixels.bytes.size() / 4 * 4; i < n; i += 4) {
        if (write_rgb) {
            const int t = (p[i] + p[i + 1] + p[i + 2]) / 3;
            p[i] = p[i + 1] = p[i + 2] = t < u ? 0 : 255;
        }
        p[i + 3] = p[i + 3] < u ? 0 : 255;
    }
}

WorkBufferResult binarise_window(CBitmapView& view, CLayer2* layer, int u, bool mask_on) {
    // If layer_fits_undo fails, nothing changes.
    if (!layer_fits_undo(view, layer)) return {};
    binarise(layer->pixels, u, view.display_channel != 2 && !mask_on);
    return layer_changed(view);
}

}  // namespace tav
