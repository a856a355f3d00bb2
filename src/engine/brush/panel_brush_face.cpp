/*
 * Hit tests and rectangles for the brush panel's face, in panel pixels: custom brush buttons three
 * to a row, the tip shape grid and the size strip, with each marker function the inverse of its
 * hit test.
 */
#include "brush/panel_brush_face.hpp"

#include <algorithm>

namespace tav {

namespace {

constexpr int button_left = 6, button_top = 6, button_width = 24, button_height = 18;
constexpr int button_pitch_x = 26, button_pitch_y = 20;

}  // namespace

PanelRect custom_button_rect(int slot) {
    if (slot < 0 || slot >= CustomBrushes::count) return {};
    // Slot 4 sits at column 1, row 1, which is (32, 26). The 2-pixel gaps left by a pitch of 26
    // against a width of 24 belong to no button.
    return {button_left + (slot % 3) * button_pitch_x, button_top + (slot / 3) * button_pitch_y, button_width,
            button_height};
}

std::optional<int> custom_button_at(int x, int y) {
    for (int slot = 0; slot < CustomBrushes::count; ++slot)
        if (custom_button_rect(slot).contains(x, y)) return slot;
    return std::nullopt;
}

std::optional<int> tip_cell_at(int x, int y) {
    if (!tip_grid_rect.contains(x, y)) return std::nullopt;
    // Point (35, 240) gives column 25 / 24 = 1 and row 30 / 24 = 1, which is tip shape 4.
    return (x - tip_grid_rect.x) / tip_cell_side + (y - tip_grid_rect.y) / tip_cell_side * 3;
}

PanelRect tip_cell_rect(int tip_shape) {
    const int s = std::clamp(tip_shape, 0, 5);
    return {tip_grid_rect.x + (s % 3) * tip_cell_side, tip_grid_rect.y + (s / 3) * tip_cell_side,
            tip_cell_side, tip_cell_side};
}

std::optional<int> size_strip_value(int x, int y) {
    if (!size_strip_rect.contains(x, y)) return std::nullopt;
    return x - 5;
}

int size_strip_marker_x(int size) {
    return std::clamp(size, 1, 63) + 5;
}

}  // namespace tav
