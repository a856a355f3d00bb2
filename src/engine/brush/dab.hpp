#pragma once
#include <cstdint>

#include "layers/layer_table.hpp"
#include "layers/pixel_access.hpp"

namespace tav {

// One dab as the kind routines see it. Dab pixel (k, j) is image point (box.x0 + k, box.y0 + j)
// and has index j * size + k in the mask and the stamp buffer.
struct Dab {
    int x = 0, y = 0;  // centre
    int size = 1;
    int density = 0;
    Rect box;   // the whole dab, half-open
    Rect clip;  // the part of it inside the picture
    const std::int32_t* mask = nullptr;
    std::uint8_t* stamp = nullptr;          // R, G, B, A per dab pixel
    const std::uint8_t* capture = nullptr;  // picture under the dab; null when the window is a layer
    LayerTarget target;                     // the layer written, when the window is a layer
    int ox = 0, oy = 0;  // the window's layer offset: layer reads and writes take image + offset
};

// How a dab is painted: through the row passes where they apply, or pixel by pixel everywhere.
// The pixel-by-pixel routines are the rule; the row passes are checked against them.
enum class DabLoops { rows, per_pixel };

}  // namespace tav
