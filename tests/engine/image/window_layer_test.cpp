/*
 * Checks how image windows and layers are tied together. A window opened for a layer that has none
 * takes that layer's id, origin and pixels without spending an id. A window with no layer becomes
 * a layer under a fresh id. Windows re-read their layer's position and origin after the table
 * changes. Window holds a doc and a view whose document points at that same doc, so each Window is
 * used where it is declared.
 */
#include "image/window_layer.hpp"

#include <gtest/gtest.h>

#include <utility>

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

    // select_layer_window_request asks for a window only when select_id names a layer that has
    // none; 0 gives nothing.
    table.select_id = 0;
    EXPECT_FALSE(select_layer_window_request(table));
    table.select_id = id;
    // The request carries the layer's id and origin and a 6 x 4 size, the size of the first
    // window.
    const std::optional<NewWindowRequest> asked = select_layer_window_request(table);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->source, WindowSource::existing_layer);
    EXPECT_EQ(asked->layer_id, id);
    EXPECT_EQ(asked->width, 6);
    EXPECT_EQ(asked->height, 4);
    EXPECT_EQ(asked->origin_x, 3);
    EXPECT_EQ(asked->origin_y, -2);

    Window shown;
    NewWindowRequest request = *asked;
    ASSERT_EQ(set_up_image_window(state, request, shown.view), WindowResult::created);
    // Drawing in it starts from the layer's origin.
    EXPECT_EQ(table.draw_offset_x, 3);
    EXPECT_EQ(table.draw_offset_y, -2);
    EXPECT_FALSE(select_layer_window_request(table));  // it has a window now
    EXPECT_EQ(shown.view.window_id, id);
    // layer_index 2 is the layer's place after the first window's layer. The undo buffer starts as
    // the layer's pixels, including the alpha 99 written above.
    EXPECT_EQ(shown.view.layer_index, 2);
    EXPECT_EQ(shown.view.origin_x, 3);
    EXPECT_EQ(shown.view.origin_y, -2);
    EXPECT_EQ(shown.view.file_name, "newdata1");
    EXPECT_EQ(shown.view.undo_buffer.bytes, layer.pixels.bytes);
    EXPECT_EQ(layer.window, &shown.view);
    EXPECT_TRUE(layer.has_window());
    EXPECT_EQ(table.next_layer_id, id + 1);  // no id is spent on it

    // A second window for the same layer, or one of the wrong size, is refused.
    Window again;
    // Refused while layer.window is set. With it cleared, a width of 5 is refused as well, where
    // the accepted request had 6.
    EXPECT_EQ(set_up_image_window(state, request, again.view), WindowResult::refused);
    layer.window = nullptr;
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
    // Emptying the table leaves the window without a layer.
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
    // The new layer's pixels keep the current colour's blue, 30, with alpha 0. The table's canvas
    // takes the window's width of 5 and is marked as waiting for a full canvas update.
    EXPECT_EQ(layer.pixels.at(4, 2)[2], 30);
    EXPECT_EQ(layer.pixels.at(4, 2)[3], 0);
    EXPECT_EQ(table.canvas_width, 5);
    EXPECT_TRUE(table.full_canvas_pending);
    EXPECT_EQ(make_window_a_layer(table, w.view), -1);  // already a layer
}

// After the table changed, a window takes its layer's position and origin again; a window whose
// layer is gone keeps the origin it had.
TEST(WindowLayer, WindowsFollowTheirLayers) {
    ImageState state;
    Window first, second;
    ASSERT_EQ(set_up_image_window(state, {WindowSource::new_data, 6, 4}, first.view), WindowResult::created);
    ASSERT_EQ(set_up_image_window(state, {WindowSource::new_data, 6, 4, 2, 1}, second.view),
              WindowResult::created);
    LayerTable& table = state.layer_table;
    CLayer2& layer = *table.find_layer_record(second.view.window_id);
    layer.origin_x = -7;
    layer.origin_y = 5;
    // Swapping both the order slots and the records moves the second window's layer to the first
    // place, which follow_window_layer then reports as index 1.
    std::swap(table.order_ids[1], table.order_ids[2]);
    std::swap(table.layers[0], table.layers[1]);
    follow_window_layer(table, second.view);
    EXPECT_EQ(second.view.layer_index, 1);
    EXPECT_EQ(second.view.origin_x, -7);
    EXPECT_EQ(second.view.origin_y, 5);

    clear_layers(table);
    // With no layers left, the index becomes 0 and the origin stays as it was.
    follow_window_layer(table, first.view);
    EXPECT_EQ(first.view.layer_index, 0);
    EXPECT_EQ(first.view.origin_x, 0);
}

}  // namespace
}  // namespace tav
