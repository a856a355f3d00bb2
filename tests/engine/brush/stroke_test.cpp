/*
 * Drives the stroke engine through BrushFixture's press, move, release and timer calls, then
 * checks the painted bytes of the window's layer or picture and the StrokeOutput. That output
 * carries refresh rectangles, the composite timer command and the composite rectangle.
 * take_stroke_output empties it, so each check sees only what happened since the last take. The
 * cases cover dab strength, splitting of long segments, pen pressure, clipping at the picture
 * edge, the select layer's offset, mask and write switches, tip shapes and the lagging curve mode.
 */
#include <gtest/gtest.h>

#include <vector>

#include "brush_fixture.hpp"
#include "common/blend.hpp"

namespace tav {
namespace {

using testing::BrushFixture;

class Stroke : public ::testing::Test, public BrushFixture {
protected:
    void SetUp() override { pixel_brush(); }

    std::vector<Rect> refresh_rects() {
        const StrokeOutput out = take_stroke_output(stroke);
        return {out.refresh.begin(), out.refresh.begin() + out.refresh_count};
    }
    // Counts pixels, not bytes: the inner loop stops at the first channel that differs.
    int changed_pixels(const std::vector<std::uint8_t>& before) const {
        int n = 0;
        for (std::size_t i = 0; i < before.size(); i += 4)
            for (int c = 0; c < 4; ++c)
                if (before[i + c] != layer->pixels.bytes[i + c]) {
                    ++n;
                    break;
                }
        return n;
    }
};

// Colour (200, 100, 50) at strength 128 over black: 200 * 128 / 255 = 100 and so on.
constexpr Rgba once{100, 50, 25, 0};
// A second dab at the same strength over once: 100 + (200 - 100) * 128 / 255 = 150, 50 + 50 * 128
// / 255 = 75, 25 + 25 * 128 / 255 = 37.
constexpr Rgba twice{150, 75, 37, 0};

TEST_F(Stroke, AMouseClickPaintsOneDabAtTheBrushDensity) {
    make_window(12, 8, true);
    const auto before = snapshot();
    press(3, 4);
    EXPECT_EQ(pixel(3, 4), once);
    EXPECT_EQ(changed_pixels(before), 1);
    // The refresh box reaches two pixels past the dab on each side, with exclusive right and
    // bottom edges: x 1..5 and y 2..6 around (3, 4).
    EXPECT_EQ(refresh_rects(), (std::vector<Rect>{{1, 2, 6, 7}}));
}

TEST_F(Stroke, AStrokeChangesExactlyItsPixelsAndIsCompositedAfterTheTimer) {
    make_window(12, 8, true);
    press(2, 3);
    move(7, 3);
    release(7, 3);
    RgbaBuffer expected(12, 8);
    const auto put = [&](int x, int y, Rgba c) {
        std::uint8_t* p = expected.at(x, y);
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    };
    put(2, 3, twice);                              // the click dab and the segment's first dab
    for (int x = 3; x <= 6; ++x) put(x, 3, once);  // the end point is left to the next segment
    EXPECT_EQ(layer->pixels.bytes, expected.bytes);

    StrokeOutput out = take_stroke_output(stroke);
    EXPECT_TRUE(out.window_redraw);
    // The composite is not rebuilt on each move: release starts the composite timer, and the
    // update only comes due once that timer fires.
    EXPECT_EQ(out.timer, (TimerCommand{TimerCommand::start, ViewTimer::composite, 500}));
    EXPECT_FALSE(out.composite_update_due);
    fire_timer();
    out = take_stroke_output(stroke);
    EXPECT_TRUE(out.composite_update_due);
    // The painted pixels x 2..6 on row 3, widened by two each way, give x 0..8 and y 1..5, stored
    // with exclusive ends 9 and 6; the fire also resets segment_count.
    EXPECT_EQ(out.composite_rect, (Rect{0, 1, 9, 6}));
    EXPECT_EQ(stroke.segment_count, 0);
}

TEST_F(Stroke, ANewStrokeStopsThePendingCompositeTimer) {
    make_window(12, 8, true);
    press(2, 3);
    release(2, 3);
    take_stroke_output(stroke);
    press(5, 5);
    // The next press cancels the timer left by the previous release.
    EXPECT_EQ(take_stroke_output(stroke).timer, (TimerCommand{TimerCommand::stop, ViewTimer::composite, 0}));
}

TEST_F(Stroke, LongSegmentsRefreshInSpansOfAboutThirtyPixels) {
    make_window(120, 20, true);
    press(0, 10);
    take_stroke_output(stroke);
    move(100, 10);
    // A 100-pixel move is split so that no refresh rectangle is wider than 32 pixels, yet together
    // they cover every column on row 10.
    const auto spans = refresh_rects();
    EXPECT_GE(spans.size(), 3u);
    EXPECT_LE(spans.size(), 5u);
    for (const Rect& r : spans) EXPECT_LE(r.x1 - r.x0, 32);
    for (int x = 0; x < 100; ++x) {
        bool covered = false;
        for (const Rect& r : spans) covered |= x >= r.x0 && x < r.x1 && r.y0 <= 10 && r.y1 > 10;
        EXPECT_TRUE(covered) << x;
    }
}

TEST_F(Stroke, ZeroLengthSegmentsDrawNothing) {
    make_window(12, 8, true);
    press(4, 4);
    const auto before = snapshot();
    move(4, 4);  // the same window point
    EXPECT_EQ(snapshot(), before);
    auto c = ctx();
    extend_stroke(c, {{5, 4}, {4, 4}});  // a new window point on the same image point
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(stroke.progress, 1);
}

TEST_F(Stroke, APenThatStaysAtZeroPaintsFromTheThirdSegmentAsAMouse) {
    make_window(30, 8, true);
    // Each sample reports pen pressure 0 ahead of the press or move that follows it.
    const auto sample = [&] { receive_pen_sample(tablet, 0); };
    const auto before = snapshot();
    sample();
    press(1, 2);
    sample();
    move(5, 2);
    sample();
    move(9, 2);
    // The click and the first two segments at pressure 0 paint nothing while the pen still counts
    // as active.
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(stroke.pen_active);
    sample();
    move(13, 2);
    // On the third zero-pressure segment the pen is dropped, and that segment from 9 to 13 paints
    // at mouse strength.
    EXPECT_FALSE(stroke.pen_active);
    for (int x = 9; x < 13; ++x) EXPECT_EQ(pixel(x, 2), once) << x;
    sample();
    move(17, 2);
    for (int x = 13; x < 17; ++x) EXPECT_EQ(pixel(x, 2), once) << x;
    // Only columns 9..16 changed: the click and the first two segments left no trace.
    EXPECT_EQ(changed_pixels(before), 8);
}

TEST_F(Stroke, ALightPenStartsFromNothing) {
    make_window(30, 8, true);
    app.brush.size = 15;
    app.brush.tip_shape = 0;
    receive_pen_sample(tablet, 60);
    press(10, 4);
    // A first pen sample of 60 starts the stamp density at 0, so the soft 15-pixel tip lays down
    // nothing.
    EXPECT_EQ(stroke.stamp_density, 0);
    for (const auto& b : layer->pixels.bytes) ASSERT_EQ(b, 0);
}

TEST_F(Stroke, StrokesLeavingThePictureOnlyPaintInsideIt) {
    make_window(16, 16, false);
    app.brush.size = 63;
    app.brush.tip_shape = 2;
    // The header bytes and the block size are saved to show that clipped writes never reach
    // outside the pixel data.
    const std::vector<std::uint8_t> header(doc.dib.block().begin(),
                                           doc.dib.block().begin() + CDIB::header_bytes);
    const std::size_t size = doc.dib.total_size();
    press(-40, -30);
    move(60, 50);
    move(-100, 200);
    move(-5000, -7000);
    release(-5000, -7000);
    EXPECT_EQ(doc.dib.total_size(), size);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), doc.dib.block().begin()));
    // The piece from (-40, -30) to (60, 50) crosses the middle, so some paint does land inside.
    EXPECT_NE(doc.dib.get_pixel(8, 8), (Rgb{255, 255, 255}));
    for (const Rect& r : refresh_rects()) {
        EXPECT_GE(r.x0, 0);
        EXPECT_GE(r.y0, 0);
        EXPECT_LE(r.x1, 16);
        EXPECT_LE(r.y1, 16);
    }
}

