/*
 * Tests when a refresh is owed after the window loses focus during compositing, and how that
 * refresh is later carried out. Each test builds a fresh Compositing fixture, which has three
 * window layers, 101 selected and compositing on, and then changes one condition.
 * record_refresh_on_focus_loss fills a PendingRefresh and returns whether it did.
 * carry_out_pending_refresh consumes the pending refresh only once, returning the pair of layers
 * to redraw and, if compositing is still on, the rectangle it composited.
 */
#include "layers/update_timing.hpp"

#include <gtest/gtest.h>

#include "layer_fixtures.hpp"
#include "layers/canvas.hpp"

namespace tav {

using testing::add_window_layer;
using testing::filled;

namespace {

TEST(UpdateTiming, CountRange) {
    // The valid range is 1 to 9999 inclusive, so 0, 10000 and negative counts are all refused.
    EXPECT_FALSE(valid_update_timing_count(0));
    EXPECT_TRUE(valid_update_timing_count(1));
    EXPECT_TRUE(valid_update_timing_count(9999));
    EXPECT_FALSE(valid_update_timing_count(10000));
    EXPECT_FALSE(valid_update_timing_count(-5));
}

// Base 100 (10 x 10), a second layer 101 (4 x 4 at (6, 7)) selected, and a third 102.
struct Compositing {
    LayerTable table;
    UpdateTiming timing;
    Compositing() {
        add_window_layer(table, filled(10, 10, 255, 255, 255, 0));
        // This black 4 x 4 layer covers canvas pixels 6 to 9 across and 7 to 10 down, which
        // includes the (7, 8) that the compositing test reads.
        add_window_layer(table, filled(4, 4, 0, 0, 0, 255), 6, 7);
        add_window_layer(table, filled(2, 2, 0, 0, 0, 0), 1, 1);
        // Selecting 101 decides the pair for a focus loss on the base window, which is 100 with
        // 101.
        table.select_id = 101;
        table.composite_on = 1;
    }
};

TEST(UpdateTiming, FocusLossRecordsARefreshOnlyWhenOwed) {
    // Each field other than what and recorded is one condition for owing a refresh, and recorded
    // is the expected outcome.
    struct Case {
        const char* what;
        int mode;
        int composite_on;
        ClickMode click;
        bool timer;
        int select;
        int window_layer;
        bool recorded;
    };
    // The first row meets every condition, and each later row breaks exactly one: mode 2,
    // compositing off, DRAFT instead of BRUSH, timer false, base selected, or a window id that no
    // layer has.
    const Case cases[] = {
        {"owed", 1, 1, ClickMode::BRUSH, true, 101, 100, true},
        {"may be skipped", 2, 1, ClickMode::BRUSH, true, 101, 100, false},
        {"not compositing", 1, 0, ClickMode::BRUSH, true, 101, 100, false},
        {"not painting", 1, 1, ClickMode::DRAFT, true, 101, 100, false},
        {"timer already fired", 1, 1, ClickMode::BRUSH, false, 101, 100, false},
        {"select is the base", 1, 1, ClickMode::BRUSH, true, 100, 101, false},
        {"window without layer", 1, 1, ClickMode::BRUSH, true, 101, 555, false},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps one case's changes out of the next.
        Compositing s;
        s.timing.update_timing_mode = c.mode;
        s.table.composite_on = c.composite_on;
        s.table.select_id = c.select;
        PendingRefresh pending;
        // The return value and pending.pending must agree, so a refused record leaves nothing
        // pending.
        EXPECT_EQ(
            record_refresh_on_focus_loss(pending, s.timing, s.table, c.click, {c.window_layer, c.timer}),
            c.recorded)
            << c.what;
        EXPECT_EQ(pending.pending, c.recorded) << c.what;
    }
}

TEST(UpdateTiming, TheOtherLayerIsTheSelectForTheBaseWindowAndTheBaseOtherwise) {
    // Each row is the window's layer followed by the expected pair: 100 pairs with the select 101,
    // while 101 and also 102, which is not the select, pair with the base 100.
    const int expected[][3] = {{100, 100, 101}, {101, 101, 100}, {102, 102, 100}};
    for (const auto& e : expected) {
        Compositing s;
        PendingRefresh pending;
        ASSERT_TRUE(record_refresh_on_focus_loss(pending, s.timing, s.table, ClickMode::BRUSH, {e[0], true}));
        EXPECT_EQ(pending.layer_ids, (std::array<int, 2>{e[1], e[2]}));
    }
}

TEST(UpdateTiming, CarryingOutCompositesBothLayersOnce) {
    Compositing s;
    update_base_mask(s.table, -1);
    PendingRefresh pending;
    ASSERT_TRUE(record_refresh_on_focus_loss(pending, s.timing, s.table, ClickMode::BRUSH, {101, true}));
    const auto done = carry_out_pending_refresh(pending, s.table, identity_correction);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->layer_ids, (std::array<int, 2>{101, 100}));
    // The composited rectangle is the whole 10 x 10 base, in left, top, right, bottom form.
    EXPECT_EQ(done->composited, (Rect{0, 0, 10, 10}));
    EXPECT_EQ(s.table.composite.at(7, 8)[0], 0);  // the black upper layer shows
    EXPECT_EQ(s.table.composite.at(2, 2)[0], 255);
    EXPECT_FALSE(pending.pending);
    // The first carry-out cleared the pending refresh, so a second one returns nothing.
    EXPECT_FALSE(carry_out_pending_refresh(pending, s.table, identity_correction));

    // Compositing switched off meanwhile: the windows still redraw, nothing is composited.
    ASSERT_TRUE(record_refresh_on_focus_loss(pending, s.timing, s.table, ClickMode::BRUSH, {102, true}));
    // The switch is turned off after recording, so the carry-out reads composite_on when it runs,
    // not when the refresh was recorded.
    s.table.composite_on = 0;
    const auto later = carry_out_pending_refresh(pending, s.table, identity_correction);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->layer_ids, (std::array<int, 2>{102, 100}));
    EXPECT_FALSE(later->composited);
}

}  // namespace

}  // namespace tav
