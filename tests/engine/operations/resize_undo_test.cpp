/*
 * Checks resize undo across a layer table. take_out_resized_layer removes the old layer and
 * records its place. The new window's layer is then added, and place_resized_layer moves it into
 * the old place with the old layer's options. undo_resize brings the old layer back to its place
 * and gives it the window passed in. put_back_resized_layer restores the old layer when the new
 * window never arrives. Unknown ids and layers removed in the meantime must be refused.
 */
#include "operations/resize_undo.hpp"

#include <gtest/gtest.h>

#include "geometry_fixtures.hpp"

namespace tav {
namespace {

using testing::add_layer;
using testing::numbered;
using testing::stand_in_window;

// Skips slot 0 of order_ids and returns the next count() ids, the layers in stacking order.
std::vector<int> order_of(const LayerTable& table) {
    return {table.order_ids.begin() + 1, table.order_ids.begin() + 1 + table.count()};
}

struct ResizeUndoTest : ::testing::Test {
    LayerTable table;
    void SetUp() override {
        // Base 100 is 20x10 at the origin, 101 is 6x4 at (3,2) with density 99 so that carried
        // options can be seen, and 102 is 5x5 at (1,1) and is the select layer.
        add_layer(table, 100, numbered(20, 10));
        add_layer(table, 101, numbered(6, 4), 3, 2);
        add_layer(table, 102, numbered(5, 5), 1, 1);
        table.find_layer_record(101)->density = 99;
        table.select_id = 102;
    }
    // RESIZE of layer old_id: the new window's layer arrives between taking out and placing.
    ResizeUndo resize(int old_id, RgbaBuffer pixels, int new_id) {
        // The old layer is taken out before the new one is added, so a full table has room for the
        // new window's layer.
        ResizeUndo undo = take_out_resized_layer(table, old_id);
        EXPECT_EQ(add_layer(table, new_id, std::move(pixels), 7, 9), new_id);
        EXPECT_TRUE(place_resized_layer(table, undo, new_id));
        return undo;
    }
};

TEST_F(ResizeUndoTest, TheResizedLayerTakesTheOldPlaceAndComesBackOnUndo) {
    ResizeUndo undo = resize(101, numbered(12, 8), 103);
    EXPECT_EQ(order_of(table), (std::vector<int>{100, 103, 102}));
    // After the resize the select id is 103.
    EXPECT_EQ(table.select_id, 103);
    const CLayer2* resized = table.find_layer_record(103);
    EXPECT_EQ(resized->pixels.width, 12);
    EXPECT_EQ(resized->density, 99);  // the old layer's options stay
    // The new layer keeps the origin it was added with, 7, not the old 3.
    EXPECT_EQ(resized->origin_x, 7);

    // Undo is enabled only for the window of the layer that replaced the old one.
    EXPECT_TRUE(resize_undo_enabled(undo, 103));
    EXPECT_FALSE(resize_undo_enabled(undo, 100));
    ASSERT_TRUE(undo_resize(table, undo, stand_in_window()));
    EXPECT_EQ(order_of(table), (std::vector<int>{100, 101, 102}));
    const CLayer2* back = table.find_layer_record(101);
    EXPECT_EQ(back->pixels.bytes, numbered(6, 4).bytes);
    EXPECT_EQ(back->origin_x, 3);
    EXPECT_EQ(back->origin_y, 2);
    EXPECT_EQ(back->density, 99);
    EXPECT_EQ(back->file_name, "layer101");
    EXPECT_EQ(back->window, stand_in_window());
    EXPECT_FALSE(resize_undo_enabled(undo, 101));
    EXPECT_FALSE(undo_resize(table, undo, stand_in_window()));  // used up
}

TEST_F(ResizeUndoTest, ResizingTheBaseLayerSetsTheCanvasAndKeepsItAtZero) {
    // The new base is added at (7,9), yet it must sit first at (0,0), and the canvas takes its
    // 30x25 size; undo restores 20x10.
    ResizeUndo undo = resize(100, numbered(30, 25), 103);
    EXPECT_EQ(order_of(table), (std::vector<int>{103, 101, 102}));
    EXPECT_EQ(table.base_layer()->origin_x, 0);
    EXPECT_EQ(table.base_layer()->origin_y, 0);
    EXPECT_EQ(table.canvas_width, 30);
    EXPECT_EQ(table.canvas_height, 25);
    ASSERT_TRUE(undo_resize(table, undo, stand_in_window()));
    EXPECT_EQ(order_of(table), (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(table.canvas_width, 20);
    EXPECT_EQ(table.canvas_height, 10);
}

TEST_F(ResizeUndoTest, AFullTableMakesRoomForTheNewWindowsLayer) {
    // Five more layers make eight, which the table reports as full.
    for (int id = 103; id < 108; ++id) add_layer(table, id, numbered(3, 3));
    ASSERT_TRUE(table.full());
    ResizeUndo undo = take_out_resized_layer(table, 104);
    EXPECT_FALSE(table.full());
    // The new window could not be made after all: the old layer goes back to its place.
    put_back_resized_layer(table, undo, stand_in_window());
    EXPECT_EQ(order_of(table), (std::vector<int>{100, 101, 102, 103, 104, 105, 106, 107}));
    EXPECT_FALSE(undo.kept);
}

TEST_F(ResizeUndoTest, UnknownLayersAreRefused) {
    // An unknown id gives position 0, and placing or undoing with it must fail and leave the order
    // alone.
    ResizeUndo none = take_out_resized_layer(table, 555);
    EXPECT_EQ(none.position, 0);
    EXPECT_FALSE(place_resized_layer(table, none, 102));
    EXPECT_EQ(order_of(table), (std::vector<int>{100, 101, 102}));
    EXPECT_FALSE(undo_resize(table, none, stand_in_window()));
    ResizeUndo undo = take_out_resized_layer(table, 101);
    // Id 999 is not in the table, so the placing fails and the take-out is not marked kept.
    EXPECT_FALSE(place_resized_layer(table, undo, 999));
    EXPECT_FALSE(undo.kept);
    // The resized layer went away in the meantime: nothing to put back in its place.
    undo = resize(102, numbered(3, 3), 103);
    // With 103 removed there is nothing to put the old layer back in place of.
    remove_layer(table, table.find_layer(103));
    EXPECT_FALSE(undo_resize(table, undo, stand_in_window()));
}

}  // namespace
}  // namespace tav
