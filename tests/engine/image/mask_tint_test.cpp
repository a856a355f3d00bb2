/*
 * Checks mask_tint_pixel for each display mode against fixed colours and alphas. It then checks
 * that render_layer tints only while the mask is on and gives the same DIB as
 * render_layer_reference.
 */
#include <gtest/gtest.h>

#include "image/render_layer.hpp"
#include "view_fixture.hpp"

namespace tav {

using testing::TestWindow;

TEST(MaskTint, EveryDisplayMode) {
    struct Case {
        int display, invert;
        Rgb in;
        int alpha;
        Rgb out;
    };
    const Rgb white{255, 255, 255}, colour{200, 100, 50};
    // Modes 0 and 10 leave the colour; in mode 1, alpha 255 turns white red and alpha 0 leaves the
    // colour, and invert swaps those roles. Modes 2 and 3 keep one channel and zero the others.
    const Case cases[] = {
        {0, 0, colour, 255, colour},          {10, 0, colour, 255, colour},
        {1, 0, white, 255, {255, 0, 0}},      {1, 0, colour, 0, colour},
        {1, 0, colour, 128, {200, 50, 25}},   {1, 1, white, 0, {255, 0, 0}},
        {2, 0, colour, 255, {0, 100, 0}},     {3, 0, colour, 255, {0, 0, 50}},
        {3, 1, colour, 255, colour},          {11, 0, white, 0, {127, 127, 127}},
        {11, 0, white, 255, {255, 127, 127}}, {12, 0, colour, 128, {100, 152, 25}},
        {13, 0, colour, 255, {100, 50, 255}}, {13, 1, colour, 255, {100, 50, 25}},
    };
    for (const Case& c : cases) {
        const MaskSwitches mask{1, c.invert, 0, c.display};
        int r = c.in.red, g = c.in.green, b = c.in.blue;
        mask_tint_pixel(mask, r, g, b, c.alpha);
        EXPECT_EQ((Rgb{r, g, b}), c.out)
            << "mode " << c.display << " invert " << c.invert << " alpha " << c.alpha;
    }
}

// The tint comes after the checkerboard, on the render's per-pixel path, and only while the mask
// is on; both paths of the render agree.
TEST(MaskTint, RenderTintsOnlyWhileTheMaskIsOn) {
    RgbaBuffer source(2, 1);
    // Pixel 0 is opaque white and pixel 1 is the colour with alpha 0; each pair of expected values
    // below differs only by whether the mask is on.
    const std::uint8_t pixels[] = {255, 255, 255, 255, 200, 100, 50, 0};
    std::copy(std::begin(pixels), std::end(pixels), source.bytes.begin());
    for (int on = 0; on <= 1; ++on) {
        TestWindow fast(2, 1), slow(2, 1);
        RenderOptions options;
        options.mask = {on, 0, 0, 11};
        render_layer(fast.view, source, {0, 0, 2, 1}, options);
        render_layer_reference(slow.view, source, {0, 0, 2, 1}, options);
        EXPECT_EQ(fast.doc.dib.block(), slow.doc.dib.block());
        EXPECT_EQ(fast.doc.dib.get_pixel(0, 0), on ? (Rgb{255, 127, 127}) : (Rgb{255, 255, 255}));
        EXPECT_EQ(fast.doc.dib.get_pixel(1, 0), on ? (Rgb{100, 50, 25}) : (Rgb{200, 100, 50}));
    }
}

}  // namespace tav
