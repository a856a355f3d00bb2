#pragma once
#include <optional>

#include "layers/layer_table.hpp"
#include "operations/layer_cut.hpp"

namespace tav {

// "模様切り出し": the brush panel's pattern mode paints on a canvas twice the pattern's size, so
// the pattern is the middle. The new layer is (W / 2) x (H / 2) of the active layer's W x H; its
// pixel (x, y) is the select layer's (Ws / 4 + x, Hs / 4 + y) with the select layer's own size
// Ws x Hs, and it sits at the active layer's origin + (W / 4, H / 4). Pixels the select layer
// does not cover take `outside`. Refused with no layer, 8 layers, a select or active layer that
// cannot be found, or an active layer too small to halve.
std::optional<LayerCut> pattern_cut(const LayerTable& table, Rgba outside);

}  // namespace tav
