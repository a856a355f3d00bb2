/*
 * Checks the renderer that writes an RGBA layer into a window's picture, and the calls around it
 * that pick the source buffer and options, render in progress bands and refresh after tone
 * changes. Each test sets fields on TestWindow views, calls render_layer, render_window or
 * refresh_window, and reads the result back from the window's doc.dib. Several tests run
 * render_layer and render_layer_reference on the same inputs and compare the whole picture blocks.
 * So the row paths must give exactly what the pixel-by-pixel rule gives.
 */
#include "image/render_layer.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "../progress_record.hpp"
#include "common/checker.hpp"
#include "image/window_render.hpp"
#include "view_fixture.hpp"

namespace tav {

using testing::random_rgba;
using testing::TestWindow;

// The grey alternates in 20-pixel squares by the parity of x / 20 + y / 20. For example, (39, 5)
// gives 1 + 0, odd, so 160; (40, 5) gives 2 + 0, even, so 120; (45, 61) gives 2 + 3, odd, so 160.
TEST(Checker, TwentyPixelSquaresOf120And160) {
    struct Case {
        int x, y, value;
    };
    for (const Case c :
         {Case{0, 0, 120}, Case{19, 19, 120}, Case{20, 0, 160}, Case{0, 20, 160}, Case{20, 20, 120},
          Case{39, 5, 160}, Case{40, 5, 120}, Case{45, 61, 160}, Case{85, 85, 120}})
        EXPECT_EQ(checker_value(c.x, c.y), c.value) << c.x << "," << c.y;
}

// Each case renders a fresh 30 x 30 window in which only pixel (x, y) is set, so one case's pixel
// cannot show in another. The half-alpha case expects blend_toward from the square's grey toward
// each colour channel.
TEST(RenderLayer, CheckerShowsGreyAtAlphaZeroAndColourAtFullAlpha) {
    struct Case {
        int x, y, alpha;
        Rgb shown;
    };
    const Case cases[] = {
        {5, 5, 0, {120, 120, 120}},
        {25, 5, 0, {160, 160, 160}},
        {25, 25, 0, {120, 120, 120}},
        {5, 5, 255, {200, 10, 77}},
        {25, 5, 255, {200, 10, 77}},
        {5, 5, 128, {blend_toward(120, 200, 128), blend_toward(120, 10, 128), blend_toward(120, 77, 128)}},
    };
    for (const Case& c : cases) {
        TestWindow w(30, 30);
        // With the checkerboard on, an alpha-0 pixel shows the grey that checker_value gives for
        // its square: (5, 5) gives 120, (25, 5) gives 160.
        w.view.checker_display = 1;
        RgbaBuffer source(30, 30);
        std::uint8_t* p = source.at(c.x, c.y);
        p[0] = 200, p[1] = 10, p[2] = 77, p[3] = static_cast<std::uint8_t>(c.alpha);
        render_layer(w.view, source, {0, 0, 30, 30}, {});
        EXPECT_EQ(w.doc.dib.get_pixel(c.x, c.y), c.shown) << c.x << "," << c.y << " alpha " << c.alpha;
    }
}

// Display channel 1 shows the colour and 2 shows alpha as grey (9, 9, 9). Flip bit 1 mirrors x, so
// pixel (0, 0) lands at x = 3 - 1 - 0 = 2; bit 2 mirrors y, so it lands at y = 1.
TEST(RenderLayer, ChannelAndMirroringPlaceThePixel) {
    struct Case {
        int display_channel, flip_mode;
        int px, py;
        Rgb shown;
    };
    // Source pixel (0, 0) is (1, 2, 3) with alpha 9 in a 3 x 2 window.
    const Case cases[] = {
        {1, 0, 0, 0, {1, 2, 3}}, {1, 1, 2, 0, {1, 2, 3}}, {1, 2, 0, 1, {1, 2, 3}},
        {1, 3, 2, 1, {1, 2, 3}}, {2, 0, 0, 0, {9, 9, 9}}, {2, 3, 2, 1, {9, 9, 9}},
    };
    for (const Case& c : cases) {
        TestWindow w(3, 2);
        w.view.display_channel = c.display_channel;
        w.view.flip_mode = c.flip_mode;
        RgbaBuffer source(3, 2);
        // The first four bytes of the buffer are pixel (0, 0), in R, G, B, A order.
        source.bytes[0] = 1, source.bytes[1] = 2, source.bytes[2] = 3, source.bytes[3] = 9;
        render_layer(w.view, source, {0, 0, 3, 2}, {});
        EXPECT_EQ(w.doc.dib.get_pixel(c.px, c.py), c.shown) << c.display_channel << " flip " << c.flip_mode;
    }
}

// A cut-out window's picture is 8 times the window size, here 16 x 16. Rendering the rectangle
// that holds only source pixel (1, 0) fills the 8 x 8 block at x 8..15, y 0..7 and leaves every
// other pixel black. The alpha stays 0, and the full colour still shows.
TEST(RenderLayer, CutoutWindowWritesEightByEightBlocks) {
    TestWindow w(2, 2, 1);
    RgbaBuffer source(2, 2);
    std::uint8_t* p = source.at(1, 0);
    p[0] = 50, p[1] = 60, p[2] = 70;
    render_layer(w.view, source, {1, 0, 2, 1}, {});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool in_block = x >= 8 && y < 8;
            ASSERT_EQ(w.doc.dib.get_pixel(x, y), (in_block ? Rgb{50, 60, 70} : Rgb{0, 0, 0}))
                << x << "," << y;
        }
}

