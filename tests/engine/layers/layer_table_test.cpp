/*
 * Exercises the layer table: canvas setup and thumbnail steps, the base mask switch, dirty
 * rectangles, and creating, inserting, deleting, exchanging and moving layers. Each test builds a
 * table with table_of or the fixture helpers and runs one operation. expect_order then checks that
 * the order array and the stored records agree on the same ids. Several cases check that a newly
 * promoted base is moved to origin 0, 0 and gives the canvas its size. Others check that a refused
 * operation leaves the table as it was.
 */
#include <gtest/gtest.h>

#include "layer_fixtures.hpp"
#include "layers/canvas.hpp"
#include "layers/layer_operations.hpp"

namespace tav {

using testing::add_window_layer;
using testing::filled;
using testing::order_of;
using testing::records_of;
using Ids = std::vector<int>;

namespace {

// Opaque layers 100, 101, ... of the given sizes and grey levels 10, 20, ...; all but the first
// at (2, 1); compositing on.
LayerTable table_of(std::initializer_list<std::pair<int, int>> sizes, bool base_window = true) {
    LayerTable t;
    for (auto [w, h] : sizes) {
        // The grey level is read before the layer is added, so the first layer gets 10 and the
        // second 20. The composite checks below tell layers apart by these values.
        const auto grey = static_cast<std::uint8_t>(10 * (t.count() + 1));
        // Only the first layer can be windowless, since the flag is true once count() is above 0.
        // A windowless base is what lets the delete tests remove the base.
        add_window_layer(t, filled(w, h, grey, grey, grey, 255), 2, 1, std::nullopt,
                         base_window || t.count() > 0);
    }
    // Set on the field directly; the set_composite_on test switches it back to 0 itself to watch
    // the switch.
    t.composite_on = 1;
    return t;
}

void expect_order(const LayerTable& t, const Ids& ids) {
    EXPECT_EQ(order_of(t), ids);
    EXPECT_EQ(records_of(t), ids);
    // Order slots count from 1, as layer_at(2) is the second layer. Every slot after the last id,
    // up to slot 8, must hold no_layer; with three ids that is slots 4 to 8.
    for (std::size_t k = ids.size() + 1; k <= 8; ++k) EXPECT_EQ(t.order_ids[k], LayerTable::no_layer);
}

}  // namespace

// Both axes get one step, taken from the longer side. 400 x 300 and 300 x 400 both give 10, 121 x
// 5 gives 3, and both 100 x 60 and 40 x 40 give 2.
TEST(Canvas, ThumbnailStepFollowsTheLongerSide) {
    const struct {
        int w, h, step;
    } cases[] = {{100, 60, 2}, {400, 300, 10}, {300, 400, 10}, {40, 40, 2}, {121, 5, 3}};
    for (auto c : cases) {
        LayerTable t;
        set_canvas(t, c.w, c.h, false);
        EXPECT_EQ(t.thumb_step_x, c.step) << c.w << "x" << c.h;
        EXPECT_EQ(t.thumb_step_y, c.step);
        EXPECT_EQ(t.canvas_ready, 1);
        // The composite buffer waits for compositing, then takes the canvas size.
        EXPECT_TRUE(t.composite.empty());
        // The buffer takes 4 bytes per canvas pixel, so 100 x 60 gives 24000 bytes.
        ASSERT_TRUE(ensure_composite_buffer(t));
        EXPECT_EQ(t.composite.bytes.size(), static_cast<std::size_t>(c.w) * c.h * 4);
    }
}

TEST(Canvas, BaseMaskFollowsTheModeOrTheBaseLayer) {
    LayerTable t = table_of({{4, 4}});
    // Modes 0, 1 and 2 are used as given (off, on, on and inverted), whatever the base layer's
    // mask_mode. Mode -1 defers to the base layer's mask_mode, read with the same meaning.
    const struct {
        int mode, base_mode, on, inverted;
    } cases[] = {{0, 1, 0, 0}, {1, 0, 1, 0}, {2, 0, 1, 1}, {-1, 0, 0, 0}, {-1, 1, 1, 0}, {-1, 2, 1, 1}};
    for (auto c : cases) {
        // The same table is reused, so each case overwrites the base layer's mask_mode before the
        // call.
        t.base_layer()->mask_mode = c.base_mode;
        update_base_mask(t, c.mode);
        EXPECT_EQ(t.base_mask_on, c.on) << c.mode << " " << c.base_mode;
        EXPECT_EQ(t.base_mask_inverted, c.inverted) << c.mode << " " << c.base_mode;
    }
}

TEST(Canvas, DirtyRectanglesJoinUntilComposited) {
    LayerTable t = table_of({{20, 20}});
    t.dirty = false;
    mark_dirty(t, 5, 5, 8, 8);
    mark_dirty(t, 2, 6, 6, 12);
    // The two marks join into their bounding box: left min(5, 2) = 2, top min(5, 6) = 5, right
    // max(8, 6) = 8, bottom max(8, 12) = 12.
    EXPECT_EQ(t.dirty_rect, (Rect{2, 5, 8, 12}));
    mark_dirty_all(t);
    EXPECT_TRUE(t.full_canvas_pending);
    // Marking everything replaces the joined box with the whole 20 x 20 canvas.
    EXPECT_EQ(t.dirty_rect, (Rect{0, 0, 20, 20}));
}

TEST(LayerCreation, FromWindowsFirstSetsTheCanvasAndLaterOnesGetTheMask) {
    LayerTable t;
    CBitmapView* window = reinterpret_cast<CBitmapView*>(0x1000);  // only stored, never followed
    // The first layer becomes the base. Its requested position 5, 5 is dropped and origin_x stays
    // 0. The canvas takes its 30 x 20 size, and its mask is none, so the base mask stays off. The
    // trailing spaces in the name are not part of the display name.
    ASSERT_EQ(create_layer_from_window(t, filled(30, 20, 9, 9, 9, 9), {window, 7, "a.png      ", 5, 5}), 7);
    const CLayer2& base = *t.base_layer();
    EXPECT_EQ(base.mask_mode, to_int(MaskMode::none));
    EXPECT_EQ(base.origin_x, 0);
    EXPECT_EQ(base.window, window);
    EXPECT_TRUE(base.has_window());
    EXPECT_EQ(layer_display_name(base), "a.png");
    EXPECT_EQ(t.canvas_width, 30);
    EXPECT_EQ(t.canvas_height, 20);
    EXPECT_EQ(t.canvas_ready, 1);
    EXPECT_EQ(t.base_mask_on, 0);

    // A later layer keeps its requested position, even a negative one. By default it gets an alpha
    // mask, alpha compositing and full density, and it leaves the canvas size alone.
    ASSERT_EQ(create_layer_from_window(t, filled(8, 6, 1, 1, 1, 1), {nullptr, 9, "b", -4, 3}), 9);
    const CLayer2& second = *t.layer_at(2);
    EXPECT_EQ(second.mask_mode, to_int(MaskMode::alpha));
    EXPECT_EQ(second.composite_mode, to_int(CompositeMode::alpha));
    EXPECT_EQ(second.density, 255);
    EXPECT_EQ(second.origin_x, -4);
    EXPECT_EQ(second.origin_y, 3);
    EXPECT_EQ(t.canvas_width, 30);

    // Id 9 is already taken, so this creation returns -1 and adds nothing, as the final order 7,
    // 9, 11 shows.
    EXPECT_EQ(create_layer_from_window(t, filled(2, 2, 0, 0, 0, 0), {nullptr, 9, "again", 0, 0}), -1);
    // LayerOptions override the default mask, composite mode and density.
    ASSERT_EQ(create_layer_from_window(t, filled(2, 2, 0, 0, 0, 0), {nullptr, 11, "c", 0, 0},
                                       LayerOptions{.mask_mode = to_int(MaskMode::inverted),
                                                    .composite_mode = to_int(CompositeMode::black_cut),
                                                    .density = 80}),
              11);
    EXPECT_EQ(t.layer_at(3)->mask_mode, to_int(MaskMode::inverted));
    EXPECT_EQ(t.layer_at(3)->composite_mode, to_int(CompositeMode::black_cut));
    EXPECT_EQ(t.layer_at(3)->density, 80);
    expect_order(t, {7, 9, 11});
}

TEST(LayerCreation, EmptyLayersTakeTheColourANewIdAndANewName) {
    LayerTable t = table_of({{6, 4}});
    // add_layer takes each id from next_layer_id and advances it by one, giving 40, then 41, and a
    // counter of 42; the newest layer becomes the select layer.
    t.next_layer_id = 40;
    const int first = add_layer(t, {10, 20, 30}, identity_correction);
    const int second = add_layer(t, {1, 2, 3}, identity_correction);
    EXPECT_EQ(first, 40);
    EXPECT_EQ(second, 41);
    EXPECT_EQ(t.next_layer_id, 42);
    EXPECT_EQ(t.select_id, 41);
    const CLayer2& layer = *t.layer_at(2);
    // Names are newdata followed by a running number. The layer takes the canvas size, 6 x 4.
    EXPECT_EQ(layer.file_name, "newdata1");
    EXPECT_EQ(t.layer_at(3)->file_name, "newdata2");
    EXPECT_EQ(layer.pixels.width, 6);
    EXPECT_EQ(layer.pixels.height, 4);
    EXPECT_EQ(layer.mask_mode, to_int(MaskMode::alpha));
    // Every pixel holds the given colour with alpha 0.
    for (std::size_t i = 0; i < layer.pixels.bytes.size(); i += 4)
        ASSERT_EQ((std::array<int, 4>{layer.pixels.bytes[i], layer.pixels.bytes[i + 1],
                                      layer.pixels.bytes[i + 2], layer.pixels.bytes[i + 3]}),
                  (std::array<int, 4>{10, 20, 30, 0}));
    // New layers go on top of the existing ones, in creation order.
    expect_order(t, {100, 40, 41});
}

TEST(LayerCreation, NinthLayerIsRefusedEveryWay) {
    // Eight layers fill the table. The select layer is an upper one, so insert_layer has a valid
    // slot below it and is refused only because the table is full.
    LayerTable t = table_of({{4, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}});
    ASSERT_TRUE(t.full());
    t.select_id = 103;
    const int next = t.next_layer_id;
    EXPECT_EQ(add_window_layer(t, filled(4, 4, 0, 0, 0, 0)), -1);
    EXPECT_EQ(add_layer(t, {}, identity_correction), -1);
    EXPECT_EQ(insert_layer(t, {}), -1);
    EXPECT_EQ(t.count(), 8);
    EXPECT_EQ(t.layers.size(), 8u);
    // A refused add consumes no id.
    EXPECT_EQ(t.next_layer_id, next);
}

TEST(LayerOperations, InsertGoesBelowTheSelectLayerAndNeverBelowTheBase) {
    LayerTable t = table_of({{4, 4}, {4, 4}, {4, 4}});
    t.select_id = 102;
    t.next_layer_id = 7;
    // The new layer takes the select layer's slot, and the select layer and everything above it
    // move up one. The selection stays on 102.
    EXPECT_EQ(insert_layer(t, {}), 7);
    expect_order(t, {100, 101, 7, 102});
    EXPECT_EQ(t.select_id, 102);

    t.select_id = 100;
    // Nothing may go below the base, so with the base selected the insert is refused and the order
    // is unchanged.
    EXPECT_EQ(insert_layer(t, {}), -1);
    expect_order(t, {100, 101, 7, 102});
}

TEST(LayerOperations, DeleteClosesTheGapAndSelectsTheBase) {
    LayerTable t = table_of({{10, 8}, {3, 3}, {4, 4}});
    t.select_id = 101;
    t.draw_offset_x = 5;
    // Removing 101 moves 102 down into its slot, switches the selection to the base and resets
    // draw_offset_x.
    ASSERT_TRUE(delete_select_layer(t, identity_correction));
    expect_order(t, {100, 102});
    EXPECT_EQ(t.select_id, 100);
    EXPECT_EQ(t.draw_offset_x, 0);
    EXPECT_EQ(t.count(), 2);
}

TEST(LayerOperations, DeleteRefusesTheBaseWhileItHasAWindow) {
    LayerTable only = table_of({{10, 8}});
    only.select_id = 100;
    // A base with a window cannot be deleted, whether it is alone or has layers above it. An empty
    // table has nothing to delete.
    EXPECT_FALSE(delete_select_layer(only, identity_correction));
    expect_order(only, {100});

    LayerTable two = table_of({{10, 8}, {3, 3}});
    two.select_id = 100;
    EXPECT_FALSE(delete_select_layer(two, identity_correction));
    expect_order(two, {100, 101});

    LayerTable none;
    EXPECT_FALSE(delete_select_layer(none, identity_correction));
}

TEST(LayerOperations, DeletingAWindowlessBaseMakesTheNextLayerTheCanvas) {
    LayerTable t = table_of({{10, 8}, {3, 5}, {4, 4}}, false);
    t.select_id = 100;
    // A windowless base can be deleted. 101 becomes the base at origin 0, 0, and the canvas and
    // composite buffer take its 3 x 5 size, which is 60 bytes.
    ASSERT_TRUE(delete_select_layer(t, identity_correction));
    expect_order(t, {101, 102});
    EXPECT_EQ(t.base_layer()->origin_x, 0);
    EXPECT_EQ(t.base_layer()->origin_y, 0);
    EXPECT_EQ(t.canvas_width, 3);
    EXPECT_EQ(t.canvas_height, 5);
    EXPECT_EQ(t.composite.bytes.size(), 3u * 5 * 4);
    EXPECT_EQ(t.base_mask_on, 1);  // the new base has an alpha mask
}

TEST(LayerOperations, DeletingTheLastLayerEmptiesTheTable) {
    LayerTable t = table_of({{10, 8}}, false);
    t.select_id = 100;
    // Deleting the only layer returns the canvas, composite, compositing switch and selection to
    // their empty state.
    ASSERT_TRUE(delete_select_layer(t, identity_correction));
    EXPECT_EQ(t.count(), 0);
    EXPECT_TRUE(t.layers.empty());
    EXPECT_EQ(t.canvas_ready, 0);
    EXPECT_TRUE(t.composite.empty());
    EXPECT_EQ(t.composite_on, 0);
    EXPECT_EQ(t.select_id, LayerTable::no_layer);
}

TEST(LayerOperations, ExchangeSwapsSelectAndActive) {
    LayerTable t = table_of({{10, 8}, {3, 3}, {4, 4}});
    t.select_id = 101;
    t.active_id = 102;
    // The two layers trade slots and select_id becomes 102, so the selection stays on slot 3. The
    // base is untouched, so the canvas keeps its width.
    ASSERT_TRUE(exchange_select_and_active(t, identity_correction));
    expect_order(t, {100, 102, 101});
    EXPECT_EQ(t.select_id, 102);
    EXPECT_EQ(t.canvas_width, 10);

    // Active now equals select, and exchanging a layer with itself is refused.
    t.active_id = 102;
    EXPECT_FALSE(exchange_select_and_active(t, identity_correction));
}

TEST(LayerOperations, ExchangeWithTheBaseMovesTheCanvasToTheNewBase) {
    LayerTable t = table_of({{10, 8}, {3, 3}, {4, 6}});
    t.select_id = 100;
    t.active_id = 102;
    // When the base takes part, the layer that lands in slot 1 is moved to origin 0, 0 and the
    // canvas takes its 4 x 6 size. Its alpha mask turns the base mask on.
    ASSERT_TRUE(exchange_select_and_active(t, identity_correction));
    expect_order(t, {102, 101, 100});
    EXPECT_EQ(t.base_layer()->origin_x, 0);
    EXPECT_EQ(t.base_layer()->origin_y, 0);
    EXPECT_EQ(t.canvas_width, 4);
    EXPECT_EQ(t.canvas_height, 6);
    EXPECT_EQ(t.base_mask_on, 1);
    EXPECT_EQ(t.select_id, 102);
}

TEST(LayerOperations, MovePutsTheActiveLayerJustBelowTheSelectLayer) {
    const struct {
        int select, active;
        Ids expected;
    } cases[] = {
        {101, 103, {100, 103, 101, 102}},
        {103, 101, {100, 102, 101, 103}},
        {102, 101, {100, 101, 102, 103}},
        {100, 102, {102, 100, 101, 103}},
    };
    // The active layer is taken out and put back directly below the select layer. With select 101
    // and active 103, 103 lands in slot 2. When active is already just below, as 101 is under 102,
    // nothing moves. With the base selected, the active layer becomes the new base.
    for (const auto& c : cases) {
        LayerTable t = table_of({{10, 8}, {3, 3}, {4, 6}, {5, 5}});
        t.select_id = c.select;
        t.active_id = c.active;
        ASSERT_TRUE(move_active_below_select(t, identity_correction));
        expect_order(t, c.expected);
        EXPECT_EQ(t.select_id, c.select);
        EXPECT_EQ(t.canvas_width, t.base_layer()->pixels.width);
        EXPECT_EQ(t.base_layer()->origin_x, 0);
    }
    LayerTable one = table_of({{10, 8}});
    one.select_id = 100;
    one.active_id = 100;
    // With one layer, select and active are the same layer, so the move is refused.
    EXPECT_FALSE(move_active_below_select(one, identity_correction));
}

TEST(LayerOperations, SwitchingCompositingResetsTheOffsetAndCompositesEverything) {
    LayerTable t = table_of({{6, 4}, {2, 2}});
    // Compositing starts off with a non-zero offset, so the switch's resets can be seen.
    t.composite_on = 0;
    t.draw_offset_x = 3;
    t.base_layer()->mask_mode = to_int(MaskMode::inverted);
    t.dirty = false;
    // Switching on composites the whole canvas at once. That clears dirty, sets
    // composite_refreshed and takes the inverted mask from the base layer.
    ASSERT_TRUE(set_composite_on(t, 1, identity_correction));
    EXPECT_EQ(t.draw_offset_x, 0);
    EXPECT_EQ(t.base_mask_inverted, 1);
    EXPECT_FALSE(t.dirty);
    EXPECT_TRUE(t.composite_refreshed);
    // Inverted base mask over an opaque base: the second layer shows where it lies.
    EXPECT_EQ(t.composite.at(2, 1)[0], 20);
    // At 0, 0 only the base covers, so its grey 10 and alpha 255 come through.
    EXPECT_EQ(t.composite.at(0, 0)[0], 10);
    EXPECT_EQ(t.composite.at(0, 0)[3], 255);

    LayerTable empty;
    EXPECT_FALSE(set_composite_on(empty, 1, identity_correction));
}

TEST(LayerOperations, RefreshCompositesTheLayerOrTheWholeCanvasAfterAMove) {
    LayerTable t = table_of({{20, 10}, {4, 3}});
    t.dirty = false;
    // Layer 101 is 4 x 3 at 2, 1, so its canvas rectangle runs from 2, 1 to 2 + 4, 1 + 3. The draw
    // offset becomes its origin.
    EXPECT_EQ(refresh_after_layer_change(t, 101, false, identity_correction), (Rect{2, 1, 6, 4}));
    EXPECT_EQ(t.draw_offset_x, 2);
    EXPECT_EQ(t.draw_offset_y, 1);
    // A moved layer needs the whole 20 x 10 canvas, and the draw offset goes back to 0.
    EXPECT_EQ(refresh_after_layer_change(t, 101, true, identity_correction), (Rect{0, 0, 20, 10}));
    EXPECT_EQ(t.draw_offset_x, 0);
    // An unknown id yields no rectangle.
    EXPECT_FALSE(refresh_after_layer_change(t, 999, false, identity_correction));

    // A base layer's new mask mode is in force for the very composite that follows.
    EXPECT_EQ(t.composite.at(2, 1)[0], 20);
    // The base is offset here to check that refreshing the base puts it back at 0, 0.
    t.base_layer()->mask_mode = to_int(MaskMode::alpha);
    t.base_layer()->origin_x = 5;
    refresh_after_layer_change(t, 100, false, identity_correction);
    EXPECT_EQ(t.base_layer()->origin_x, 0);
    EXPECT_EQ(t.base_mask_on, 1);
    EXPECT_EQ(t.composite.at(2, 1)[0], 10);  // the opaque base now hides the layer
}

}  // namespace tav
