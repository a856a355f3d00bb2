/*
 * Handles presses and drags on the main control panel's face and loads pen presets into the brush.
 * press_main_face tries its targets in a fixed order: bars, then the colour square, then the
 * colour boxes, then the stroke icon. It stops at the first target that takes the point and
 * reports in a MainFaceChange what the caller must redraw or rebuild. load_pen_preset copies a
 * preset's slot values into BrushSettings, holding each one to its range.
 */
#include "brush/panel_main_face.hpp"

#include <algorithm>

#include "brush/brush_list.hpp"
#include "brush/panel_bars.hpp"

namespace tav {

namespace {

constexpr int stroke_mode_count = STROKE_CURVE + 1;

// A solid line; dabs every 2, 4 and 6 pixels (the wider the spacing, the sparser); a curve.
constexpr std::array<std::array<std::uint16_t, 5>, stroke_mode_count> icons{{
    {0b0000000000000000, 0b1111111111111111, 0b1111111111111111, 0b1111111111111111, 0b0000000000000000},
    {0b0000000000000000, 0b1010101010101010, 0b1010101010101010, 0b1010101010101010, 0b0000000000000000},
    {0b0000000000000000, 0b1100110011001100, 0b1100110011001100, 0b1100110011001100, 0b0000000000000000},
    {0b0000000000000000, 0b1100001100001100, 0b1100001100001100, 0b1100001100001100, 0b0000000000000000},
    {0b1100000000001100, 0b0010000000010010, 0b0001000000100001, 0b0000100001000000, 0b0000011110000000},
}};

int held(int v, int lo, int hi) {
    return std::clamp(v, lo, hi);
}

}  // namespace

int raise_stroke_mode(int mode) {
    // Also resets a value outside 0..STROKE_CURVE to 0, so a stray mode re-enters the cycle.
    return mode >= STROKE_CURVE || mode < 0 ? 0 : mode + 1;
}

int lower_stroke_mode(int mode) {
    return mode <= 0 || mode > STROKE_CURVE ? STROKE_CURVE : mode - 1;
}

std::array<std::uint16_t, 5> stroke_mode_icon(int mode) {
    // An out-of-range mode shows the nearest icon instead of reading past the table.
    return icons[held(mode, 0, stroke_mode_count - 1)];
}

MainFaceChange press_main_face(BrushSettings& brush, Palette& palette, const ColourSquare& square, int x,
                               int y, PanelButton button, bool dragging) {
    MainFaceChange change;
    if (button == PanelButton::left) {
        // Bars come first. press_bar accepts any x on a long bar's row, so a left press there
        // never reaches the later tests; a right press skips bars entirely.
        change.bar = press_bar(brush, x, y);
        if (change.bar != 0) return change;
    }
    if (const auto picked = colour_square_pick(square, x, y)) {
        brush.set_current_colour(*picked);
        change.colour = true;
        return change;
    }
    // Only the square follows a drag, so holding the button over a box does not store or take it
    // again on every move.
    if (dragging) return change;
    if (const auto box = colour_box_at(x, y)) {
        if (button == PanelButton::left) {
            store_colour_box(palette, brush, *box);
            (is_corner_box(*box) ? change.corners : change.boxes) = true;
        } else {
            take_colour_box(palette, brush, *box);
            change.colour = true;
        }
        return change;
    }
    if (stroke_icon_rect.contains(x, y)) {
        brush.stroke_mode = button == PanelButton::left ? raise_stroke_mode(brush.stroke_mode)
                                                        : lower_stroke_mode(brush.stroke_mode);
        change.stroke_mode = true;
    }
    return change;
}

bool pen_preset_loadable(const CustomPen& pen) {
    // Mode slot 1 holds the preset's kind, the same value load_pen_preset passes to brush_kind.
    return kind_choosable(pen.slot_values[CustomPen::mode_slot(1)]);
}

bool load_pen_preset(const CustomPen& pen, BrushSettings& b) {
    if (!pen_preset_loadable(pen)) return false;
    const auto& v = pen.slot_values;
    b.set_current_colour(unpack_colour(pen.colour));
    b.alpha_density = held(v[CustomPen::alpha_slot], 0, 255);
    b.density = held(v[CustomPen::level_slot(1)], 0, 255);
    b.paper_density = held(v[CustomPen::level_slot(2)], 0, 255);
    b.texture_strength = held(v[CustomPen::level_slot(3)], 0, 255);
    // Held to 1..63, the range the size strip and the size bar can set.
    b.size = held(v[CustomPen::level_slot(4)], 1, 63);
    b.kind = brush_kind(v[CustomPen::mode_slot(1)]);
    b.list_index = held(v[CustomPen::mode_slot(2)], 0, brush_list_size - 1);
    b.stroke_mode = held(v[CustomPen::mode_slot(3)], 0, STROKE_CURVE);
    b.tip_shape = held(v[CustomPen::mode_slot(4)], 0, 5);
    return true;
}

}  // namespace tav