// The row loops against the pixel-by-pixel rule, over every display state, on random pixels and
// rectangles that stick out of the window. The wide window crosses the row loops' chunks.
TEST(RenderLayer, FastPathEqualsReference) {
    // Window width and height, and whether it is a cut-out window.
    struct Size {
        int width, height, cutout;
    };
    // Rectangles that start at negative coordinates or run past the window's right and bottom
    // edges, so both paths' clipping is compared as well.
    const Rect rects[] = {
        {0, 0, 2000, 100}, {-5, -3, 30, 20}, {13, 1, 1030, 100}, {21, 2, 22, 44}, {40, 40, 40, 45}};
    // Raised before every combination, so each combination gets its own random source.
    unsigned seed = 0;
    for (const Size size : {Size{67, 45, 0}, Size{1100, 25, 0}, Size{13, 9, 1}})
        for (int channel = 1; channel <= 2; ++channel)
            for (int flip = 0; flip <= 3; ++flip)
                for (int checker = 0; checker <= 1; ++checker)
                    for (int hooks = 0; hooks <= 1; ++hooks)
                        for (const Rect& rect : rects) {
                            // The source is 3 columns wider and 2 rows taller than the window, so
                            // its rows are longer than the window's.
                            const RgbaBuffer source = random_rgba(size.width + 3, size.height + 2, ++seed);
                            TestWindow fast(size.width, size.height, size.cutout),
                                slow(size.width, size.height, size.cutout);
                            for (TestWindow* w : {&fast, &slow}) {
                                w->view.display_channel = channel;
                                w->view.flip_mode = flip;
                                w->view.checker_display = checker;
                            }
                            RenderOptions options;
                            options.mask.mask_on = hooks;
                            options.mask.mask_display =
                                to_int(MaskDisplay::darkened_red);  // a tint that changes every channel
                            render_layer(fast.view, source, rect, options);
                            render_layer_reference(slow.view, source, rect, options);
                            // Compares the two whole pictures, so a differing pixel anywhere
                            // fails, not only inside the rectangle.
                            ASSERT_EQ(fast.doc.dib.block(), slow.doc.dib.block())
                                << "width " << size.width << " channel " << channel << " flip " << flip
                                << " checker " << checker << " hooks " << hooks << " rect " << rect.x0 << ","
                                << rect.y0;
                        }
}

namespace {
// Appends a layer record and adds its id to the display order. order_ids[0] holds the count, so
// the pre-increment writes the id one past the last one, starting at index 1.
void add_layer(LayerTable& table, int id, int width, int height) {
    table.layers.push_back(std::make_unique<CLayer2>(width, height, id));
    table.order_ids[++table.order_ids[0]] = id;
}
}  // namespace

