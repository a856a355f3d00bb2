#pragma once

#include "common/brush_kinds.hpp"
#include "common/colour.hpp"

namespace tav {

enum StrokeMode : int {
    STROKE_EVERY_PIXEL = 0,
    STROKE_SPACING_8 = 1,
    STROKE_SPACING_6 = 2,
    STROKE_SPACING_2 = 3,
    STROKE_CURVE = 4,
};

// The current brush, shared by the panels and the stroke pipeline.
struct BrushSettings {
    int red = 0, green = 128, blue = 255;
    int alpha_density = 255;
    int density = 128;
    int paper_density = 128;
    int texture_strength = 128;
    int effective_density = 128;
    int size = 15;
    BrushKind kind = BrushKind::normal;
    int list_index = 0;
    int saved_index = 0;
    BrushKind previous_kind = BrushKind::normal;
    int previous_index = 0;
    int stroke_mode = STROKE_SPACING_8;
    int tip_shape = 2;

    Rgb current_colour() const { return {red, green, blue}; }
    // Bar 6, the purple bar, sets both paper levels together (the filter panel's strength too).
    void set_paper_levels(int value) { paper_density = texture_strength = value; }
    void set_current_colour(Rgb c) {
        red = c.red;
        green = c.green;
        blue = c.blue;
    }
};

}  // namespace tav
