/*
 * Checks what a single size 1 dab of each kind does to one pixel, then how the eraser and lens
 * behave on composite windows and on a window without a layer. The parameterised test puts the
 * case colour in the current colour, at the copy source and in the FIX picture under the pixel. It
 * then applies one optional setup such as FOG, stamp mode, extended tone or mask drawing, stamps
 * at the case strength and compares the pixel.
 */
#include <gtest/gtest.h>

#include "kinds_fixture.hpp"

namespace tav {
namespace {

using testing::KindsFixture;

// One pixel at (2, 0) of a 4 x 1 layer, painted by a size 1 dab. The brush colour of the case
// is put everywhere a kind may take it from: the current colour and alpha density, the FIX
// picture under the pixel, and the copy source two pixels to the left.
enum class Setup { plain, fog, stamp_mode, extended_green, mask_drawing };

struct PixelCase {
    const char* what;
    BrushKind kind;
    // target is the pixel before the dab. strength is used both as the brush density and as the
    // stamp density.
    Rgba target;
    Rgba colour;
    int strength;
    Rgba expected;
    Setup setup = Setup::plain;
};

class KindPixel : public ::testing::TestWithParam<PixelCase>, public KindsFixture {};

TEST_P(KindPixel, PaintsTheTargetTowardTheBrushColour) {
    const PixelCase& c = GetParam();
    make_composite_window(4, 1);
    brush(c.kind, 1, c.strength);
    colour(c.colour);
    set_pixel(0, 0, c.colour);
    set_pixel(2, 0, c.target);
    // fix() copies the whole layer into the FIX picture, and only the pixel under the dab is then
    // replaced, so the eraser paints the case colour back there.
    fix();
    set_fix_pixel(2, 0, c.colour);
    // Offset (-2, 0) sends copy kinds stamping at (2, 0) to (0, 0), which holds the case colour.
    app.copy_source = {{0, 0}, {-2, 0}, true};
    switch (c.setup) {
        case Setup::plain:
            break;
        case Setup::fog:
            // FOG is switched on through the drafter box operation; under it lighten takes the
            // channel maximum and darken the minimum, as the cases show.
            tools.drafter_box_operation = ToolActivity::fog_operation;
            break;
        case Setup::stamp_mode:
            app.stroke_switches.stamp_mode = true;
            break;
        case Setup::extended_green:
            tools.extended_tone = true;
            // With tone channel 2, only the green channel is painted in the cases below.
            tools.tone_channel = 2;
            break;
        case Setup::mask_drawing:
            app.masks.mask_on = 1;
            app.masks.mask_draw = 1;
            break;
    }
    stamp(2, 0, c.strength);
    EXPECT_EQ(pixel(2, 0), c.expected) << c.what;
}

// black is also fully transparent, so it stands for an empty pixel.
const Rgba black{0, 0, 0, 0};
const Rgba grey200{200, 200, 200, 255};

// The half-strength eraser moves each channel by the truncated difference: 200 - 190 * 128 / 255 =
// 200 - 95 = 105, and alpha 255 - 215 * 128 / 255 = 255 - 107 = 148. Lighten gives 100 + 128 * 155
// / 255 = 177 on red. Darken under FOG gives min(200, 128) = 128, then 200 and 0. Copy-alpha
// scales by the source alpha: 200 * 128 / 255 = 100, alpha 128 * 128 / 255 = 64. Under mask
// drawing, the copy kinds leave the colour channels at 0 and write only the alpha.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KindPixel,
    ::testing::Values(
        // 200 * 128 / 255 = 100 and so on.
        PixelCase{"normal", BrushKind::normal, black, {200, 100, 50, 255}, 128, {100, 50, 25, 128}},
        PixelCase{
            "crayon without paper", BrushKind::crayon, black, {200, 100, 50, 255}, 128, {100, 50, 25, 128}},
        PixelCase{"airbrush without paper",
                  BrushKind::airbrush,
                  black,
                  {200, 100, 50, 255},
                  128,
                  {100, 50, 25, 128}},
        PixelCase{"eraser paints the FIX picture back",
                  BrushKind::eraser,
                  grey200,
                  {10, 20, 30, 40},
                  255,
                  {10, 20, 30, 40}},
        PixelCase{"eraser at half strength",
                  BrushKind::eraser,
                  grey200,
                  {10, 20, 30, 40},
                  128,
                  {105, 110, 115, 148}},
        // Screen: each channel moves toward white by the colour's channel.
        PixelCase{"lighten",
                  BrushKind::lighten,
                  {100, 100, 100, 255},
                  {128, 0, 255, 255},
                  255,
                  {177, 100, 255, 255}},
        PixelCase{"lighten during FOG",
                  BrushKind::lighten,
                  {100, 100, 100, 255},
                  {128, 0, 255, 255},
                  255,
                  {128, 100, 255, 255},
                  Setup::fog},
        // Multiply: mid-grey halves the target.
        PixelCase{"darken with mid-grey",
                  BrushKind::darken,
                  grey200,
                  {128, 128, 128, 255},
                  255,
                  {101, 101, 101, 255}},
        PixelCase{"darken with white paints white",
                  BrushKind::darken,
                  grey200,
                  {255, 255, 255, 255},
                  255,
                  {255, 255, 255, 255}},
        PixelCase{"darken with near white paints it",
                  BrushKind::darken,
                  grey200,
                  {251, 252, 253, 255},
                  255,
                  {251, 252, 253, 255}},
        PixelCase{"darken with white in stamp mode multiplies",
                  BrushKind::darken,
                  grey200,
                  {255, 255, 255, 255},
                  255,
                  grey200,
                  Setup::stamp_mode},
        PixelCase{"darken with white during FOG keeps the minimum",
                  BrushKind::darken,
                  grey200,
                  {255, 255, 255, 255},
                  255,
                  grey200,
                  Setup::fog},
        PixelCase{"darken during FOG",
                  BrushKind::darken,
                  grey200,
                  {128, 250, 0, 255},
                  255,
                  {128, 200, 0, 255},
                  Setup::fog},
        PixelCase{"copy", BrushKind::copy, black, {200, 100, 50, 128}, 255, {200, 100, 50, 128}},
        PixelCase{"copy-alpha scales by the source alpha",
                  BrushKind::copy_alpha,
                  black,
                  {200, 100, 50, 128},
                  255,
                  {100, 50, 25, 64}},
        PixelCase{"copy-alpha copies nothing where the source alpha is 0",
                  BrushKind::copy_alpha,
                  grey200,
                  {0, 0, 0, 0},
                  255,
                  grey200},
        PixelCase{"copy lighten",
                  BrushKind::copy_lighten,
                  {100, 100, 100, 255},
                  {128, 0, 255, 255},
                  255,
                  {177, 100, 255, 255}},
        PixelCase{
            "copy darken", BrushKind::copy_darken, grey200, {128, 128, 128, 255}, 255, {101, 101, 101, 255}},
        PixelCase{"copy-alpha lighten with no source alpha",
                  BrushKind::copy_alpha_lighten,
                  {100, 100, 100, 255},
                  {128, 0, 255, 0},
                  255,
                  {100, 100, 100, 255}},
        // White-out: w = 255 - min = 55; 255 moves 55 * 55 / 255 = 11.
        PixelCase{"white-out leaves light colours out",
                  BrushKind::copy_white_out,
                  black,
                  {255, 255, 200, 255},
                  255,
                  {11, 11, 9, 255}},
        PixelCase{"white-out copies dark colours",
                  BrushKind::copy_white_out,
                  grey200,
                  {0, 0, 0, 255},
                  255,
                  {0, 0, 0, 255}},
        PixelCase{"black-out leaves dark colours out",
                  BrushKind::copy_black_out,
                  grey200,
                  {0, 0, 0, 0},
                  255,
                  {200, 200, 200, 0}},
        PixelCase{"black-out copies light colours",
                  BrushKind::copy_black_out,
                  black,
                  {255, 255, 255, 255},
                  255,
                  {255, 255, 255, 255}},
        PixelCase{"copy-alpha white-out",
                  BrushKind::copy_alpha_white_out,
                  black,
                  {0, 0, 0, 128},
                  255,
                  {0, 0, 0, 64}},
        PixelCase{"copy-alpha black-out",
                  BrushKind::copy_alpha_black_out,
                  black,
                  {255, 255, 255, 128},
                  255,
                  {128, 128, 128, 64}},
        PixelCase{"extended tone paints one channel",
                  BrushKind::normal,
                  black,
                  {200, 100, 50, 255},
                  128,
                  {0, 50, 0, 128},
                  Setup::extended_green},
        PixelCase{"extended tone paints white fully",
                  BrushKind::normal,
                  black,
                  {255, 255, 255, 255},
                  128,
                  {128, 128, 128, 128},
                  Setup::extended_green},
        PixelCase{"copy-alpha mask drawing uses the scaled strength",
                  BrushKind::copy_alpha,
                  black,
                  {200, 100, 50, 128},
                  255,
                  {0, 0, 0, 64},
                  Setup::mask_drawing},
        PixelCase{"copy mask drawing",
                  BrushKind::copy,
                  black,
                  {200, 100, 50, 128},
                  255,
                  {0, 0, 0, 128},
                  Setup::mask_drawing},
        PixelCase{"light kinds glow on their timer only",
                  BrushKind::sparkle_cross,
                  black,
                  {200, 100, 50, 255},
                  255,
                  black},
        PixelCase{
            "the eyedropper paints nothing", BrushKind::eyedropper, black, {200, 100, 50, 255}, 255, black}));

// Cases that need a window set up differently from the parameterised test.
class KindsOnWindows : public ::testing::Test, public KindsFixture {};

TEST_F(KindsOnWindows, EraserWithoutFixPictureChangesNothing) {
    make_composite_window(4, 1);
    brush(BrushKind::eraser, 1, 255);
    set_pixel(2, 0, grey200);
    // An empty undo buffer means there is no FIX picture, so the eraser has nothing to paint back
    // and the pixel keeps grey200.
    view.undo_buffer = {};
    stamp(2, 0, 255);
    EXPECT_EQ(pixel(2, 0), grey200);
}

TEST_F(KindsOnWindows, EraserOnTheCompositeWindowReadsTheSelectLayersWindow) {
    make_composite_window(4, 1);
    // A second layer with id 7 gets its own window whose FIX picture is all 90, and it becomes the
    // selected layer.
    CLayer2* top = add_layer(4, 1, 7, 0, 0);
    CBitmapView top_view;
    top_view.undo_buffer = RgbaBuffer(4, 1);
    std::fill(top_view.undo_buffer.bytes.begin(), top_view.undo_buffer.bytes.end(), 90);
    top->window = &top_view;
    app.layer_table.select_id = 7;
    fix();  // the composite window's own FIX picture is not the one read
    brush(BrushKind::eraser, 1, 255);
    stamp(1, 0, 255);
    // The result is read from the selected layer's pixels, where the 90s from its window's FIX
    // picture are expected.
    const std::uint8_t* p = top->pixels.at(1, 0);
    EXPECT_EQ((Rgba{p[0], p[1], p[2], p[3]}), (Rgba{90, 90, 90, 90}));
}

// Size 3 at full density paints the centre of a 3 x 3 layer alone; its neighbours stay.
TEST_F(KindsOnWindows, LensBlursTowardTheEightNeighbours) {
    make_composite_window(3, 3);
    brush(BrushKind::lens, 3, 255);
    for (int i = 0; i < 9; ++i) set_pixel(i % 3, i / 3, {8 * i, 255 - 8 * i, 16, 255});
    // Zeroing the centre shows the result comes from the neighbours alone. Each channel is their
    // mean: 256 / 8 = 32 and 1784 / 8 = 223, with blue 16 and alpha 255 as in every neighbour.
    set_pixel(1, 1, black);
    stamp(1, 1, 255);
    // Sum over the eight neighbours of 8 i (i = 0..8 without 4) = 256; 255 - 8 i sums to 1784.
    EXPECT_EQ(pixel(1, 1), (Rgba{32, 223, 16, 255}));
}

TEST_F(KindsOnWindows, LensOnAWindowWithoutLayerPaintsTheCurrentColour) {
    // With false the window has no layer, so the paper is made neutral by hand and the result is
    // read from the document's RGB picture.
    make_window(3, 1, false);
    neutral_paper();
    brush(BrushKind::lens, 1, 255);
    colour({10, 20, 30, 255});
    stamp(1, 0, 255);
    EXPECT_EQ(doc.dib.get_pixel(1, 0), (Rgb{10, 20, 30}));
}

}  // namespace
}  // namespace tav
