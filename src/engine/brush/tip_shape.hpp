#pragma once
#include <algorithm>
#include <cstdint>
#include <span>

namespace tav {

// Tip shapes: 0 soft, 1 harder, 2 hard, 3 ring, 4 and 5 the scaled tip pictures.
inline int shape_mask_value(int v, int tip_shape, std::span<const std::uint8_t> scaled_tip = {},
                            int index = 0) {
    switch (tip_shape) {
        case 0:
            return v;
        case 1:
            return std::min(2 * v, 255);
        case 2:
            return v > 0 ? 255 : 0;
        case 3:
            return v <= 126 ? 2 * v : std::max(128, std::min(255, 510 - 2 * v));
        default:
            // Without a loaded tip picture these shapes paint nothing.
            return index >= 0 && static_cast<std::size_t>(index) < scaled_tip.size() ? scaled_tip[index] : 0;
    }
}

}  // namespace tav
