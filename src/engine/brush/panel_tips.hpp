#pragma once
#include <cstdint>
#include <vector>

#include "brush/brush_scratch.hpp"
#include "common/brush_settings.hpp"
#include "common/data_files.hpp"

namespace tav {

// The radial tip of a diameter: 255 - 255 * d2 / r2 inside the disc of radius r = diameter / 2
// (d2 the squared distance of the cell from the centre), 0 outside.
int radial_tip_value(int diameter, int row, int col);

// Rebuilds what follows the brush size and tip shape: the radial preview tip (size x size values,
// row-major, at the start of `tip_preview`) and, for tip shapes 4 and 5, the tip picture scaled
// to size x size into `scaled_tip`. Called after every size or tip shape change.
void rebuild_brush_tips(BrushScratch& scratch, const BrushSettings& brush, const DataTables& data);

// Picture of a tip shape for the brush panel's grid: side x side grey values.
std::vector<std::uint8_t> tip_shape_swatch(int tip_shape, const DataTables& data, int side);

// Main control panel's brush preview: whether pixel (x, y) of the 32 x 32 preview lies in the
// white disc of diameter min(size, 32) centred in it.
inline constexpr int brush_preview_side = 32;
bool brush_preview_lit(int size, int x, int y);

}  // namespace tav
