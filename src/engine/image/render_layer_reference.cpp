/*
 * Draws layer pixels into the window picture one at a time, the slow form that the row renderer
 * must match. render_layer_reference cuts the rectangle to the source and the window and sends
 * each pixel through render_pixel to show_pixel. show_pixel builds the display colour in a fixed
 * order (channel, layer tone, screen tone at the mirrored position, checkerboard, mask tint) and
 * then writes a scale x scale block.
 */
#include <algorithm>

#include "common/checker.hpp"
#include "image/picture_format.hpp"
#include "image/render_layer.hpp"
#include "image/view_geometry.hpp"

namespace tav {

void render_pixel(CBitmapView& view, const RgbaBuffer& source, int x, int y, const RenderOptions& options) {
    show_pixel(view, x, y, source.at(x, y), options);
}

bool display_maps_pixels(const CBitmapView& view, const RenderOptions& options) {
    return view.flip_mode != 0 || view.checker_display == 1 || view.cutout_window || options.needs_hooks();
}

void show_pixel(CBitmapView& view, int x, int y, const std::uint8_t* p, const RenderOptions& options) {
    const int a = p[3];
    int r = p[0], g = p[1], b = p[2];
    if (view.display_channel == 2) r = g = b = a;
    if (options.layer_tone) layer_tone_pixel(options, x, y, r, g, b, a);

    const int px = mirror_x(view, x), py = mirror_y(view, y);
    // The layer tone above works in data coordinates; the screen tone works in mirrored picture
    // coordinates plus the window origin, so both tones follow the same pixel when the window is
    // mirrored.
    if (options.screen_tone)
        screen_tone_pixel(options, px + options.origin_x, py + options.origin_y, r, g, b, a);
    if (view.checker_display == 1) {
        const int c = checker_value(px, py);
        r = checker_blend(c, r, a);
        g = checker_blend(c, g, a);
        b = checker_blend(c, b, a);
    }
    if (options.mask.mask_on == 1) mask_tint_pixel(options.mask, r, g, b, a);

    CDIB& dib = view.picture();
    const int scale = picture_scale(view);
    // In a cut-out window data pixel (2, 3) fills picture x 16..23 and y 24..31; block pixels past
    // the picture edge are skipped one by one.
    for (int by = py * scale; by < (py + 1) * scale; ++by)
        for (int bx = px * scale; bx < (px + 1) * scale; ++bx)
            if (bx >= 0 && by >= 0 && bx < dib.width() && by < dib.height()) dib.set_pixel(bx, by, r, g, b);
}

void render_layer_reference(CBitmapView& view, const RgbaBuffer& source, Rect rect,
                            const RenderOptions& options) {
    if (!view.document || !is_24bit_picture(view.picture())) return;
    const int x0 = std::max({rect.x0, 0}), y0 = std::max({rect.y0, 0});
    const int x1 = std::min({rect.x1, source.width, view.width});
    const int y1 = std::min({rect.y1, source.height, view.height});
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) render_pixel(view, source, x, y, options);
}

}  // namespace tav
