/*
 * Implements the four alpha-plane operations as per-pixel lambdas run by one helper that walks the
 * layer's RGBA bytes and the view's undo_buffer side by side. The helper returns an empty result
 * unless layer_fits_undo accepts the pair, and reports the change through layer_changed once every
 * pixel is done. The two transfers copy RGB from the layer into undo_buffer, while invert and
 * reset edit the alpha of both buffers.
 */
#include "image/alpha_transfer.hpp"

namespace tav {

namespace {

// Runs f(layer pixel, undo pixel) over every pixel, then reports the layer change.
template <typename F>
WorkBufferResult for_each_pixel_pair(CBitmapView& view, CLayer2* layer, F f) {
    if (!layer_fits_undo(view, layer)) return {};
    std::uint8_t* l = layer->pixels.bytes.data();
    std::uint8_t* u = view.undo_buffer.bytes.data();
    // The undo pointer is indexed with the layer's byte count, so both buffers must be the same
    // length.
    for (std::size_t i = 0, n = layer->pixels.bytes.size(); i < n; i += 4) f(l + i, u + i);
    return layer_changed(view);
}

}  // namespace

WorkBufferResult rgb_to_alpha(CBitmapView& view, CLayer2* layer, const TransferOptions& options) {
    const bool none = !options.transfer_red && !options.transfer_green && !options.transfer_blue;
    // The dialog keeps one channel on; a caller that passes none gets all three.
    const int red = none || options.transfer_red, green = none || options.transfer_green,
              blue = none || options.transfer_blue;
    // Because `none` turns all three channels on, count is 1 to 3 and the division below never
    // divides by zero.
    const int count = red + green + blue;
    const bool invert = options.transfer_invert != 0;
    return for_each_pixel_pair(view, layer, [=](std::uint8_t* l, std::uint8_t* u) {
        u[0] = l[0];
        u[1] = l[1];
        u[2] = l[2];
        // The division truncates. With red and blue checked and a pixel of red 200, blue 100, v =
        // 300 / 2 = 150, or 105 when inverted.
        int v = (red * l[0] + green * l[1] + blue * l[2]) / count;
        if (invert) v = 255 - v;
        l[3] = u[3] = static_cast<std::uint8_t>(v);
    });
}

WorkBufferResult alpha_to_rgb(CBitmapView& view, CLayer2* layer, const TransferOptions& options) {
    const bool red = options.transfer_red, green = options.transfer_green, blue = options.transfer_blue;
    const bool invert = options.transfer_invert != 0;
    return for_each_pixel_pair(view, layer, [=](std::uint8_t* l, std::uint8_t* u) {
        // Unlike rgb_to_alpha, there is no fallback here: with no channel checked, only
        // undo_buffer's RGB changes.
        const std::uint8_t v = static_cast<std::uint8_t>(invert ? 255 - l[3] : l[3]);
        if (red) l[0] = v;
        if (green) l[1] = v;
        if (blue) l[2] = v;
        // The copy comes after the writes, so undo_buffer takes the new values; its alpha is left
        // as it was.
        u[0] = l[0];
        u[1] = l[1];
        u[2] = l[2];
    });
}

WorkBufferResult invert_alpha(CBitmapView& view, CLayer2* layer) {
    return for_each_pixel_pair(view, layer, [](std::uint8_t* l, std::uint8_t* u) {
        l[3] = static_cast<std::uint8_t>(255 - l[3]);
        // Each buffer inverts its own alpha, so if the two alphas differ they stay different.
        u[3] = static_cast<std::uint8_t>(255 - u[3]);
    });
}

WorkBufferResult reset_alpha(CBitmapView& view, CLayer2* layer) {
    return for_each_pixel_pair(view, layer, [](std::uint8_t* l, std::uint8_t* u) { l[3] = u[3] = 0; });
}

}  // namespace tav
