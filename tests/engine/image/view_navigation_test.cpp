/*
 * Checks how a view zooms, centres, scrolls and is placed. This covers zoom steps between
 * reductions and magnifications, centring on a point that may be mirrored, and zooming that keeps
 * the point under the pointer. It also covers scroll ranges, dragging and limits, frame and panel
 * placement, and the state a view takes from its layer on gaining focus. The tests set CBitmapView
 * fields directly, call the free functions and compare scroll positions, factors or rectangles.
 * Several feed picture_from_client or client_layout back in to check the result.
 */
#include "image/view_navigation.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "image/view_focus.hpp"
#include "image/view_geometry.hpp"

namespace tav {

namespace {
// A reduce and magnify pair with equality and printing, so a failed comparison reads like 1/2 x1.
struct Factors {
    int reduce, magnify;
    friend bool operator==(const Factors&, const Factors&) = default;
};
std::ostream& operator<<(std::ostream& out, const Factors& f) {
    return out << "1/" << f.reduce << " x" << f.magnify;
}
}  // namespace

TEST(Zoom, StepSequences) {
    struct Case {
        const char* what;
        Factors start;
        bool out;
        std::vector<Factors> steps;
    };
    // Zooming out goes 1, 1/2, 1/3, 1/4, 1/8 and stops at 1/8; zooming in goes x2, x3, x4, x8 and
    // stops at x8. A step across 1:1 passes through reduce 1 and magnify 1. zoom returns true on
    // every step, also when the factors stay at the limit.
    const Case cases[] = {
        {"out from 1", {1, 1}, true, {{2, 1}, {3, 1}, {4, 1}, {8, 1}, {8, 1}}},
        {"in from 1/3", {3, 1}, false, {{2, 1}, {1, 1}, {1, 2}}},
        {"in from 1", {1, 1}, false, {{1, 2}, {1, 3}, {1, 4}, {1, 8}, {1, 8}}},
        {"out from x8", {1, 8}, true, {{1, 4}, {1, 3}, {1, 2}, {1, 1}, {2, 1}}},
        {"in from 1/8", {8, 1}, false, {{4, 1}, {3, 1}, {2, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        CBitmapView view;
        view.width = 100;
        view.height = 80;
        view.reduce_factor = c.start.reduce;
        view.magnify_factor = c.start.magnify;
        for (const Factors& expected : c.steps) {
            ASSERT_TRUE(zoom(view, c.out, 50, 40, 200, 160));
            EXPECT_EQ((Factors{view.reduce_factor, view.magnify_factor}), expected) << c.what;
        }
    }
}

// A cut-out window keeps its factors and its scroll position, and zoom returns false in both
// directions.
TEST(Zoom, CutoutWindowDoesNotZoom) {
    CBitmapView view;
    view.cutout_window = 1;
    view.scroll_x = 7;
    EXPECT_FALSE(zoom(view, false, 3, 3, 100, 100));
    EXPECT_FALSE(zoom(view, true, 3, 3, 100, 100));
    EXPECT_EQ((Factors{view.reduce_factor, view.magnify_factor}), (Factors{1, 1}));
    EXPECT_EQ(view.scroll_x, 7);
}

// centre_on sets the scroll to the mirrored point measured in shown pixels, so that point meets
// the half-client point. For example, with reduce 2 and flip 1, x 41 mirrors to 100 - 1 - 41 = 58,
// and 58 / 2 = 29. With magnify 2 and flip 3, (10, 20) mirrors to (89, 59), doubled to (178, 118).
TEST(Zoom, CentresTheMirroredPoint) {
    struct Case {
        int reduce, magnify, flip;
        int x, y;
        int scroll_x, scroll_y;
    };
    // 100 x 80 picture, half client 50 x 40 of a 101 x 80 client.
    const Case cases[] = {
        {2, 1, 0, 41, 31, 20, 15}, {2, 1, 1, 41, 31, 29, 15},  // 100 - 1 - 41 = 58
        {1, 3, 0, 10, 20, 30, 60}, {1, 2, 3, 10, 20, 178, 118}, {4, 1, 2, 99, 0, 24, 19},  // 80 - 1 - 0 = 79
    };
    for (const Case& c : cases) {
        CBitmapView view;
        view.width = 100;
        view.height = 80;
        view.half_client_width = 50;
        view.half_client_height = 40;
        view.reduce_factor = c.reduce;
        view.magnify_factor = c.magnify;
        view.flip_mode = c.flip;
        centre_on(view, c.x, c.y, 101, 80);
        EXPECT_EQ(view.scroll_x, c.scroll_x) << c.reduce << " " << c.magnify << " " << c.flip;
        EXPECT_EQ(view.scroll_y, c.scroll_y) << c.reduce << " " << c.magnify << " " << c.flip;
    }
}

// Each case starts with the picture's middle at the client's middle and notes the picture point
// under the client point. It then zooms one step there and expects picture_from_client to name the
// same point afterwards. A cut-out window refuses to zoom.
TEST(Zoom, AtThePointerKeepsThePointUnderIt) {
    struct Case {
        const char* what;
        Factors start;
        int flip;
        bool out;
        int mx, my;  // client point over picture point `under`
        Factors after;
    };
    // 400 x 300 picture in a 200 x 160 client, the picture's middle in the middle.
    const Case cases[] = {
        {"in from 1", {1, 1}, 0, false, 60, 50, {1, 2}},   {"in from x2", {1, 2}, 0, false, 150, 30, {1, 3}},
        {"out from x3", {1, 3}, 0, true, 37, 101, {1, 2}}, {"out from 1", {1, 1}, 0, true, 120, 90, {2, 1}},
        {"in from 1/2", {2, 1}, 0, false, 80, 70, {1, 1}}, {"mirrored", {1, 1}, 3, false, 70, 40, {1, 2}},
    };
    for (const Case& c : cases) {
        CBitmapView view;
        view.width = 400;
        view.height = 300;
        view.half_client_width = 100;
        view.half_client_height = 80;
        view.reduce_factor = c.start.reduce;
        view.magnify_factor = c.start.magnify;
        view.flip_mode = c.flip;
        centre_on(view, 200, 150, 200, 160);
        const Point under = picture_from_client(view, c.mx, c.my);
        ASSERT_TRUE(zoom_at_pointer(view, c.out, c.mx, c.my, 200, 160)) << c.what;
        EXPECT_EQ((Factors{view.reduce_factor, view.magnify_factor}), c.after) << c.what;
        EXPECT_EQ(picture_from_client(view, c.mx, c.my), under) << c.what;
    }
    CBitmapView cutout;
    cutout.cutout_window = 1;
    EXPECT_FALSE(zoom_at_pointer(cutout, false, 5, 5, 100, 100));
}

// scroll_range is the shown picture plus the client. At 1/2 the picture shows 50 x 40, giving 50 +
// 300 and 40 + 200; at x3 it is 300 x 240, giving 600 and 440.
TEST(Scroll, RangeFirstPositionAndDrag) {
    CBitmapView view;
    view.width = 100;
    view.height = 80;
    view.reduce_factor = 2;
    EXPECT_EQ(scroll_range(view, 300, 200), (ScrollRange{350, 240}));
    view.reduce_factor = 1;
    view.magnify_factor = 3;
    EXPECT_EQ(scroll_range(view, 300, 200), (ScrollRange{600, 440}));
    view.magnify_factor = 1;
    // The picture's top-left corner 10 pixels from the client's: (50 - 60 + 60 - 10, ...).
    view.half_client_width = 60;
    view.half_client_height = 60;
    set_first_scroll_position(view);
    EXPECT_EQ(view.scroll_x, 50);
    EXPECT_EQ(view.scroll_y, 50);
    EXPECT_EQ(client_layout(view).left, 10);
    EXPECT_EQ(client_layout(view).top, 10);
    // The picture follows the mouse, and the position stays within the shown picture.
    scroll_by_drag(view, 5, -7);
    EXPECT_EQ(view.scroll_x, 45);
    EXPECT_EQ(view.scroll_y, 57);
    // This drag would reach -55 and 157, which are held at 0 and at 80, the picture's height.
    scroll_by_drag(view, 100, -100);
    EXPECT_EQ(view.scroll_x, 0);
    EXPECT_EQ(view.scroll_y, 80);
}

// Worked from the formula: for "one pixel too narrow", half client 59 gives min_x 49 and max_x 59
// + 100 + 10 - 119 = 50. Where the formula gives max below min, as "fits loosely" with 150 + 110 -
// 300 = -40, the limit equals min, 140. picture_fits_window holds when both axes have max equal to
// min.
TEST(Scroll, WindowLimitsKeepThePictureAndItsBandInView) {
    struct Case {
        const char* what;
        int reduce, magnify;
        int client_w, client_h;
        ScrollLimits limits;
    };
    // 100 x 80 picture; min = half client - 10; max = half client + shown + 10 - client.
    const Case cases[] = {
        {"fits with its band", 1, 1, 120, 100, {50, 50, 40, 40}},
        {"fits loosely", 1, 1, 300, 200, {140, 140, 90, 90}},
        {"one pixel too narrow", 1, 1, 119, 100, {49, 50, 40, 40}},
        {"larger than the client", 1, 2, 101, 80, {40, 159, 30, 130}},
        {"reduced", 4, 1, 40, 20, {10, 15, 0, 20}},
    };
    for (const Case& c : cases) {
        CBitmapView view;
        view.width = 100;
        view.height = 80;
        view.reduce_factor = c.reduce;
        view.magnify_factor = c.magnify;
        view.half_client_width = c.client_w / 2;
        view.half_client_height = c.client_h / 2;
        EXPECT_EQ(window_scroll_limits(view, c.client_w, c.client_h), c.limits) << c.what;
        EXPECT_EQ(picture_fits_window(view, c.client_w, c.client_h),
                  c.limits.min_x == c.limits.max_x && c.limits.min_y == c.limits.max_y)
            << c.what;
        // At either end the band shows: the picture's first column at 10, its last 10 from the edge.
        view.scroll_x = -1000;
        view.scroll_y = 1000;
        clamp_scroll_to_window(view, c.client_w, c.client_h);
        EXPECT_EQ(view.scroll_x, c.limits.min_x) << c.what;
        EXPECT_EQ(view.scroll_y, c.limits.max_y) << c.what;
        const ClientLayout at = client_layout(view);
        EXPECT_EQ(at.left, picture_band) << c.what;
        // Only checked when the rows can scroll. Where min_y equals max_y the picture fits, and
        // the clamp puts its top at the band instead.
        if (c.limits.max_y > c.limits.min_y) {
            EXPECT_EQ(at.top + at.shown_height, c.client_h - picture_band) << c.what;
        }
    }
}

// The frame is the picture plus a 10-pixel band on each side, plus margins adding 8 across and 28
// down: 300 + 20 + 8 = 328 by 300 + 20 + 28 = 348. Pictures up to 300 x 300 go to (130, 2)
// whatever the open count. Larger ones step 24 pixels per open window, start again after eight,
// and are cut to the area from there. For example, open 7 gives 24 * 7 = 168 and a width of 1000 -
// 168 = 832.
TEST(WindowPlacement, FramesShowThePictureWithinTheArea) {
    struct Case {
        const char* what;
        int width, height, open;
        FramePlacement expected;
    };
    // Frame margins 4, 24, 4, 4 (a title bar and thin borders); a 1000 x 700 area.
    const Case cases[] = {
        {"300 x 300 shown whole at (130, 2)", 300, 300, 0, {130, 2, 328, 348}},
        {"1 x 1", 1, 1, 3, {130, 2, 29, 49}},
        {"640 x 480, first", 640, 480, 0, {0, 0, 668, 528}},
        {"640 x 480, third", 640, 480, 2, {48, 48, 668, 528}},
        {"301 x 300 is stepped", 301, 300, 1, {24, 24, 329, 348}},
        {"larger than the area: cut to it", 1600, 1200, 1, {24, 24, 976, 676}},
        {"the ninth starts again", 640, 480, 8, {0, 0, 668, 528}},
        {"stepped seven times and cut", 1600, 600, 7, {168, 168, 832, 532}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(image_frame_placement(c.width, c.height, {4, 24, 4, 4}, 1000, 700, c.open), c.expected)
            << c.what;
    // In an area too small for the step, the frame starts at the corner and keeps a usable size.
    EXPECT_EQ(image_frame_placement(800, 600, {4, 24, 4, 4}, 180, 120, 5), (FramePlacement{0, 0, 200, 150}));
}

// A window whose id is in the order takes its layer's position, origin, flip and checker state.
// The first time, this asks for a full render and new titles. A repeat with nothing changed asks
// for no render, and a changed checker state asks for a render only. A window whose id names no
// layer gets index 0, channel 1 and reduce 1, with a zoom reset and new titles but no full render.
TEST(Focus, TakesLayerDisplayStateOrFallsBackWithoutLayer) {
    LayerTable table;
    table.layers.push_back(std::make_unique<CLayer2>(4, 4, 3));
    table.order_ids[0] = 1;
    table.order_ids[1] = 3;
    CLayer2& layer = *table.layers[0];
    layer.origin_x = 5;
    layer.origin_y = 6;
    layer.display_flip = 1;
    layer.checker_display = 1;

    CBitmapView view;
    view.window_id = 3;
    FocusUpdate update = on_focus_gained(view, table);
    EXPECT_EQ(view.layer_index, 1);
    EXPECT_EQ(view.origin_x, 5);
    EXPECT_EQ(view.origin_y, 6);
    EXPECT_EQ(view.flip_mode, 1);
    EXPECT_EQ(view.checker_display, 1);
    EXPECT_TRUE(update.full_render);
    EXPECT_TRUE(update.titles_changed);

    EXPECT_FALSE(on_focus_gained(view, table).full_render);  // nothing changed since
    layer.checker_display = 0;
    update = on_focus_gained(view, table);
    EXPECT_TRUE(update.full_render);
    EXPECT_FALSE(update.titles_changed);

    CBitmapView loose;
    loose.window_id = 8;
    loose.display_channel = 2;
    loose.reduce_factor = 4;
    update = on_focus_gained(loose, table);
    EXPECT_EQ(loose.layer_index, 0);
    EXPECT_EQ(loose.display_channel, 1);
    EXPECT_EQ(loose.reduce_factor, 1);
    EXPECT_TRUE(update.zoom_reset);
    EXPECT_TRUE(update.titles_changed);
    EXPECT_FALSE(update.full_render);
}

// The last argument is the gap. Beside the mask panel, which ends at x 1230, the spot is 1230 + 8
// = 1238. Where a panel there would overlap the one at 1380..1586, 378..700, it goes under that
// one at 700 + 8 = 708. With no free room, the preferred corner is pulled inside the screen, to
// 1600 - 300 and 1000 - 200.
TEST(WindowPlacement, PanelsOpenWhereNoOtherPanelIs) {
    const Rect screen{0, 0, 1600, 1000};
    // Main control panel and layer panel as they stand at start, frames included.
    const Rect tools{1380, 90, 1586, 370}, layers{952, 90, 1374, 566};
    struct Case {
        const char* what;
        std::vector<Rect> taken;
        int w, h;
        Point preferred, expected;
    };
    const Case cases[] = {
        {"preferred corner free", {tools, layers}, 276, 140, {952, 606}, {952, 606}},
        // A random panel asked to open over a mask panel at (952, 606) goes beside it instead.
        {"beside the mask panel", {tools, layers, {952, 606, 1230, 746}}, 168, 280, {1229, 606}, {1238, 606}},
        // Right beside the mask panel the brush panel under the main panel is in the way: under that.
        {"between two panels",
         {tools, layers, {952, 606, 1230, 746}, {1380, 378, 1586, 700}},
         168,
         280,
         {1229, 606},
         {1380, 708}},
        {"no room anywhere: the corner, inside the screen", {screen}, 300, 200, {1500, 900}, {1300, 800}},
    };
    for (const Case& c : cases) {
        const Point at = free_panel_spot(screen, c.taken, c.w, c.h, c.preferred, 8);
        EXPECT_EQ(at, c.expected) << c.what;
    }
}

}  // namespace tav
