#include "operations/window_turn.hpp"

#include <gtest/gtest.h>

#include "geometry_fixtures.hpp"

namespace tav {
namespace {

using testing::add_layer;
using testing::numbered;

struct WindowTurnTest : ::testing::Test {
    LayerTable table;
    CBitmapDoc document;
    CBitmapView view;
    void SetUp() override {
        add_layer(table, 100, numbered(8, 8));
        add_layer(table, 101, numbered(5, 3), 2, 1);
        view.document = &document;
        view.window_id = 101;
        view.width = 5;
        view.height = 3;
        ASSERT_TRUE(document.dib.create(5, 3, Background::white, {}));
        // The work buffer holds the state before an unfixed stroke.
        view.undo_buffer = numbered(5, 3);
        view.undo_buffer.bytes[0] = 77;
    }
};

TEST_F(WindowTurnTest, LayerWorkBufferAndPictureTakeTheTurnedSize) {
    ASSERT_TRUE(turn_window_layer(table, view, QuarterTurn::right));
    const CLayer2* layer = table.find_layer_record(101);
    EXPECT_EQ(layer->pixels.bytes, turned_quarter_reference(numbered(5, 3), QuarterTurn::right).bytes);
    EXPECT_EQ(view.width, 3);
    EXPECT_EQ(view.height, 5);
    EXPECT_EQ(document.dib.width(), 3);
    EXPECT_EQ(document.dib.height(), 5);
    // The unfixed change is still there to take back: the work buffer turned along.
    EXPECT_EQ(view.undo_buffer.width, 3);
    EXPECT_EQ(view.undo_buffer.at(2, 0)[0], 77);
    EXPECT_EQ(table.canvas_width, 8);  // not the base layer: the canvas stays
}

TEST_F(WindowTurnTest, TheBaseLayerTurnsTheCanvas) {
    view.window_id = 100;
    view.undo_buffer = numbered(2, 2);  // a work buffer of another size starts again from the layer
    view.width = 8;
    view.height = 6;
    ASSERT_TRUE(document.dib.create(8, 6, Background::white, {}));
    table.find_layer_record(100)->pixels = numbered(8, 6);
    ASSERT_TRUE(turn_window_layer(table, view, QuarterTurn::left));
    EXPECT_EQ(table.canvas_width, 6);
    EXPECT_EQ(table.canvas_height, 8);
    EXPECT_EQ(document.dib.width(), 6);
    EXPECT_EQ(view.undo_buffer.bytes, table.find_layer_record(100)->pixels.bytes);
}

TEST_F(WindowTurnTest, AWindowWithoutALayerIsRefused) {
    view.window_id = 555;
    EXPECT_FALSE(turn_window_layer(table, view, QuarterTurn::right));
    EXPECT_EQ(view.width, 5);
    EXPECT_EQ(document.dib.width(), 5);
}

}  // namespace
}  // namespace tav
