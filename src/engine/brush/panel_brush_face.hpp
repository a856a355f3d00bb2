#pragma once
#include <optional>

#include "brush/custom_brushes.hpp"
#include "brush/panel_geometry.hpp"
#include "common/brush_settings.hpp"

namespace tav {

// The drawn face of the brush panel, in panel pixels: the nine custom brush buttons in a 3 x 3
// block at the top left, the size strip and the tip shape grid below them.
inline constexpr int brush_face_width = 88;
inline constexpr int brush_face_height = 262;
inline constexpr PanelRect size_strip_rect{6, 172, 63, 27};  // x 6..68, y 172..198
inline constexpr PanelRect tip_grid_rect{10, 210, 72, 48};   // 3 x 2 cells of 24
inline constexpr int tip_cell_side = 24;

PanelRect custom_button_rect(int slot);
std::optional<int> custom_button_at(int x, int y);

// Tip shape cell under (x, y): column + row * 3.
std::optional<int> tip_cell_at(int x, int y);
PanelRect tip_cell_rect(int tip_shape);

// Size picked on the size strip: x - 5, so its ends give 1 and 63.
std::optional<int> size_strip_value(int x, int y);
// Panel x of the size strip's mark for a size.
int size_strip_marker_x(int size);

}  // namespace tav