// The base window's id is first in the order, and it shows its own layer's pixels until
// composite_on is set, then the composite. The second layer's window keeps its own pixels. A
// window whose id names no layer gets no source, and render_window returns false for it.
TEST(RenderSource, BaseWindowShowsCompositeOnlyWhileCompositing) {
    ImageState state;
    LayerTable& table = state.layer_table;
    add_layer(table, 4, 2, 2);
    add_layer(table, 7, 2, 2);
    table.composite = RgbaBuffer(2, 2);
    TestWindow base(2, 2), upper(2, 2), loose(2, 2);
    base.view.window_id = 4;
    upper.view.window_id = 7;
    loose.view.window_id = 9;

    EXPECT_EQ(render_source(table, base.view), &table.layers[0]->pixels);
    table.composite_on = 1;
    EXPECT_EQ(render_source(table, base.view), &table.composite);
    EXPECT_EQ(render_source(table, upper.view), &table.layers[1]->pixels);
    EXPECT_EQ(render_source(table, loose.view), nullptr);
    EXPECT_FALSE(render_window(loose.view, state, whole_window(loose.view)));

    // The composite window skips the screen-tone display; a tone layer converts itself instead.
    base.view.tone_display = upper.view.tone_display = 2;
    // With tone_display 2 the composite window reports no screen tone, while the upper layer's
    // window does. Once that layer's tone_mode is 2 it reports layer_tone instead. With
    // display_channel 2, screen tone stays off even at tone_mode 1.
    EXPECT_FALSE(render_options_for(state, base.view).screen_tone);
    EXPECT_TRUE(render_options_for(state, upper.view).screen_tone);
    table.layers[1]->tone_mode = 2;
    EXPECT_TRUE(render_options_for(state, upper.view).layer_tone);
    EXPECT_FALSE(render_options_for(state, upper.view).screen_tone);
    upper.view.display_channel = 2;
    table.layers[1]->tone_mode = 1;
    EXPECT_FALSE(render_options_for(state, upper.view).screen_tone);
}

// With a progress the window renders in bands of rows: the same picture as one call, mirrored,
// in blocks or over the checkerboard, for the whole window or a part reaching past it.
TEST(RenderWindow, BandsMakeTheSamePicture) {
    // One 90 x 150 layer of random pixels with id 4 is shown by two windows with the same
    // settings. One is rendered in a single call and the other with a progress callback.
    ImageState state;
    add_layer(state.layer_table, 4, 90, 150);
    state.layer_table.layers[0]->pixels = random_rgba(90, 150, 11);
    struct Case {
        int flip_mode, cutout, checker, channel;
        Rect rect;
    };
    const Case cases[] = {
        {0, 0, 0, 1, {0, 0, 90, 150}},    {3, 0, 0, 1, {0, 0, 90, 150}},  {0, 1, 0, 1, {0, 0, 90, 150}},
        {0, 0, 1, 2, {-5, -20, 50, 300}}, {2, 0, 0, 1, {3, 17, 40, 111}},
    };
    for (const Case& c : cases) {
        TestWindow plain(90, 150, c.cutout), banded(90, 150, c.cutout);
        for (TestWindow* w : {&plain, &banded}) {
            w->view.window_id = 4;
            w->view.flip_mode = c.flip_mode;
            w->view.checker_display = c.checker;
            w->view.display_channel = c.channel;
        }
        ASSERT_TRUE(render_window(plain.view, state, c.rect));
        testing::ProgressRecord progress;
        ASSERT_TRUE(render_window(banded.view, state, c.rect, progress.callback()));
        // Counts the rows the rectangle covers once clipped to the window. For example, {-5, -20,
        // 50, 300} gives min(300, 150) - max(-20, 0) = 150, and {3, 17, 40, 111} gives 111 - 17 =
        // 94.
        const int rows = std::min(c.rect.y1, 150) - std::max(c.rect.y0, 0);
        EXPECT_TRUE(progress.rose_by_bands(rows, 2 * rows_per_progress_report)) << c.flip_mode;
        const CDIB& a = plain.doc.dib;
        const CDIB& b = banded.doc.dib;
        // Compares the first 3 * width bytes of every row, which are the pixels themselves. The
        // loop uses the picture's own size, which for a cut-out window is 8 times the window's.
        for (int y = 0; y < a.height(); ++y)
            ASSERT_TRUE(std::equal(a.row(y), a.row(y) + 3 * a.width(), b.row(y))) << y << " " << c.flip_mode;
    }
}

