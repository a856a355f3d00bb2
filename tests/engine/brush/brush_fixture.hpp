/*
 * Collects every record a stroke call reads, builds a white window with an optional layer, and
 * turns each mouse or timer event into the matching stroke call on a StrokeContext made from those
 * records. pixel, set_pixel and snapshot then read or write the bytes of the fixture's layer in r,
 * g, b, a order, so a layer must be set first.
 */
#pragma once
#include <memory>
#include <vector>

#include "brush/stroke_context.hpp"
#include "brush/stroke_events.hpp"
#include "layers/pixel_access.hpp"

namespace tav::testing {

// One image window with the records a stroke needs. Window points equal image points.
struct BrushFixture {
    BrushState app;
    CBitmapDoc doc;
    CBitmapView view;
    CLayer2* layer = nullptr;
    StrokeState stroke;
    PenTablet tablet;
    ToolActivity tools;

    // A white picture; with_layer gives the window a zeroed layer as the first in the table.
    void make_window(int w, int h, bool with_layer) {
        doc.dib.create(w, h, Background::white, {});
        view.document = &doc;
        view.width = w;
        view.height = h;
        // The window takes the next layer id and advances the counter, so the layer made for the
        // window below carries the window's id.
        view.window_id = app.layer_table.next_layer_id++;
        if (with_layer) layer = add_layer(w, h, view.window_id, 0, 0);
    }

    // Does not set the layer field; the caller keeps the returned pointer if it wants the fixture
    // to read that layer.
    CLayer2* add_layer(int w, int h, int id, int ox, int oy) {
        LayerTable& t = app.layer_table;
        t.layers.push_back(std::make_unique<CLayer2>(w, h, id));
        // Entry 0 of order_ids is the count and ids start at entry 1: the first layer raises the
        // count to 1 and lands in order_ids[1].
        t.order_ids[0] += 1;
        t.order_ids[t.order_ids[0]] = id;
        CLayer2* l = t.layers.back().get();
        l->origin_x = ox;
        l->origin_y = oy;
        return l;
    }

    // A brush that paints single pixels at every step, the easiest to predict.
    void pixel_brush() {
        BrushSettings& b = app.brush;
        b.size = 1;
        b.stroke_mode = STROKE_EVERY_PIXEL;
        b.red = 200;
        b.green = 100;
        b.blue = 50;
        b.alpha_density = 255;
        b.density = 128;
        b.tip_shape = 2;
    }

    // Each event helper builds its own context from the fixture's current members, so a changed
    // layer pointer is seen by the next event.
    StrokeContext ctx() { return {app, view, layer, stroke, tablet, tools}; }

    void press(int x, int y) {
        auto c = ctx();
        // The event takes a pair of points; both are the same point here.
        begin_stroke(c, {{x, y}, {x, y}});
    }
    void move(int x, int y) {
        auto c = ctx();
        extend_stroke(c, {{x, y}, {x, y}});
    }
    void release(int x, int y) {
        auto c = ctx();
        end_stroke(c, {{x, y}, {x, y}});
    }
    void fire_timer() {
        auto c = ctx();
        on_view_timer(c);
    }
    void right_down(int x, int y) {
        auto c = ctx();
        right_button_down(c, {{x, y}, {x, y}});
    }
    void right_up(int x, int y) {
        auto c = ctx();
        right_button_up(c, {{x, y}, {x, y}});
    }
    void right_double(int x, int y) {
        auto c = ctx();
        right_double_click(c, {{x, y}, {x, y}});
    }

    // Needs layer to be set and (x, y) inside the layer.
    Rgba pixel(int x, int y) const {
        const std::uint8_t* p = layer->pixels.at(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    void set_pixel(int x, int y, Rgba c) {
        std::uint8_t* p = layer->pixels.at(x, y);
        p[0] = static_cast<std::uint8_t>(c.r);
        p[1] = static_cast<std::uint8_t>(c.g);
        p[2] = static_cast<std::uint8_t>(c.b);
        p[3] = static_cast<std::uint8_t>(c.a);
    }
    // Gives a copy of the layer's bytes to compare before and after a stroke.
    std::vector<std::uint8_t> snapshot() const { return layer->pixels.bytes; }
};

}  // namespace tav::testing
