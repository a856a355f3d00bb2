#include <gtest/gtest.h>

#include "kinds_fixture.hpp"

namespace tav {
namespace {

using testing::KindsFixture;

// A size 2 smudge paints only the dab's own pixel (the preview tip is 0 elsewhere). Pressing at
// (1, 1) picks up the picture; moving to (3, 1) makes dabs at (1, 1) and (2, 1), so the pixel at
// (2, 1) is painted with what the dab before found at (1, 1).
enum class Setup { plain, composite_off, mask_draw_invert, mask_on, extended_red };

struct SmudgeCase {
    const char* what;
    BrushKind kind;
    Rgba carried;  // the picture at (1, 1)
    Rgba target;   // the picture at (2, 1)
    int density;
    Rgba expected;
    Setup setup = Setup::plain;
};

class SmudgePixel : public ::testing::TestWithParam<SmudgeCase>, public KindsFixture {};

TEST_P(SmudgePixel, BlendsTheNextDabTowardThePickedUpPixel) {
    const SmudgeCase& c = GetParam();
    make_composite_window(4, 3);
    fill({255, 255, 255, 255});
    brush(c.kind, 2, c.density);
    colour({255, 0, 0, 0});
    set_pixel(1, 1, c.carried);
    set_pixel(2, 1, c.target);
    switch (c.setup) {
        case Setup::plain:
            break;
        case Setup::composite_off:
            app.layer_table.composite_on = 0;
            break;
        case Setup::mask_draw_invert:
            app.masks = {1, 1, 1, 0};
            break;
        case Setup::mask_on:
            app.masks.mask_on = 1;
            break;
        case Setup::extended_red:
            tools.extended_tone = true;
            break;
    }
    press(1, 1);
    move(3, 1);
    release(3, 1);
    EXPECT_EQ(pixel(2, 1), c.expected) << c.what;
}

const Rgba orange{200, 100, 50, 255};
const Rgba grey100{100, 100, 100, 255};
const Rgba clear_grey{100, 100, 100, 0};

INSTANTIATE_TEST_SUITE_P(
    Kinds, SmudgePixel,
    ::testing::Values(
        SmudgeCase{"smudge at full density", BrushKind::smudge, orange, {0, 0, 0, 0}, 255, orange},
        SmudgeCase{
            "smudge at half density", BrushKind::smudge, orange, {0, 0, 0, 0}, 128, {100, 50, 25, 128}},
        SmudgeCase{"dark diffusion where opaque",
                   BrushKind::smudge_spread_dark,
                   orange,
                   orange,
                   128,
                   {192, 88, 42, 255}},
        SmudgeCase{"light diffusion where opaque",
                   BrushKind::smudge_spread_light,
                   grey100,
                   grey100,
                   128,
                   {118, 118, 118, 255}},
        // Toward the current red: a full red channel stays, the empty ones pull down.
        SmudgeCase{
            "smudge toward the colour", BrushKind::smudge_colour, grey100, grey100, 255, {100, 80, 80, 255}},
        SmudgeCase{
            "smudge with alpha, dark", BrushKind::smudge_dark, orange, orange, 128, {196, 94, 46, 255}},
        SmudgeCase{
            "smudge with alpha, light", BrushKind::smudge_light, grey100, grey100, 128, {109, 109, 109, 255}},
        // Where the alpha is low the colour moves to the edge colour and the current red.
        SmudgeCase{"edge smudge, dark",
                   BrushKind::edge_smudge_dark,
                   clear_grey,
                   clear_grey,
                   128,
                   {100, 69, 69, 128}},
        SmudgeCase{"edge smudge, light",
                   BrushKind::edge_smudge_light,
                   clear_grey,
                   clear_grey,
                   128,
                   {148, 116, 116, 128}},
        // Without compositing the edge is measured against the alpha density (0 here), and only
        // the colour is written.
        SmudgeCase{"edge smudge without compositing",
                   BrushKind::edge_smudge_dark,
                   grey100,
                   grey100,
                   128,
                   {100, 69, 69, 255},
                   Setup::composite_off},
        SmudgeCase{"mask drawing with invert leaves an even alpha alone",
                   BrushKind::smudge,
                   {100, 100, 100, 200},
                   {100, 100, 100, 200},
                   255,
                   {100, 100, 100, 200},
                   Setup::mask_draw_invert},
        SmudgeCase{"mask on keeps the alpha of an RGB window",
                   BrushKind::smudge,
                   orange,
                   {0, 0, 0, 0},
                   255,
                   {200, 100, 50, 0},
                   Setup::mask_on},
        SmudgeCase{"extended tone smudges one channel",
                   BrushKind::smudge,
                   orange,
                   {0, 0, 0, 0},
                   255,
                   {200, 0, 0, 255},
                   Setup::extended_red}));

class Smudge : public ::testing::Test, public KindsFixture {};

TEST(SmudgeClick, ASingleClickChangesNothing) {
    for (BrushKind kind :
         {BrushKind::smudge, BrushKind::smudge_dark, BrushKind::smudge_light, BrushKind::smudge_colour,
          BrushKind::edge_smudge_dark, BrushKind::edge_smudge_light, BrushKind::smudge_spread_dark,
          BrushKind::smudge_spread_light}) {
        KindsFixture f;
        f.make_composite_window(8, 8);
        for (int i = 0; i < 64; ++i) f.set_pixel(i % 8, i / 8, {3 * i, 255 - 3 * i, i, 4 * i});
        f.brush(kind, 5, 255);
        const auto before = f.snapshot();
        f.press(4, 4);
        f.release(4, 4);
        EXPECT_EQ(f.snapshot(), before) << "kind " << to_int(kind);
        EXPECT_EQ(take_stroke_output(f.stroke).refresh_count, 0) << "kind " << to_int(kind);
    }
}

// Each dab hands on the picture as it found it, so a colour moves one dab along.
TEST_F(Smudge, EachDabCarriesWhatTheDabBeforeFound) {
    make_composite_window(7, 3);
    fill({255, 255, 255, 255});
    set_pixel(1, 1, orange);
    brush(BrushKind::smudge, 3, 255);
    press(1, 1);
    move(5, 1);
    EXPECT_EQ(pixel(1, 1), orange);
    EXPECT_EQ(pixel(2, 1), orange);
    EXPECT_EQ(pixel(3, 1), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixel(4, 1), (Rgba{255, 255, 255, 255}));
}

// Dabs past the picture's edge paint nothing and pass the edge pixel on.
TEST_F(Smudge, AStrokeFromOutsideDragsTheEdgePixelIn) {
    make_composite_window(4, 3);
    fill({255, 255, 255, 255});
    set_pixel(0, 1, orange);
    brush(BrushKind::smudge, 3, 255);
    press(-1, 1);
    move(2, 1);
    EXPECT_EQ(pixel(0, 1), orange);
    EXPECT_EQ(pixel(1, 1), orange);
    EXPECT_EQ(pixel(2, 1), (Rgba{255, 255, 255, 255}));
}

}  // namespace
}  // namespace tav
