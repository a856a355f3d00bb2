#pragma once
#include <cstdint>

#include "brush/stamp.hpp"
#include "brush_fixture.hpp"

namespace tav::testing {

// A window whose layer is the base layer with compositing on, so that strokes write every
// channel; the paper leaves every strength as it is.
struct KindsFixture : BrushFixture {
    void make_composite_window(int w, int h) {
        make_window(w, h, true);
        LayerTable& t = app.layer_table;
        t.composite_on = 1;
        t.select_id = layer->layer_id;
        t.canvas_width = w;
        t.canvas_height = h;
        layer->window = &view;
        neutral_paper();
    }
    void neutral_paper() {
        app.brush.paper_density = 255;
        app.brush.texture_strength = 255;
    }
    void brush(BrushKind kind, int size, int density) {
        BrushSettings& b = app.brush;
        b.kind = kind;
        b.list_index = to_int(kind);
        b.size = size;
        b.density = b.effective_density = density;
        b.tip_shape = 2;
        b.stroke_mode = STROKE_EVERY_PIXEL;
    }
    void colour(Rgba c) {
        BrushSettings& b = app.brush;
        b.red = c.r, b.green = c.g, b.blue = c.b, b.alpha_density = c.a;
    }
    void stamp(int x, int y, int density) {
        stroke.stamp_density = density;
        auto c = ctx();
        stamp_at(c, x, y, density);
    }
    void fill(Rgba c) {
        for (int y = 0; y < layer->pixels.height; ++y)
            for (int x = 0; x < layer->pixels.width; ++x) set_pixel(x, y, c);
    }
    // The FIX picture: a copy of the layer as it is now.
    void fix() { view.undo_buffer = layer->pixels; }
    void set_fix_pixel(int x, int y, Rgba c) {
        std::uint8_t* p = view.undo_buffer.at(x, y);
        p[0] = static_cast<std::uint8_t>(c.r);
        p[1] = static_cast<std::uint8_t>(c.g);
        p[2] = static_cast<std::uint8_t>(c.b);
        p[3] = static_cast<std::uint8_t>(c.a);
    }
};

}  // namespace tav::testing
