/*
 * Tests the copy brush kinds on a 6 x 4 composite window filled with a gradient. Right-button and
 * space-bar events set the source and the destination, and the tests check the copy_source point
 * and shift, the pixels a stamp then writes, the preview drawn into the shown picture and the
 * repaint rectangles. Each test starts from SetUp's gradient; snapshot and stamp come from the
 * shared fixture.
 */
#include <gtest/gtest.h>

#include "brush/copy_brush_events.hpp"
#include "brush/copy_source_read.hpp"
#include "kinds_fixture.hpp"

namespace tav {
namespace {

using testing::KindsFixture;

const Rgba red{255, 0, 0, 255};

class CopyKinds : public ::testing::Test, public KindsFixture {
protected:
    void SetUp() override {
        make_composite_window(6, 4);
        // Pixel i sits at (i % 6, i / 6) and gets {10i, 240 - 10i, 5i, 255 - i}; for example,
        // layer (2, 1) is i = 8, giving {80, 160, 40, 247}, and (3, 2) is i = 15, giving {150, 90,
        // 75, 240}, the values the preview test checks.
        for (int i = 0; i < 24; ++i) set_pixel(i % 6, i / 6, {10 * i, 240 - 10 * i, 5 * i, 255 - i});
    }
    // A right double click as the view delivers it: press, release, double click, release.
    void right_double_click_at(int x, int y) {
        right_down(x, y);
        right_up(x, y);
        right_double(x, y);
        right_up(x, y);
    }
    // Passes the same point as both ends of the pair; the bool is whether the copy brush took the
    // key, false in other click modes or with other brush kinds.
    bool space(bool down, int x, int y) {
        auto c = ctx();
        return down ? copy_space_down(c, {{x, y}, {x, y}}) : copy_space_up(c, {{x, y}, {x, y}});
    }
    // Reads the displayed picture, which holds the preview and the flip, not the layer.
    Rgb shown(int x, int y) const { return doc.dib.get_pixel(x, y); }
};

TEST_F(CopyKinds, WithNoSourceSetACopyStrokeChangesNothing) {
    for (BrushKind kind : {BrushKind::copy, BrushKind::copy_alpha}) {
        brush(kind, 5, 255);
        const auto before = snapshot();
        press(1, 1);
        move(4, 2);
        release(4, 2);
        EXPECT_EQ(snapshot(), before) << "kind " << to_int(kind);
    }
    EXPECT_FALSE(app.copy_source.source_set);
}

TEST_F(CopyKinds, DoubleClickTakesTheSourceAndARightClickTheDestination) {
    brush(BrushKind::copy, 1, 255);
    set_pixel(1, 1, red);
    right_double_click_at(1, 1);
    EXPECT_EQ(app.brush.kind, BrushKind::copy);  // neither the eraser nor the eyedropper
    EXPECT_TRUE(app.copy_source.source_set);
    EXPECT_EQ(app.copy_source.copy_point, (Point{1, 1}));
    EXPECT_EQ(app.copy_source.move_value, (Point{0, 0}));
    EXPECT_TRUE(take_stroke_output(stroke).copy_source_changed);

    right_down(3, 2);
    move(4, 2);  // dragging moves the destination along
    right_up(4, 2);
    EXPECT_EQ(app.brush.kind, BrushKind::copy);
    // The shift is source minus destination, taken where the drag ends: (1, 1) - (4, 2) = (-3,
    // -1).
    EXPECT_EQ(app.copy_source.move_value, (Point{-3, -1}));
    stamp(4, 2, 255);
    EXPECT_EQ(pixel(4, 2), red);
}

TEST_F(CopyKinds, TheSourceIsHeldToTheCanvasAndLaterSourcesKeepTheShift) {
    brush(BrushKind::copy_alpha, 1, 255);
    right_double_click_at(-5, 100);
    // A source off the canvas is held to it: (-5, 100) becomes (0, 4).
    EXPECT_EQ(app.copy_source.copy_point, (Point{0, 4}));
    right_down(2, 2);
    right_up(2, 2);
    right_double(5, 3);
    EXPECT_EQ(app.copy_source.copy_point, (Point{5, 3}));
    // The destination (2, 2) set the shift (0 - 2, 4 - 2) = (-2, 2), and taking a new source at
    // (5, 3) keeps it.
    EXPECT_EQ(app.copy_source.move_value, (Point{-2, 2}));
}

TEST_F(CopyKinds, TheSpaceBarTakesSourceOnPressAndDestinationOnRelease) {
    brush(BrushKind::copy, 1, 255);
    set_pixel(1, 1, red);
    EXPECT_TRUE(space(true, 1, 1));
    EXPECT_TRUE(space(false, 4, 2));
    EXPECT_EQ(app.copy_source.move_value, (Point{-3, -1}));
    stamp(4, 2, 255);
    EXPECT_EQ(pixel(4, 2), red);

    app.click_mode = ClickMode::MAGNIFY;
    // Neither the magnifier mode nor a normal brush takes the source, so copy_point stays at (1,
    // 1).
    EXPECT_FALSE(space(true, 0, 0));
    app.click_mode = ClickMode::BRUSH;
    brush(BrushKind::normal, 1, 255);
    EXPECT_FALSE(space(true, 0, 0));
    EXPECT_EQ(app.copy_source.copy_point, (Point{1, 1}));
}

// The copy buffer takes the select layer around the source; holding the right button shows it
// centred on the pointer, mirrored as the window is, and releasing draws the layer again.
TEST_F(CopyKinds, ThePreviewShowsTheSourceUnderThePointerWhileTheButtonIsHeld) {
    brush(BrushKind::copy, 1, 255);
    set_pixel(1, 1, red);
    right_double_click_at(1, 1);
    const std::vector<std::uint8_t>& buffer = copy_buffer(app);
    // Index 50 * copy_buffer_side + 50 is the buffer's centre, the source pixel, here the red byte
    // of red.
    EXPECT_EQ(buffer[4 * (50 * copy_buffer_side + 50)], 255);
    EXPECT_EQ(buffer[4 * (50 * copy_buffer_side + 51) + 1], 240 - 10 * 8);  // layer (2, 1)
    take_stroke_output(stroke);

    // With flip_mode 1 the shown column is 6 - 1 - x, so layer column 4 shows at column 1.
    view.flip_mode = 1;
    right_down(3, 2);
    EXPECT_EQ(shown(6 - 1 - 3, 2), (Rgb{255, 0, 0}));
    // One pixel right of the pointer shows the source's right neighbour, layer (2, 1).
    EXPECT_EQ(shown(6 - 1 - 4, 2), (Rgb{80, 160, 40}));
    EXPECT_EQ(take_stroke_output(stroke).repaint_rect, (Rect{0, 0, 6, 4}));
    right_up(3, 2);
    EXPECT_EQ(shown(6 - 1 - 3, 2), (Rgb{150, 90, 75}));  // layer (3, 2)
    EXPECT_EQ(take_stroke_output(stroke).repaint_rect, (Rect{0, 0, 6, 4}));
}

TEST_F(CopyKinds, WindowsWithoutLayerShowNoPreview) {
    KindsFixture plain;
    plain.make_window(6, 4, false);
    plain.brush(BrushKind::copy, 1, 255);
    plain.right_down(3, 2);
    plain.right_up(3, 2);
    // Without layers nothing is previewed, so the shown pixel stays white and the repaint
    // rectangle is empty.
    EXPECT_EQ(plain.doc.dib.get_pixel(3, 2), (Rgb{255, 255, 255}));
    EXPECT_TRUE(rect_empty(take_stroke_output(plain.stroke).repaint_rect));
}

}  // namespace
}  // namespace tav
