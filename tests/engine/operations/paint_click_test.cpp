/*
 * Checks the paint click, a fill started by clicking a window, across several layers. Scene builds
 * each layer from text rows together with a view whose window id is its place in the list plus
 * one, so the first layer is window 1, the base. plan_paint_click only decides whether a click may
 * run under the current settings and switches. paint_click also writes the pixels and returns the
 * target layer and the changed canvas rectangle. fill_window_layer is the menu fill, which is
 * checked separately for ignoring the panel's options.
 */
#include "operations/paint_click.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "fill_fixture.hpp"
#include "layers/layer_creation.hpp"

namespace tav {
namespace {

using fill_test::picture;
using fill_test::text;

// Layers with their windows; the first is the base layer at (0, 0).
struct Scene {
    // The layer table, the brush and the paint settings that every call in a test reads and
    // changes.
    OperationsState state;
    // Views are held by pointer, so the reference returned by add and the view pointer given to
    // the layer source stay valid when the vector grows.
    std::vector<std::unique_ptr<CBitmapView>> views;

    // Gives the window id count + 1, builds the layer at the given origin, copies the layer's
    // origin back into the view and makes the new layer the active one.
    CBitmapView& add(const std::vector<std::string>& rows, Point origin = {}) {
        auto view = std::make_unique<CBitmapView>();
        view->window_id = static_cast<int>(views.size()) + 1;
        const RgbaBuffer pixels = picture(rows);
        view->width = pixels.width;
        view->height = pixels.height;
        WindowLayerSource source{view.get(), view->window_id, "w", origin.x, origin.y};
        create_layer_from_window(state.layer_table, pixels, source);
        CLayer2* layer = state.layer_table.find_layer_record(view->window_id);
        // The origin is taken from the created layer record, not from the argument, so the view
        // matches whatever origin the layer creation settled on.
        view->origin_x = layer->origin_x;
        view->origin_y = layer->origin_y;
        state.layer_table.active_id = view->window_id;
        views.push_back(std::move(view));
        return *views.back();
    }
    RgbaBuffer& pixels(int id) { return state.layer_table.find_layer_record(id)->pixels; }
    // Pure red; alpha defaults to 255, a fully dense brush.
    void red_brush(int alpha = 255) {
        state.brush.red = 255, state.brush.green = 0, state.brush.blue = 0;
        state.brush.alpha_density = alpha;
    }
};

// In "F.F" the two F pixels share a colour but are not connected, so the same-colour mode must
// reach both from the click at (0,0).
TEST(PaintClick, AutoMaskOnPureRedFillsWith254AndCutsTheAreaOut) {
    Scene s;
    CBitmapView& view = s.add({"F.F", "..."});
    s.red_brush();
    s.state.paint.fill_mode = FillMode::same_colour;
    s.state.paint.auto_alpha_mask = TriState::on;
    s.state.layer_table.select_id = 1;  // the base window's auto mask works on the select layer
    ASSERT_TRUE(paint_click(s.state, view, {0, 0}));
    const RgbaBuffer& b = s.pixels(1);
    for (const Point p : {Point{0, 0}, Point{2, 0}}) {
        EXPECT_EQ(b.at(p.x, p.y)[0], 254);
        EXPECT_EQ(b.at(p.x, p.y)[3], 0);
    }
    EXPECT_EQ(text(b)[1], "...");  // the rest made opaque, its colour kept
    // The brush must come back unchanged after the auto mask fill.
    EXPECT_EQ(s.state.brush.red, 255);
    EXPECT_EQ(s.state.brush.alpha_density, 255);
}

// Each case sets switches on a fresh scene and checks only whether the click is allowed, without
// painting.
TEST(PaintClick, RefusesWhatTheSettingsAndSwitchesDoNotAllow) {
    struct Case {
        const char* name;
        void (*set_up)(Scene&);
        Point click;
        bool runs;
    };
    const Case cases[] = {
        {"a plain click", [](Scene&) {}, {1, 0}, true},
        {"outside the layer", [](Scene&) {}, {3, 0}, false},
        {"auto mask on a window showing alpha",
         [](Scene& s) {
             s.state.paint.auto_alpha_mask = TriState::on;
             s.views[0]->display_channel = 2;
         },
         {1, 0},
         false},
        {"auto mask while compositing refuses alpha",
         [](Scene& s) {
             s.state.paint.auto_alpha_mask = TriState::on;
             s.state.layer_table.composite_on = 1;
             s.state.layer_table.alpha_paint = 0;
         },
         {1, 0},
         false},
        {"from the select layer, not compositing",
         [](Scene& s) { s.state.paint.from_select = TriState::on; },
         {1, 0},
         false},
        {"from the select layer while the base is selected",
         [](Scene& s) {
             s.state.paint.from_select = TriState::on;
             s.state.layer_table.composite_on = 1;
             s.state.layer_table.select_id = 1;
         },
         {1, 0},
         false},
        {"from the select layer on the base window",
         [](Scene& s) {
             s.state.paint.from_select = TriState::on;
             s.state.layer_table.composite_on = 1;
             s.state.layer_table.select_id = 2;
         },
         {1, 0},
         true},
        {"compositing with RGB writes off",
         [](Scene& s) {
             s.state.layer_table.composite_on = 1;
             s.state.layer_table.rgb_paint = 0;
         },
         {1, 0},
         false},
        {"compositing with RGB writes off lets the auto mask run",
         [](Scene& s) {
             s.state.layer_table.composite_on = 1;
             s.state.layer_table.rgb_paint = 0;
             s.state.layer_table.select_id = 2;
             s.state.paint.auto_alpha_mask = TriState::on;
         },
         {1, 0},
         true},
        {"RGB + alpha while alpha writes are off",
         [](Scene& s) {
             s.state.layer_table.composite_on = 1;
             s.state.layer_table.alpha_paint = 0;
             s.state.paint.rgb_and_alpha = true;
         },
         {1, 0},
         false},
        {"the alpha plane while alpha writes are off",
         [](Scene& s) {
             s.state.layer_table.composite_on = 1;
             s.state.layer_table.alpha_paint = 0;
             s.views[0]->display_channel = 2;
         },
         {1, 0},
         false},
        {"select to active without a select layer",
         [](Scene& s) {
             s.state.layer_table.composite_on = 1;
             // Id 77 names no layer, so there is no select layer to read from.
             s.state.layer_table.select_id = 77;
             s.state.paint.composite_fill = CompositeFill::select_to_active;
         },
         {1, 0},
         false},
    };
    // Window (1, 0) lies in both layers; the second one starts there.
    for (const Case& c : cases) {
        // A fresh scene per case keeps one case's settings out of the next.
        Scene s;
        s.add({"...", "..."});
        // The second layer is 2x2 at (1,0); the base is 3 wide, so (3,0) lies outside it.
        s.add({"##", "##"}, {1, 0});
        s.red_brush();
        s.state.paint.fill_mode = FillMode::connected;
        c.set_up(s);
        // has_value() is true only when the planned click is allowed.
        EXPECT_EQ(plan_paint_click(s.state, *s.views[0], c.click).has_value(), c.runs) << c.name;
    }
}

// The base is 4x3 and the select layer is 3x2 at (1,1). The click at base (2,1) is select (1,0), a
// '.' connected to the '.' below it. The fill is tested in the select layer and written into the
// active base at the same canvas places, (2,1) and (2,2).
TEST(PaintClick, SelectToActiveTestsOneLayerAndWritesTheOtherAtTheSameCanvasPlace) {
    Scene s;
    CBitmapView& base = s.add({"....", "....", "...."});
    s.add({"#.#", "#.#"}, {1, 1});
    s.red_brush();
    s.state.layer_table.composite_on = 1;
    s.state.layer_table.select_id = 2;
    s.state.layer_table.active_id = 1;
    s.state.paint.fill_mode = FillMode::connected;
    // Set through choose_composite_fill, not the field, so the three-state boxes are coupled as
    // the settings tests expect.
    choose_composite_fill(s.state.paint, CompositeFill::select_to_active);
    // The click at window (2, 1) is the select layer's (1, 0).
    const auto result = paint_click(s.state, base, {2, 1});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->target, s.state.layer_table.find_layer_record(1));
    EXPECT_EQ(text(s.pixels(1)), (std::vector<std::string>{"....", "..F.", "..F."}));
    EXPECT_EQ(text(s.pixels(2)), (std::vector<std::string>{"#.#", "#.#"}));  // read only
    // Read as left, top, right, bottom: the select layer's whole canvas area, x 1 to 4 and y 1 to
    // 3, not just the two filled pixels.
    EXPECT_EQ(result->canvas_dirty, (Rect{1, 1, 4, 3}));
}

// The '.' and the 'o' differ, yet both change. The brush alpha of 9, RGB + alpha and the auto mask
// are all set, and none of them affects the result. The dirty rectangle covers the whole 2x1
// layer.
TEST(PaintClick, MenuFillIgnoresThePanelsOptions) {
    Scene s;
    CBitmapView& view = s.add({".o"});
    s.red_brush(9);
    s.state.paint.rgb_and_alpha = true;
    s.state.paint.auto_alpha_mask = TriState::on;
    const auto result = fill_window_layer(s.state, view);
    ASSERT_TRUE(result);
    EXPECT_EQ(text(s.pixels(1)), (std::vector<std::string>{"Ff"}));
    EXPECT_EQ(result->canvas_dirty, (Rect{0, 0, 2, 1}));
}

}  // namespace
}  // namespace tav
