/*
 * Tests the refresh planner, which decides after a change which canvas rectangle to recomposite
 * and which windows to redraw, in order. Here each window is named by the id of the layer it
 * shows. A redraw holds either a rectangle in that window's own coordinates, or true with an empty
 * rectangle for the whole window. Rectangles move between layer and canvas coordinates by the
 * layer's origin. take_composite_redraw turns a finished composite run into one whole redraw of
 * the base layer's window.
 */
#include "layers/refresh_plan.hpp"

#include <gtest/gtest.h>

#include "layer_fixtures.hpp"
#include "layers/canvas.hpp"

namespace tav::testing {
namespace {

// Base 100 (20 x 10 at 0, 0), layer 101 (8 x 6 at 5, 3), layer 102 (4 x 4 at 2, 2); canvas 20 x 10.
class RefreshPlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        add_window_layer(table, filled(20, 10, 0, 0, 0, 255));
        add_window_layer(table, filled(8, 6, 0, 0, 0, 255), 5, 3);
        add_window_layer(table, filled(4, 4, 0, 0, 0, 255), 2, 2);
        // The canvas is set after the layers, so it is exactly the base's 20 x 10.
        set_canvas(table, 20, 10, true);
        table.select_id = 101;
    }
    LayerTable table;
};

TEST_F(RefreshPlanTest, WithoutCompositingOnlyTheChangedWindowRedraws) {
    // The rectangle is in layer 101's coordinates and passes through unchanged, since no composite
    // is involved.
    const RefreshPlan plan = plan_layer_refresh(table, 101, {1, 1, 3, 3});
    EXPECT_FALSE(plan.composite);
    EXPECT_EQ(plan.redraws, (std::vector<WindowRedraw>{{101, {1, 1, 3, 3}, false}}));
    EXPECT_TRUE(plan.thumbnails_stale);
}

// Every change while compositing: the composite comes first, then the composite window (the
// window where the change was made included), then the changed layer's own window.
TEST_F(RefreshPlanTest, WhileCompositingTheCompositeWindowRedrawsAfterTheComposite) {
    // Layer rectangles map to the canvas by adding the origin, so for 102 at 2, 2, the rectangle
    // 0, 0, 4, 4 becomes 2, 2, 6, 6. A stroke on the base window goes the other way, into the
    // select layer 101 at 5, 3, so 6, 4, 9, 7 becomes 1, 1, 4, 4. A whole-layer undo recomposites
    // the layer's extent but redraws its own window whole.
    table.composite_on = 1;
    struct Case {
        const char* what;
        RefreshPlan plan;
        Rect composite;
        std::vector<WindowRedraw> redraws;
    };
    const Case cases[] = {
        {"undo on the composite window",
         plan_layer_refresh(table, 100, {}, true),
         {0, 0, 20, 10},
         {{100, {0, 0, 20, 10}, true}}},
        {"copy into the base layer",
         plan_layer_refresh(table, 100, {2, 2, 6, 5}),
         {2, 2, 6, 5},
         {{100, {2, 2, 6, 5}, false}}},
        {"undo on an upper layer's window",
         plan_layer_refresh(table, 101, {}, true),
         {5, 3, 13, 9},
         {{100, {5, 3, 13, 9}, false}, {101, {0, 0, 8, 6}, true}}},
        {"a change reaching past the canvas",
         plan_layer_refresh(table, 102, {0, 0, 4, 4}),
         {2, 2, 6, 6},
         {{100, {2, 2, 6, 6}, false}, {102, {0, 0, 4, 4}, false}}},
        {"a stroke on the composite window goes into the select layer",
         plan_stroke_refresh(table, 100, {6, 4, 9, 7}),
         {6, 4, 9, 7},
         {{100, {6, 4, 9, 7}, false}, {101, {1, 1, 4, 4}, false}}},
        {"a stroke on an upper layer's own window",
         plan_stroke_refresh(table, 102, {1, 1, 2, 2}),
         {3, 3, 4, 4},
         {{100, {3, 3, 4, 4}, false}, {102, {1, 1, 2, 2}, false}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.plan.composite) << c.what;
        EXPECT_EQ(*c.plan.composite, c.composite) << c.what;
        EXPECT_EQ(c.plan.redraws, c.redraws) << c.what;
        EXPECT_TRUE(c.plan.thumbnails_stale) << c.what;
    }
}

TEST_F(RefreshPlanTest, AWindowWithoutALayerRedrawsItsPictureOnly) {
    table.composite_on = 1;
    // Window 7 shows no layer, so nothing is composited and no thumbnail goes stale.
    const RefreshPlan plan = plan_stroke_refresh(table, 7, {0, 0, 2, 2});
    EXPECT_FALSE(plan.composite);
    EXPECT_EQ(plan.redraws, (std::vector<WindowRedraw>{{7, {0, 0, 2, 2}, false}}));
    EXPECT_FALSE(plan.thumbnails_stale);
}

TEST_F(RefreshPlanTest, AWholeRefreshRedrawsTheCompositeWindowFirstAndEachWindowOnce) {
    table.composite_on = 1;
    // The ids are given as 101, 100, yet the composite window 100 comes first.
    const RefreshPlan plan = plan_whole_refresh(table, {101, 100});
    ASSERT_TRUE(plan.composite);
    EXPECT_EQ(*plan.composite, (Rect{0, 0, 20, 10}));
    EXPECT_EQ(plan.redraws, (std::vector<WindowRedraw>{{100, {}, true}, {101, {}, true}}));
}

TEST_F(RefreshPlanTest, ACompositeRunOwesTheCompositeWindowOneWholeRedraw) {
    table.composite_on = 1;
    // Nothing is owed until a composite run has set composite_refreshed.
    EXPECT_FALSE(take_composite_redraw(table));
    table.composite_refreshed = true;
    EXPECT_EQ(take_composite_redraw(table), (WindowRedraw{100, {}, true}));
    EXPECT_FALSE(take_composite_redraw(table)) << "the mark is cleared";
    table.composite_on = 0;
    table.composite_refreshed = true;
    EXPECT_FALSE(take_composite_redraw(table)) << "no composite window without compositing";
}

}  // namespace
}  // namespace tav::testing
