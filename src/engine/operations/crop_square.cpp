/*
 * Cuts a side-by-side square of the select layer's pixels, shifting the canvas point `start` into
 * the layer's own coordinates by subtracting its origin.
 */
#include "operations/crop_square.hpp"

namespace tav {

std::optional<LayerCut> crop_square(const LayerTable& table, Point start, int side, Rgba outside) {
    if (table.count() == 0 || table.full() || side <= 0) return std::nullopt;
    const CLayer2* select = table.layer_at(table.find_layer(table.select_id));
    if (!select) return std::nullopt;
    LayerCut cut;
    cut.pixels = cut_pixels(select->pixels, start.x - select->origin_x, start.y - select->origin_y, side,
                            side, outside);
    cut.origin = start;
    return cut;
}

}  // namespace tav
