#include "image/window_layer.hpp"

#include <gtest/gtest.h>

#include "image/window_setup.hpp"
#include "layers/layer_creation.hpp"

namespace tav {
namespace {

struct Window {
    CBitmapDoc doc;
    CBitmapView view;
    Window() { view.document = &doc; }
};

TEST(WindowLayer, AWindowForAWindowlessLayerShowsItAndTakesItsId) {
    ImageState state;
    Window base;
    ASSERT_EQ(set_up_image_window(state, {WindowSource::new_data, 6, 4}, base.view), WindowResult::created);
    LayerTable& table = state.layer_table;
    const int id = create_layer(table, {9, 8, 7});
    CLayer2& layer = *table.find_layer_record(id);
    layer.origin_x = 3;
    layer.origin_y = -2;
    layer.pixels.at(1, 2)[3] = 99;

    Window shown;
    NewWindowRequest request{WindowSource::existing_layer, 6, 4};
    request.layer_id = id;
    ASSERT_EQ(set_up_image_window(state, request, shown.view), WindowResult::created);
    EXPECT_EQ(shown.view.window_id, id);
    EXPECT_EQ(shown.view.layer_index, 2);
    EXPECT_EQ(shown.view.origin_x, 3);
    EXPECT_EQ(shown.view.origin_y, -2);
    EXPECT_EQ(shown.view.file_name, "newdata1");
    EXPECT_EQ(shown.view.undo_buffer.bytes, layer.pixels.bytes);
    EXPECT_EQ(layer.window, &shown.view);
    EXPECT_EQ(layer.has_window, 1);
    EXPECT_EQ(table.next_layer_id, id + 1);  // no id is spent on it

    // A second window for the same layer, or one of the wrong size, is refused.
    Window again;
    EXPECT_EQ(set_up_image_window(state, request, again.view), WindowResult::refused);
    layer.has_window = 0;
    request.width = 5;
    EXPECT_EQ(set_up_image_window(state, request, again.view), WindowResult::refused);
}

TEST(WindowLayer, AWindowWithoutALayerBecomesOneUnderANewId) {
    ImageState state;
    Window w;
    state.new_image.background_kind = Background::current_colour;
    state.brush.set_current_colour({10, 20, 30});
    ASSERT_EQ(set_up_image_window(state, {WindowSource::new_data, 5, 3, 4, 4}, w.view),
              WindowResult::created);
    LayerTable& table = state.layer_table;
    clear_layers(table);
    const int old_id = w.view.window_id;

    const int id = make_window_a_layer(table, w.view);
    ASSERT_GE(id, 0);
    EXPECT_NE(id, old_id);
    EXPECT_EQ(w.view.window_id, id);
    EXPECT_EQ(table.select_id, id);
    EXPECT_EQ(w.view.layer_index, 1);
    const CLayer2& layer = *table.layer_at(1);
    EXPECT_EQ(layer.mask_mode, to_int(MaskMode::none));  // first layer of an empty table
    EXPECT_EQ(layer.origin_x, 0);
    EXPECT_EQ(w.view.origin_x, 0);
    EXPECT_EQ(layer.pixels.at(4, 2)[2], 30);
    EXPECT_EQ(layer.pixels.at(4, 2)[3], 0);
    EXPECT_EQ(table.canvas_width, 5);
    EXPECT_TRUE(table.full_canvas_pending);
    EXPECT_EQ(make_window_a_layer(table, w.view), -1);  // already a layer
}

}  // namespace
}  // namespace tav
