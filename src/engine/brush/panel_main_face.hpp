#pragma once
#include <array>
#include <cstdint>

#include "brush/palette.hpp"
#include "brush/panel_colour.hpp"
#include "brush/panel_geometry.hpp"
#include "common/brush_settings.hpp"

namespace tav {

// The drawn face of the main control panel, in panel pixels (its origin lies 24 pixels below the
// panel's client top).
inline constexpr int main_face_width = 120;
inline constexpr int main_face_height = 226;
inline constexpr int main_face_top = 24;

inline constexpr PanelRect brush_preview_rect{10, 163, 32, 32};
inline constexpr PanelRect stroke_icon_rect{10, 212, 32, 10};
// The current colour and its alpha drawing density as grey.
inline constexpr PanelRect current_colour_rect{50, 163, 28, 28};
inline constexpr PanelRect current_alpha_rect{84, 163, 28, 28};

// Stroke mode steps of the icon: up from 4 and down from 0 wrap around.
int raise_stroke_mode(int mode);
int lower_stroke_mode(int mode);

// The 16 x 5 one-bit picture of a stroke mode, drawn doubled; bit 15 of a row is its left pixel.
std::array<std::uint16_t, 5> stroke_mode_icon(int mode);

// What a press or drag on the face changed, so the panel redraws and tells the others.
struct MainFaceChange {
    int bar = 0;           // bar 1..7 was set
    bool colour = false;   // red, green, blue changed
    bool corners = false;  // a corner colour changed: the square must be rebuilt
    bool boxes = false;    // a memory box changed
    bool stroke_mode = false;
    bool any() const { return bar != 0 || colour || corners || boxes || stroke_mode; }
};

// A press (dragging = false) or a move with the button held (dragging = true) at panel point
// (x, y). Bars follow the left button, the square either button, press or drag; colour boxes and
// the stroke mode icon take presses only.
MainFaceChange press_main_face(BrushSettings& brush, Palette& palette, const ColourSquare& square, int x,
                               int y, PanelButton button, bool dragging);

// The custom pens "Pen" and "Cra": whether the preset's kind can be chosen, and loading it.
bool pen_preset_loadable(const CustomPen& pen);
// Loads colour, alpha, density, paper density, texture strength, size, kind, list index, stroke
// mode and tip shape; returns false, changing nothing, when the preset cannot be loaded.
bool load_pen_preset(const CustomPen& pen, BrushSettings& brush);

}  // namespace tav
