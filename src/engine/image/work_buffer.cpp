/*
 * Carries out the fix, undo and change steps between a window's content and its undo_buffer. For a
 * window with a layer, the exchange runs on the layer's pixels and is limited to the bytes chosen
 * by options.transfer_channels. Without a layer it runs on the 24-bit picture's RGB. Each step
 * resets transfer_channels to 0 after reading it and does nothing when sizes do not match. The
 * result tells the caller whether the layer area, the picture or nothing needs refreshing.
 */
#include "image/work_buffer.hpp"

#include <cstring>

#include "image/picture_format.hpp"
#include "image/window_setup.hpp"

namespace tav {

namespace {

// The chosen bytes of one RGBA pixel as a 32-bit mask in memory order.
std::uint32_t chosen_bytes(int transfer_channels) {
    // transfer_channels 0 or 3 picks all four bytes, 1 picks red, green and blue, and 2 picks
    // alpha. Any other value picks none.
    const bool rgb = transfer_channels == 0 || transfer_channels == 1 || transfer_channels == 3;
    const bool alpha = transfer_channels == 0 || transfer_channels == 2 || transfer_channels == 3;
    const std::uint8_t c = rgb ? 0xff : 0, a = alpha ? 0xff : 0;
    const std::uint8_t bytes[4] = {c, c, c, a};
    std::uint32_t mask;
    // Building the mask through memcpy keeps alpha in the fourth byte on any byte order; for
    // example, 2 gives the bytes 00 00 00 ff.
    std::memcpy(&mask, bytes, 4);
    return mask;
}

void copy_chosen(const RgbaBuffer& from, RgbaBuffer& to, std::uint32_t mask) {
    const std::uint8_t* s = from.bytes.data();
    std::uint8_t* d = to.bytes.data();
    for (std::size_t i = 0, n = to.bytes.size(); i < n; i += 4) {
        std::uint32_t a, b;
        std::memcpy(&a, s + i, 4);
        std::memcpy(&b, d + i, 4);
        // Chosen bytes come from the source and the rest stay. The loop runs over to's size, so
        // callers check that both sizes match first.
        b = (b & ~mask) | (a & mask);
        std::memcpy(d + i, &b, 4);
    }
}

void swap_chosen(RgbaBuffer& one, RgbaBuffer& other, std::uint32_t mask) {
    std::uint8_t* p = one.bytes.data();
    std::uint8_t* q = other.bytes.data();
    for (std::size_t i = 0, n = one.bytes.size(); i < n; i += 4) {
        std::uint32_t a, b;
        std::memcpy(&a, p + i, 4);
        std::memcpy(&b, q + i, 4);
        // Each pixel trades only its chosen bytes; unchosen bytes stay in their own buffer.
        const std::uint32_t a2 = (a & ~mask) | (b & mask), b2 = (b & ~mask) | (a & mask);
        std::memcpy(p + i, &a2, 4);
        std::memcpy(q + i, &b2, 4);
    }
}

// Picture RGB and undo_buffer RGB trade places; the undo alpha stays.
void swap_picture_and_undo_rgb(CBitmapView& view) {
    CDIB& dib = view.picture();
    for (int y = 0; y < view.height; ++y) {
        std::uint8_t* p = dib.row(y);
        std::uint8_t* u = view.undo_buffer.at(0, y);
        for (int x = 0; x < view.width; ++x, p += 3, u += 4) {
            // The picture stores blue, green, red in 3-byte pixels while undo_buffer holds red,
            // green, blue, alpha, so the bytes are crossed over.
            const std::uint8_t b = p[0], g = p[1], r = p[2];
            p[0] = u[2];
            p[1] = u[1];
            p[2] = u[0];
            u[0] = r;
            u[1] = g;
            u[2] = b;
        }
    }
}

bool picture_fits_undo(const CBitmapView& view) {
    // The picture path needs a 24-bit picture at least as large as the window and a non-empty
    // undo_buffer of the window's exact size.
    return view.document && is_24bit_picture(view.picture()) && view.picture().width() >= view.width &&
           view.picture().height() >= view.height && view.undo_buffer.width == view.width &&
           view.undo_buffer.height == view.height && !view.undo_buffer.empty();
}

}  // namespace

bool layer_fits_undo(const CBitmapView& view, const CLayer2* layer) {
    return layer && layer->pixels.width == view.undo_buffer.width &&
           layer->pixels.height == view.undo_buffer.height &&
           layer->pixels.bytes.size() == view.undo_buffer.bytes.size();
}

WorkBufferResult layer_changed(const CBitmapView& view) {
    // This is the layer area in canvas coordinates; for example, origin (10, 20) with a 100 x 50
    // window gives (10, 20) to (110, 70).
    return {WorkBufferRefresh::layer,
            {view.origin_x, view.origin_y, view.origin_x + view.width, view.origin_y + view.height}};
}

WorkBufferResult fix_work_buffer(CBitmapView& view, CLayer2* layer, TransferOptions& options) {
    const std::uint32_t mask = chosen_bytes(options.transfer_channels);
    // The value is reset after reading, so the next step uses 0 (all channels) unless it is set
    // again.
    options.transfer_channels = 0;
    if (layer) {
        if (layer_fits_undo(view, layer)) copy_chosen(layer->pixels, view.undo_buffer, mask);
    } else if (picture_fits_undo(view)) {
        copy_picture_to_undo(view, nullptr);
    }
    return {};
}

WorkBufferResult undo_work_buffer(CBitmapView& view, CLayer2* layer, TransferOptions& options) {
    const std::uint32_t mask = chosen_bytes(options.transfer_channels);
    options.transfer_channels = 0;
    if (layer) {
        if (!layer_fits_undo(view, layer)) return {};
        copy_chosen(view.undo_buffer, layer->pixels, mask);
        return layer_changed(view);
    }
    if (!picture_fits_undo(view)) return {};
    copy_undo_to_picture(view);
    // A picture change carries an empty rect; the caller refreshes the picture as a whole.
    return {WorkBufferRefresh::picture, {}};
}

WorkBufferResult change_work_buffer(CBitmapView& view, CLayer2* layer, TransferOptions& options) {
    const std::uint32_t mask = chosen_bytes(options.transfer_channels);
    options.transfer_channels = 0;
    if (layer) {
        if (!layer_fits_undo(view, layer)) return {};
        // Trading in place gives what the scratch-buffer round trip gives, without the buffer.
        swap_chosen(layer->pixels, view.undo_buffer, mask);
        return layer_changed(view);
    }
    if (!picture_fits_undo(view)) return {};
    // The picture path always trades RGB only, whatever channels were chosen.
    swap_picture_and_undo_rgb(view);
    return {WorkBufferRefresh::picture, {}};
}

}  // namespace tav