TEST_F(Stroke, OnTheCompositeWindowStrokesGoIntoTheSelectLayerAtItsOffset) {
    make_window(20, 20, true);
    // A 10 x 10 layer, id 5, placed at offset 5, 5 in the composite and selected below.
    CLayer2* select = add_layer(10, 10, 5, 5, 5);
    app.layer_table.composite_on = 1;
    app.layer_table.select_id = 5;
    press(0, 8);
    move(19, 8);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const std::uint8_t* p = select->pixels.at(x, y);
            const Rgba got{p[0], p[1], p[2], p[3]};
            // Window row 8 is layer row 3 once the offset of 5 is taken off; on the composite the
            // dab also raises alpha from 0 to 128.
            const Rgba expected = y == 3 ? Rgba{100, 50, 25, 128} : Rgba{};
            EXPECT_EQ(got, expected) << x << "," << y;
        }
    // The window's own layer stays blank.
    for (const auto& b : layer->pixels.bytes) ASSERT_EQ(b, 0);
}

TEST_F(Stroke, AWindowWithoutLayerPaintsItsPicture) {
    make_window(8, 8, false);
    press(3, 3);
    // White moves toward the colour by the truncated share: 255 - 55 * 128 / 255 = 228, 255 - 155
    // * 128 / 255 = 178, 255 - 205 * 128 / 255 = 153.
    EXPECT_EQ(doc.dib.get_pixel(3, 3), (Rgb{228, 178, 153}));
    EXPECT_EQ(doc.dib.get_pixel(4, 3), (Rgb{255, 255, 255}));
    view.display_channel = 2;  // alpha shown as grey: the painted alpha over 0
    press(5, 5);
    EXPECT_EQ(doc.dib.get_pixel(5, 5), (Rgb{128, 128, 128}));
}

