/*
 * Cuts the middle of the select layer into a new layer half the active layer's size, and places it
 * centred over the active layer.
 */
#include "operations/pattern_cut.hpp"

namespace tav {

std::optional<LayerCut> pattern_cut(const LayerTable& table, Rgba outside) {
    // A full table leaves no slot for the new layer.
    if (table.count() == 0 || table.full()) return std::nullopt;
    const CLayer2* select = table.layer_at(table.find_layer(table.select_id));
    const CLayer2* active = table.layer_at(table.find_layer(table.active_id));
    if (!select || !active || select->pixels.empty()) return std::nullopt;
    const int w = active->pixels.width, h = active->pixels.height;
    // A side below 2 would halve to 0.
    if (w / 2 < 1 || h / 2 < 1) return std::nullopt;
    LayerCut cut;
    // An 800 x 600 active layer and a 400 x 400 select layer give a 400 x 300 cut from select
    // (100, 100), placed at the active origin + (200, 150).
    cut.pixels = cut_pixels(select->pixels, select->pixels.width / 4, select->pixels.height / 4, w / 2, h / 2,
                            outside);
    cut.origin = {active->origin_x + w / 4, active->origin_y + h / 4};
    return cut;
}

}  // namespace tav
