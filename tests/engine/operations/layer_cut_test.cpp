/*
 * Tests the cuts that take pixels from the select layer into a new block with a canvas origin.
 * pattern_cut sizes and places its cut from the active layer. crop_square cuts a square at a given
 * start and fills with the drawing colour wherever the select layer has no pixels. Both are
 * refused for an empty table, a full one, or a missing select layer.
 */
#include <gtest/gtest.h>

#include "geometry_fixtures.hpp"
#include "operations/crop_square.hpp"
#include "operations/pattern_cut.hpp"

namespace tav {
namespace {

using testing::add_layer;
using testing::numbered;
using testing::pixel;

constexpr Rgba drawing_colour{10, 20, 30, 77};
// The same colour packed in pixel()'s order, with red in the low byte, so it can be compared
// directly.
constexpr std::uint32_t drawing_pixel = 10 | 20 << 8 | 30 << 16 | 77u << 24;

TEST(PatternCut, TakesTheMiddleOfTheSelectLayerAtTheActiveLayersQuarter) {
    LayerTable table;
    add_layer(table, 100, numbered(40, 30));
    add_layer(table, 101, numbered(8, 6), 10, 20);
    add_layer(table, 102, numbered(12, 8), 1, 1);
    table.active_id = 101;
    table.select_id = 102;
    const auto cut = pattern_cut(table, drawing_colour);
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->pixels.width, 4);
    ASSERT_EQ(cut->pixels.height, 3);
    // The cut is half of the 8 x 6 active layer, 4 x 3, placed at its origin (10, 20) plus a
    // quarter of its size (2, 1).
    EXPECT_EQ(cut->origin, (Point{12, 21}));
    const RgbaBuffer select = numbered(12, 8);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(pixel(cut->pixels, x, y), pixel(select, 3 + x, 2 + y));
}

TEST(CropSquare, CutsTheSquareAtTheRangeStartAndFillsWhatTheLayerLacks) {
    LayerTable table;
    add_layer(table, 100, numbered(60, 60));
    add_layer(table, 101, numbered(40, 40), 5, 5);
    table.select_id = 101;
    for (const int side : crop_square_sides) {
        const auto cut = crop_square(table, {30, 30}, side, drawing_colour);
        ASSERT_TRUE(cut);
        EXPECT_EQ(cut->pixels.width, side);
        EXPECT_EQ(cut->pixels.height, side);
        EXPECT_EQ(cut->origin, (Point{30, 30}));
        // The start (30, 30) is (25, 25) inside the layer at (5, 5). The layer ends at local 39,
        // so cut indices 0 to 14 come from the layer and 15 onward use the drawing colour.
        EXPECT_EQ(pixel(cut->pixels, 0, 0), pixel(numbered(40, 40), 25, 25));
        EXPECT_EQ(pixel(cut->pixels, 14, 14), pixel(numbered(40, 40), 39, 39));
        EXPECT_EQ(pixel(cut->pixels, 15, 0), drawing_pixel);
        EXPECT_EQ(pixel(cut->pixels, side - 1, side - 1), drawing_pixel);
    }
    // Above and left of the layer as well.
    const auto before = crop_square(table, {0, 0}, 32, drawing_colour);
    ASSERT_TRUE(before);
    // Start (0, 0) is (-5, -5) in the layer, so the first five rows and columns use the drawing
    // colour and (5, 5) is layer pixel (0, 0).
    EXPECT_EQ(pixel(before->pixels, 4, 4), drawing_pixel);
    EXPECT_EQ(pixel(before->pixels, 5, 5), pixel(numbered(40, 40), 0, 0));
}

TEST(LayerCuts, AreRefusedWithoutLayersWithEightOrWithoutTheSelectLayer) {
    LayerTable empty;
    LayerTable full;
    // Filling the table up to LayerTable::max_layers makes it full.
    for (int k = 0; k < LayerTable::max_layers; ++k) add_layer(full, 100 + k, numbered(8, 8));
    full.select_id = full.active_id = 100;
    LayerTable lost;
    add_layer(lost, 100, numbered(8, 8));
    lost.active_id = 100;
    lost.select_id = 555;
    for (const LayerTable* table : {&empty, &full, &lost}) {
        EXPECT_FALSE(pattern_cut(*table, drawing_colour));
        EXPECT_FALSE(crop_square(*table, {0, 0}, 32, drawing_colour));
    }
    LayerTable tiny;
    add_layer(tiny, 100, numbered(1, 9));
    tiny.select_id = tiny.active_id = 100;
    EXPECT_FALSE(pattern_cut(tiny, drawing_colour));  // nothing left of a one-pixel half
}

}  // namespace
}  // namespace tav