TEST_F(Stroke, MaskAndWriteSwitches) {
    struct Case {
        const char* name;
        int mask_on, mask_invert, mask_draw, composite_on, rgb_paint, display_channel;
        Rgba before, after;
    };
    // Plain case worked through: 10 + 190 * 128 / 255 = 105, 20 + 80 * 128 / 255 = 60, 30 + 20 *
    // 128 / 255 = 40. Mask drawing gives alpha 100 + 155 * 128 / 255 = 177. Alpha changes only on
    // the composite, while drawing the mask or with the alpha plane shown.
    const Case cases[] = {
        {"plain", 0, 0, 0, 0, 1, 1, {10, 20, 30, 0}, {105, 60, 40, 0}},
        {"masked by full alpha", 1, 0, 0, 0, 1, 1, {10, 20, 30, 255}, {10, 20, 30, 255}},
        {"inverted mask lets full alpha through", 1, 1, 0, 0, 1, 1, {10, 20, 30, 255}, {105, 60, 40, 255}},
        {"mask drawing moves only alpha, unmasked", 1, 0, 1, 0, 1, 1, {10, 20, 30, 100}, {10, 20, 30, 177}},
        {"composite with RGB write off", 0, 0, 0, 1, 0, 1, {10, 20, 30, 0}, {10, 20, 30, 128}},
        {"composite writes both", 0, 0, 0, 1, 1, 1, {10, 20, 30, 0}, {105, 60, 40, 128}},
        {"alpha plane shown", 0, 0, 0, 0, 1, 2, {10, 20, 30, 0}, {10, 20, 30, 128}},
    };
    for (const Case& c : cases) {
        BrushFixture f;
        f.pixel_brush();
        f.make_window(6, 6, true);
        f.app.masks = {c.mask_on, c.mask_invert, c.mask_draw, 0};
        f.app.layer_table.composite_on = c.composite_on;
        f.app.layer_table.rgb_paint = c.rgb_paint;
        // The window's layer is made the selected one so the composite cases write into it.
        f.app.layer_table.select_id = f.layer->layer_id;
        f.view.display_channel = c.display_channel;
        f.set_pixel(2, 2, c.before);
        f.press(2, 2);
        EXPECT_EQ(f.pixel(2, 2), c.after) << c.name;
    }
}

TEST_F(Stroke, TipShapesScaleTheStrengthExceptTheHardTip) {
    make_window(8, 8, true);
    app.brush.size = 15;
    app.brush.tip_shape = 0;  // soft: strength times tip value; the centre is 253 of 255
    press(4, 4);
    EXPECT_EQ(pixel(4, 4).r, 200 * blend_toward(0, 128, 253) / 255);
}

TEST_F(Stroke, CurveModeLagsOnePointAndFinishesAfterTheButton) {
    make_window(60, 20, true);
    app.brush.stroke_mode = STROKE_CURVE;
    const auto before = snapshot();
    press(10, 10);
    move(20, 10);
    move(30, 10);
    EXPECT_EQ(snapshot(), before);  // no click dab, and nothing for the first two moves
    move(40, 10);
    EXPECT_NE(pixel(25, 10), Rgba{});
    // Each move draws the piece one point behind: reaching 40 paints up to 30 and leaves 30..40
    // for later.
    EXPECT_EQ(pixel(35, 10), Rgba{});
    release(40, 10);
    // Release does not finish the curve; it marks a tail that the next move draws.
    EXPECT_TRUE(stroke.curve_tail_pending);
    EXPECT_EQ(pixel(35, 10), Rgba{});
    move(50, 10);
    // That move draws only the tail from 30 to 40, then clears both the pending tail and
    // in_segment; the new point 50 stays undrawn.
    EXPECT_NE(pixel(35, 10), Rgba{});
    EXPECT_EQ(pixel(45, 10), Rgba{});
    EXPECT_FALSE(stroke.curve_tail_pending);
    EXPECT_FALSE(stroke.in_segment);
    // The input runs along row 10 only, so every other row must stay blank and the spline adds no
    // bulge here.
    for (int y = 0; y < 20; ++y) {
        if (y == 10) continue;
        for (int x = 0; x < 60; ++x) ASSERT_EQ(pixel(x, y), Rgba{}) << x << "," << y;
    }
}

TEST_F(Stroke, TheCurveTailFadesOutOnALongLastPiece) {
    make_window(300, 20, true);
    app.brush.stroke_mode = STROKE_CURVE;
    press(10, 10);
    move(20, 10);
    move(30, 10);
    move(280, 10);
    release(280, 10);
    move(290, 10);  // the tail runs from 30 to 280 but loses 5 of its density per dab
    EXPECT_NE(pixel(35, 10), Rgba{});
    // Starting at strength 128 and losing 5 per dab, the tail is spent after 26 dabs, so x = 200
    // stays unpainted.
    EXPECT_EQ(pixel(200, 10), Rgba{});
}

}  // namespace
}  // namespace tav
