#pragma once
#include <optional>

#include "common/point.hpp"
#include "common/rgba_buffer.hpp"
#include "layers/pixel_access.hpp"

namespace tav {

// A part cut out of a layer for a new window and layer: its pixels and its place on the canvas.
struct LayerCut {
    RgbaBuffer pixels;
    Point origin;
};

// Copies w x h pixels of the source starting at source pixel (x0, y0) into a new buffer;
// pixels the source does not cover take `outside`.
RgbaBuffer cut_pixels(const RgbaBuffer& source, int x0, int y0, int w, int h, Rgba outside);

}  // namespace tav
