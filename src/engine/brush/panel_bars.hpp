#pragma once

#include "common/brush_settings.hpp"
#include "common/colour.hpp"

namespace tav {

// The seven level bars of the main control panel, in panel pixels. Bars 1..3 are red, green and
// blue, 4 the alpha drawing density, 5 the density, 6 the paper density (with the texture
// strength) and 7 the brush size.
inline constexpr int bar_count = 7;
inline constexpr int bar_left = 10;
inline constexpr int bar_height = 8;

struct BarGeometry {
    int top = 0;
    int width = 0;
};

// Geometry of bar 1..7.
BarGeometry bar_geometry(int bar);

// The bar whose row holds y (strictly between its top and top + 8), or 0.
int bar_at_row(int y);

// Value 0..255 for a press at x on a bar; x is held to the long bars' span first, so a press far
// right of a bar still gives 255.
int bar_value_at(int bar, int x);

// What the bar stands for in the brush, 0..255 (the size bar shows size * 4).
int bar_shown_value(const BrushSettings& brush, int bar);

// Panel x of the white line that marks the bar's value.
int bar_marker_x(const BrushSettings& brush, int bar);

// Colour of the bar's ramp `offset` pixels from its left end.
Rgb bar_ramp_colour(int bar, int offset);

// A left press or drag at (x, y): sets the bar under it. Returns the bar set, or 0 when the point
// is on no bar (or right of the short size bar).
int press_bar(BrushSettings& brush, int x, int y);

}  // namespace tav
