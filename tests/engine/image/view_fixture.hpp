#pragma once
#include <cstdint>
#include <random>

#include "common/rgba_buffer.hpp"
#include "image/bitmap_view.hpp"

namespace tav::testing {

// A window record with its document and a picture of the window's size (8 times it for a
// cut-out window).
struct TestWindow {
    CBitmapDoc doc;
    CBitmapView view;
    TestWindow(int width, int height, int cutout = 0) {
        view.document = &doc;
        view.width = width;
        view.height = height;
        view.cutout_window = cutout;
        const int scale = cutout ? 8 : 1;
        doc.dib.create(width * scale, height * scale, Background::black, {});
        view.undo_buffer = RgbaBuffer(width, height);
    }
};

inline RgbaBuffer random_rgba(int width, int height, unsigned seed) {
    RgbaBuffer buffer(width, height);
    std::mt19937 generator(seed);
    for (auto& b : buffer.bytes) b = static_cast<std::uint8_t>(generator());
    return buffer;
}

// A picture whose pixel (x, y) is (x, y, x + y) modulo 256, to tell pixels apart.
inline void fill_ramp(CDIB& dib) {
    for (int y = 0; y < dib.height(); ++y)
        for (int x = 0; x < dib.width(); ++x) dib.set_pixel(x, y, x & 255, y & 255, (x + y) & 255);
}

}  // namespace tav::testing
