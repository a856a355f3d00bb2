#pragma once
#include <cstdint>
#include <vector>

#include "image/bitmap_view.hpp"
#include "layers/layer_table.hpp"

namespace tav {

// The client area of an image window as the screen shows it: width x height pixels, rows top to
// bottom, no padding, each pixel the 32-bit value 0xffRRGGBB (the app wraps it as a
// QImage::Format_RGB32 without converting).
struct ClientImage {
    static constexpr std::uint32_t band_grey = 0xff7f7f7fu;

    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    // Keeps the pixels when the size does not change.
    void resize(int w, int h);
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Produces the pixels of `area` (client coordinates, half-open, cut to the image) from the
// window picture: the picture placed by client_layout, 1:1, averaged down by reduce_factor or
// replicated by magnify_factor, grey around it. Any part computed alone equals the same part of a
// whole redraw.
void render_client(const CBitmapView& view, ClientImage& image, Rect area);

// The whole client area.
void render_client(const CBitmapView& view, ClientImage& image);

}  // namespace tav
