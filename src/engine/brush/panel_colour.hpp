#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "brush/palette.hpp"
#include "brush/panel_geometry.hpp"
#include "common/brush_settings.hpp"
#include "common/colour.hpp"
#include "common/rgba_buffer.hpp"

namespace tav {

// The main control panel's colour square: 64 x 64 packed colours, the bilinear blend of the four
// corner colours (top-left, top-right, bottom-left, bottom-right).
struct ColourSquare {
    static constexpr int side = 64;
    static constexpr int left = 30, top = 6;  // panel position
    std::array<std::uint32_t, side * side> pixels{};

    std::uint32_t at(int x, int y) const { return pixels[y * side + x]; }
};

// Each edge column runs over 64 steps in 8.8 fixed point, then each row between its edge colours
// the same way; the far corners are approached, never reached.
ColourSquare build_colour_square(const std::array<std::uint32_t, 4>& corners);

// The square as the panel shows it, opaque.
RgbaBuffer colour_square_face(const ColourSquare& square);

// The colour under panel point (x, y), if the point lies in the square.
std::optional<Rgb> colour_square_pick(const ColourSquare& square, int x, int y);

// Colour boxes: 0..3 the corners, 4..7 the memory boxes. Memory boxes 3 and 4 (6 and 7 here) are
// the colours of the custom pens "Pen" and "Cra".
inline constexpr int colour_box_count = 8;
inline constexpr int colour_box_side = 10;

// Panel position of box 0..7.
PanelPoint colour_box_position(int box);

// The box under panel point (x, y), if any.
std::optional<int> colour_box_at(int x, int y);

std::uint32_t colour_box_value(const Palette& palette, int box);
bool is_corner_box(int box);

// Left click: the current colour goes into the box.
void store_colour_box(Palette& palette, const BrushSettings& brush, int box);
// Right click: the box's colour becomes the current colour.
void take_colour_box(const Palette& palette, BrushSettings& brush, int box);

}  // namespace tav
