#include "operations/resize_undo.hpp"

#include <gtest/gtest.h>

#include "geometry_fixtures.hpp"

namespace tav {
namespace {

using testing::add_layer;
using testing::numbered;
using testing::stand_in_window;

std::vector<int> order_of(const LayerTable& table) {
    return {table.order_ids.begin() + 1, table.order_ids.begin() + 1 + table.count()};
}

WindowLayerSource new_window(int id) {
    return {stand_in_window(), id, "resized", 7, 9};
}

struct ResizeUndoTest : ::testing::Test {
    LayerTable table;
    void SetUp() override {
        add_layer(table, 100, numbered(20, 10));
        add_layer(table, 101, numbered(6, 4), 3, 2);
        add_layer(table, 102, numbered(5, 5), 1, 1);
        table.find_layer_record(101)->density = 99;
        table.select_id = 102;
    }
};

TEST_F(ResizeUndoTest, TheResizedLayerTakesTheOldPlaceAndComesBackOnUndo) {
    const auto undo = replace_with_resized(table, 101, numbered(12, 8), new_window(103));
    ASSERT_TRUE(undo);
    EXPECT_EQ(order_of(table), (std::vector<int>{100, 103, 102}));
    EXPECT_EQ(table.select_id, 103);
    const CLayer2* resized = table.find_layer_record(103);
    EXPECT_EQ(resized->pixels.width, 12);
    EXPECT_EQ(resized->density, 99);  // the old layer's options stay
    EXPECT_EQ(resized->origin_x, 7);

    ResizeUndo kept = *undo;
    EXPECT_TRUE(resize_undo_enabled(kept, 103));
    EXPECT_FALSE(resize_undo_enabled(kept, 100));
    ASSERT_TRUE(undo_resize(table, kept, stand_in_window()));
    EXPECT_EQ(order_of(table), (std::vector<int>{100, 101, 102}));
    const CLayer2* back = table.find_layer_record(101);
    EXPECT_EQ(back->pixels.bytes, numbered(6, 4).bytes);
    EXPECT_EQ(back->origin_x, 3);
    EXPECT_EQ(back->origin_y, 2);
    EXPECT_EQ(back->density, 99);
    EXPECT_EQ(back->file_name, "layer101");
    EXPECT_FALSE(resize_undo_enabled(kept, 101));
    EXPECT_FALSE(undo_resize(table, kept, stand_in_window()));  // used up
}

TEST_F(ResizeUndoTest, ResizingTheBaseLayerSetsTheCanvasAndKeepsItAtZero) {
    const auto undo = replace_with_resized(table, 100, numbered(30, 25), new_window(103));
    ASSERT_TRUE(undo);
    EXPECT_EQ(order_of(table), (std::vector<int>{103, 101, 102}));
    EXPECT_EQ(table.base_layer()->origin_x, 0);
    EXPECT_EQ(table.base_layer()->origin_y, 0);
    EXPECT_EQ(table.canvas_width, 30);
    EXPECT_EQ(table.canvas_height, 25);
    ResizeUndo kept = *undo;
    ASSERT_TRUE(undo_resize(table, kept, stand_in_window()));
    EXPECT_EQ(order_of(table), (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(table.canvas_width, 20);
    EXPECT_EQ(table.canvas_height, 10);
}

TEST_F(ResizeUndoTest, UnknownLayersAndTakenIdsAreRefused) {
    EXPECT_FALSE(replace_with_resized(table, 555, numbered(3, 3), new_window(103)));
    EXPECT_FALSE(replace_with_resized(table, 101, numbered(3, 3), new_window(102)));
    EXPECT_FALSE(replace_with_resized(table, 101, RgbaBuffer{}, new_window(103)));
    EXPECT_EQ(order_of(table), (std::vector<int>{100, 101, 102}));
    ResizeUndo nothing;
    EXPECT_FALSE(undo_resize(table, nothing, stand_in_window()));
    // The resized layer went away in the meantime: nothing to put back in its place.
    auto undo = replace_with_resized(table, 101, numbered(3, 3), new_window(103));
    ASSERT_TRUE(undo);
    remove_layer(table, table.find_layer(103));
    EXPECT_FALSE(undo_resize(table, *undo, stand_in_window()));
}

}  // namespace
}  // namespace tav
