#pragma once
#include <optional>

#include "layers/layer_table.hpp"
#include "operations/layer_cut.hpp"

namespace tav {

// The square crops and the magnification their windows open with.
constexpr int crop_square_sides[] = {32, 64, 128};
constexpr int crop_window_magnification = 8;

// The side x side square of the select layer whose top-left is the canvas point `start` (the
// drafter range's start), for a new layer placed at `start`. Pixels beyond the select layer take
// `outside` (the drawing colour with its density as alpha). Refused with no layer, 8 layers, a
// select layer that cannot be found or a side that is not positive.
std::optional<LayerCut> crop_square(const LayerTable& table, Point start, int side, Rgba outside);

}  // namespace tav
