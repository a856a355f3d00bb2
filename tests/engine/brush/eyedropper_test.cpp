/*
 * Tests the right button and the eyedropper through BrushFixture on a 10 x 10 white window whose
 * layer pixel (4, 4) is (255, 0, 0, 77). A right press switches to the eyedropper and picks, a
 * move while held keeps picking, and the release restores the earlier kind and list slot; a double
 * click switches to the eraser. Table cases cover click modes and brush kinds that keep the right
 * button, where the colour is read from (layer, displayed picture, mirrored or cut-out windows),
 * and points off the picture, which change nothing.
 */
#include "brush/eyedropper.hpp"

#include <gtest/gtest.h>

#include <array>

#include "brush/brush_switch.hpp"
#include "brush_fixture.hpp"

namespace tav {
namespace {

using testing::BrushFixture;

class RightButton : public ::testing::Test, public BrushFixture {
protected:
    void SetUp() override {
        make_window(10, 10, true);
        // The only non-zero layer pixel, with an alpha other than 255 so picking alpha can be told
        // apart.
        set_pixel(4, 4, {255, 0, 0, 77});
    }
};

TEST_F(RightButton, PicksWhileHeldAndReturnsToTheBrushOnRelease) {
    right_down(4, 4);
    EXPECT_EQ(app.brush.kind, BrushKind::eyedropper);
    EXPECT_EQ(app.brush.current_colour(), (Rgb{255, 0, 0}));
    EXPECT_EQ(app.brush.alpha_density, 77);
    const StrokeOutput out = take_stroke_output(stroke);
    EXPECT_TRUE(out.colour_changed);
    EXPECT_TRUE(out.brush_selection_changed);
    // A move while the button is held picks again, here (1, 2, 3) from the newly set pixel.
    set_pixel(6, 6, {1, 2, 3, 4});
    move(6, 6);
    EXPECT_EQ(app.brush.current_colour(), (Rgb{1, 2, 3}));
    right_up(6, 6);
    EXPECT_EQ(app.brush.kind, BrushKind::normal);
    // The list slot returns to its value before the press, 0 here.
    EXPECT_EQ(app.brush.list_index, 0);
}

TEST_F(RightButton, DoubleClickSwitchesToTheEraserAndTheNextClickReturnsToTheBrushBefore) {
    app.brush.kind = BrushKind::lens;
    app.brush.list_index = to_int(BrushKind::lens);
    right_down(4, 4);
    right_up(4, 4);
    // The double click and its release leave the eraser; the press after it enters the eyedropper,
    // and its release goes back to lens rather than the eraser.
    right_double(4, 4);
    right_up(4, 4);
    EXPECT_EQ(app.brush.kind, BrushKind::eraser);
    EXPECT_TRUE(take_stroke_output(stroke).tip_preview_changed);
    right_down(4, 4);
    EXPECT_EQ(app.brush.kind, BrushKind::eyedropper);
    right_up(4, 4);
    EXPECT_EQ(app.brush.kind, BrushKind::lens);
    EXPECT_EQ(app.brush.list_index, to_int(BrushKind::lens));
}

TEST_F(RightButton, ModesThatKeepTheRightButtonForThemselves) {
    struct Case {
        ClickMode mode;
        bool drafter_uses_right;
        BrushKind kind;
        BrushKind kind_while_held;
    };
    const Case cases[] = {
        {ClickMode::MAGNIFY, false, BrushKind::lens, BrushKind::lens},
        {ClickMode::DRAFT, true, BrushKind::lens, BrushKind::lens},
        {ClickMode::DRAFT, false, BrushKind::lens, BrushKind::eyedropper},
        {ClickMode::SCROLL, false, BrushKind::lens, BrushKind::eyedropper},
        // copy kinds use the right button for their source
        {ClickMode::BRUSH, false, BrushKind::copy, BrushKind::copy},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case, so no kind or mode is carried over from the case before.
        BrushFixture f;
        f.make_window(10, 10, true);
        f.app.click_mode = c.mode;
        f.tools.drafter_uses_right_button = c.drafter_uses_right;
        f.app.brush.kind = c.kind;
        f.app.brush.list_index = to_int(c.kind);
        f.right_down(4, 4);
        EXPECT_EQ(f.app.brush.kind, c.kind_while_held) << static_cast<int>(c.mode);
        f.right_up(4, 4);
        EXPECT_EQ(f.app.brush.kind, c.kind) << static_cast<int>(c.mode);
    }
}

TEST_F(RightButton, CustomSlotsRestoreTheirOwnKind) {
    app.brush.kind = BrushKind::darken;
    app.brush.list_index = 41;
    right_down(4, 4);
    right_up(4, 4);
    EXPECT_EQ(app.brush.kind, BrushKind::darken);
    EXPECT_EQ(app.brush.list_index, 41);
    // With saved_index 42 the restored kind comes from the edited table, where crayon is the third
    // entry.
    BrushSettings b;
    b.saved_index = 42;
    const std::array<int, 9> edited{0, 0, to_int(BrushKind::crayon)};
    restore_saved_brush(b, edited);
    EXPECT_EQ(b.kind, BrushKind::crayon);
}

TEST_F(RightButton, PickColourSources) {
    struct Case {
        const char* name;
        bool with_layer;
        int display_channel;
        bool from_select, picks_alpha;
        Rgb colour;
        int alpha;
    };
    // Layer pixel (255, 0, 0, 77) under a white picture.
    const Case cases[] = {
        {"layer", true, 1, true, true, {255, 0, 0}, 77},
        {"layer, alpha kept", true, 1, true, false, {255, 0, 0}, 255},
        {"alpha plane shown picks alpha", true, 2, true, false, {255, 0, 0}, 77},
        {"displayed picture", true, 1, false, true, {255, 255, 255}, 255},
        {"window without layer", false, 1, true, true, {255, 255, 255}, 0},
        {"window without layer, alpha kept", false, 1, true, false, {255, 255, 255}, 255},
    };
    // With from_select true the layer is read; without a layer the white picture gives (255, 255,
    // 255) with alpha 0, or 255 when alpha is kept. Showing the alpha plane (channel 2) picks
    // alpha even with picks_alpha off.
    for (const Case& c : cases) {
        BrushFixture f;
        f.make_window(10, 10, c.with_layer);
        if (c.with_layer) f.set_pixel(4, 4, {255, 0, 0, 77});
        f.view.display_channel = c.display_channel;
        f.app.stroke_switches.eyedropper_from_select_layer = c.from_select;
        f.app.stroke_switches.eyedropper_picks_alpha = c.picks_alpha;
        f.right_down(4, 4);
        EXPECT_EQ(f.app.brush.current_colour(), c.colour) << c.name;
        EXPECT_EQ(f.app.brush.alpha_density, c.alpha) << c.name;
    }
}

// The displayed picture is read where the display put the point: a mirrored window shows data
// x = 2 of a 10-pixel-wide picture at x = 7, a cut-out window at the top-left of an 8 x 8 block.
TEST_F(RightButton, DisplayedPixelIsReadWhereTheWindowShowsIt) {
    struct Case {
        int flip, cutout;
        Point shown;
    };
    const Case cases[] = {
        {0, 0, {2, 3}}, {1, 0, {7, 3}}, {2, 0, {2, 6}}, {3, 0, {7, 6}}, {0, 1, {16, 24}}, {1, 1, {56, 24}},
    };
    for (const Case& c : cases) {
        BrushFixture f;
        f.make_window(10, 10, true);
        f.view.flip_mode = c.flip;
        f.view.cutout_window = c.cutout;
        // The cut-out case uses an 80 x 80 picture, so the 8 x 8 block for window point (2, 3)
        // starts at (16, 24).
        const int side = c.cutout ? 80 : 10;
        f.doc.dib.create(side, side, Background::white, {});
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) f.doc.dib.set_pixel(x, y, x, y, 99);
        // Reads the displayed picture, not the layer.
        f.app.stroke_switches.eyedropper_from_select_layer = false;
        f.right_down(2, 3);
        EXPECT_EQ(f.app.brush.current_colour(), (Rgb{c.shown.x, c.shown.y, 99})) << c.flip << " " << c.cutout;
    }
}

TEST_F(RightButton, PointsOutsideThePictureAreIgnored) {
    app.brush.set_current_colour({1, 2, 3});
    // Each point is one step outside one edge of the 10 x 10 picture.
    for (const Point p : {Point{-1, 4}, Point{4, -1}, Point{10, 4}, Point{4, 10}}) {
        auto c = ctx();
        EXPECT_FALSE(pick_colour(c, p));
    }
    EXPECT_EQ(app.brush.current_colour(), (Rgb{1, 2, 3}));
}

TEST_F(RightButton, TheEyedropperKindPicksWithTheLeftButton) {
    app.brush.kind = BrushKind::eyedropper;
    app.brush.list_index = to_int(BrushKind::eyedropper);
    press(4, 4);
    EXPECT_EQ(app.brush.current_colour(), (Rgb{255, 0, 0}));
    // The layer starts zeroed, so every alpha other than that of the picked pixel staying 0 shows
    // that the left press painted nothing.
    for (std::size_t i = 0; i < layer->pixels.bytes.size(); i += 4) {
        if (i == layer->pixels.offset(4, 4)) continue;
        ASSERT_EQ(layer->pixels.bytes[i + 3], 0);
    }
}

}  // namespace
}  // namespace tav