// A 4 x 4 layer with every byte set to 200 is refreshed over the rectangle {1, 1, 2, 2}. With
// tone_display 1 and no full request, only that rectangle is returned. A full request, or
// tone_display -1 or 3, returns the whole window, and -1 is left as 1 afterwards.
TEST(RefreshWindow, TransitionalToneStateForcesWholeRender) {
    ImageState state;
    add_layer(state.layer_table, 0, 4, 4);
    for (auto& b : state.layer_table.layers[0]->pixels.bytes) b = 200;
    struct Case {
        int tone_display;
        bool full;
        Rect expected;
        int tone_after;
    };
    const Case cases[] = {
        {1, false, {1, 1, 2, 2}, 1},
        {1, true, {0, 0, 4, 4}, 1},
        {-1, false, {0, 0, 4, 4}, 1},
        {3, false, {0, 0, 4, 4}, 3},
    };
    for (const Case& c : cases) {
        TestWindow w(4, 4);
        w.view.tone_display = c.tone_display;
        EXPECT_EQ(refresh_window(w.view, state, c.full, {1, 1, 2, 2}), c.expected);
        EXPECT_EQ(w.view.tone_display, c.tone_after);
        // Pixel (3, 3) lies outside the small rectangle, so it is 200 grey after a whole render
        // and still black after a partial one.
        EXPECT_EQ(w.doc.dib.get_pixel(3, 3), (c.expected.x1 == 4 ? Rgb{200, 200, 200} : Rgb{0, 0, 0}));
    }
}

}  // namespace tav

namespace tav {

// The screen tone display: the row path of the plain mono tone and the pixel path of every other
// setting give what the reference gives, mirrored or not, at any origin.
TEST(RenderLayer, ScreenToneMatchesTheReference) {
    ToneEngine tones;
    tones.table128.allocate();
    tone_place_bands(tones, tones.bands, true);
    tone_rebuild(tones);
    std::vector<std::uint8_t> pattern(tone_pattern_bytes);
    // The pattern bytes are simply i * 7, so neighbouring bytes differ.
    for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<std::uint8_t>(i * 7);
    tone_place_pattern(tones.table128, tones.bands, 3, 1, pattern.data());
    // The first field of each entry is the colour mode printed on failure; the later entries each
    // set one of the flag fields.
    const ToneParams settings[] = {
        {}, {0, false, false, false, true}, {1}, {2, false, false, true}, {0, true}, {0, false, true}};
    unsigned seed = 40;
    for (const ToneParams& p : settings)
        for (int flip = 0; flip <= 3; ++flip) {
            const RgbaBuffer source = testing::random_rgba(37, 21, ++seed);
            testing::TestWindow fast(37, 21), slow(37, 21);
            for (testing::TestWindow* w : {&fast, &slow}) w->view.flip_mode = flip;
            RenderOptions options;
            options.screen_tone = true;
            // A non-zero origin shifts the tone coordinates: window pixel (dx, dy) is toned at (dx
            // - 5, dy + 11), as the direct tone_pixel call below repeats.
            options.origin_x = -5;
            options.origin_y = 11;
            options.screen_tone_map = {&tones.table8, &tones, p, false};
            render_layer(fast.view, source, {0, 0, 37, 21}, options);
            render_layer_reference(slow.view, source, {0, 0, 37, 21}, options);
            ASSERT_EQ(fast.doc.dib.block(), slow.doc.dib.block())
                << "colour mode " << p.colour_mode << " flip " << flip;
            // And the reference is tone_pixel itself.
            int r = source.at(4, 2)[0], g = source.at(4, 2)[1], b = source.at(4, 2)[2],
                a = source.at(4, 2)[3];
            // Finds where source pixel (4, 2) lands. Mirrored in x it is at 36 - 4 = 32 of a
            // 37-wide window; mirrored in y it is at 20 - 2 = 18 of 21 rows.
            const int dx = flip & 1 ? 36 - 4 : 4, dy = flip & 2 ? 20 - 2 : 2;
            tone_pixel(options.screen_tone_map, dx - 5, dy + 11, r, g, b, a);
            const Rgb shown = slow.doc.dib.get_pixel(dx, dy);
            EXPECT_EQ((std::array{shown.red, shown.green, shown.blue}), (std::array{r, g, b}));
        }
}

}  // namespace tav
