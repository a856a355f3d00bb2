#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "filter_fixture.hpp"
#include "image/render_layer.hpp"

namespace tav::testing {

namespace {

Rgb inverted(Rgba v) {
    return {255 - v.r, 255 - v.g, 255 - v.b};
}
Rgb colour(Rgba v) {
    return {v.r, v.g, v.b};
}

}  // namespace

// Samples past the picture's edge repeat the edge pixel, whether they come from the layer or
// from the picture itself.
TEST(FilterRect, BorderSamplesClampToThePicture) {
    for (bool with_layer : {true, false})
        for (int position : {0, 8}) {
            FilterWindow w(6, 5, with_layer, 3);
            const FilterWindow before(6, 5, with_layer, 3);
            FilterSettings s = copy_neighbour(position);
            filter_rect(s, {}, w.target, {w.whole()});
            const int d = position == 0 ? -1 : 1;
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 6; ++x) {
                    const int sx = std::clamp(x + d, 0, 5), sy = std::clamp(y + d, 0, 4);
                    const Rgb expected =
                        with_layer ? colour(before.layer_pixel(sx, sy)) : before.picture_pixel(sx, sy);
                    ASSERT_EQ(w.picture_pixel(x, y), expected)
                        << with_layer << " " << position << " at " << x << "," << y;
                }
        }
}

// A layer smaller than the picture and offset from it: reads clamp into the layer, writes that
// fall off it are dropped.
TEST(FilterRect, OffsetLayerClampsReadsAndDropsWrites) {
    FilterWindow w(6, 6, true, 4, 4, 4, 1, 1);
    const FilterWindow before(6, 6, true, 4, 4, 4, 1, 1);
    FilterSettings s = preset(negative);
    filter_rect(s, {}, w.target, {w.whole()});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(w.picture_pixel(x, y),
                      inverted(before.layer_pixel(std::min(x + 1, 3), std::min(y + 1, 3))));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const Rgba b = before.layer_pixel(x, y), a = w.layer_pixel(x, y);
            const bool written = x > 0 && y > 0;
            EXPECT_EQ(a, (written ? Rgba{255 - b.r, 255 - b.g, 255 - b.b, b.a} : b)) << x << "," << y;
        }
}

// Offsets that put the whole picture off the layer, on either side and as far as int goes: reads
// come from the layer's nearest edge pixel and nothing is written to it.
TEST(FilterRect, FarOffsetsReadTheLayerEdge) {
    struct Case {
        int ox, oy, lx, ly;  // lx, ly: the layer pixel every picture point reads
    };
    for (const Case c : {Case{INT_MAX, INT_MIN, 2, 0}, Case{INT_MIN, INT_MAX, 0, 1}, Case{-100, 50, 0, 1}}) {
        FilterWindow w(5, 4, true, 9, 3, 2, c.ox, c.oy);
        const FilterWindow before(5, 4, true, 9, 3, 2, c.ox, c.oy);
        FilterSettings s = preset(negative);
        EXPECT_EQ(filter_rect(s, {}, w.target, {w.whole()}), w.whole());
        EXPECT_EQ(w.layer->pixels.bytes, before.layer->pixels.bytes);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(w.picture_pixel(x, y), inverted(before.layer_pixel(c.lx, c.ly))) << c.ox;
    }
}

// A layer without pixels counts as none; a window without a picture runs nothing; any test step
// below 1 takes every pixel.
TEST(FilterRect, DegenerateTargets) {
    FilterWindow w(4, 3, false, 10);
    const FilterWindow before(4, 3, false, 10);
    CLayer2 empty(0, 0, 2);
    w.target.layer = &empty;
    FilterSettings s = preset(negative);
    FilterRun run{w.whole(), true, -5};
    EXPECT_EQ(filter_rect(s, {}, w.target, run), w.whole());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const Rgb b = before.picture_pixel(x, y);
            EXPECT_EQ(w.picture_pixel(x, y), (Rgb{255 - b.red, 255 - b.green, 255 - b.blue}));
        }
    EXPECT_TRUE(filter_rect(s, {}, FilterRunTarget{}, run).empty());
    EXPECT_TRUE(filter_rect_reference(s, {}, FilterRunTarget{}, run).empty());
}

TEST(FilterRect, BlurKeepsAUniformPicture) {
    FilterWindow w(7, 40, true);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 7; ++x) w.set_layer_pixel(x, y, {10, 128, 250, 77});
    FilterSettings s = preset(blur);
    filter_rect(s, {}, w.target, {w.whole()});
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 7; ++x) ASSERT_EQ(w.layer_pixel(x, y), (Rgba{10, 128, 250, 77}));
    EXPECT_EQ(w.picture_pixel(6, 39), (Rgb{10, 128, 250}));
}

TEST(FilterRect, ClipsToThePictureAndReportsBands) {
    FilterWindow w(10, 40, false);
    FilterSettings s = preset(negative);
    std::vector<Rect> bands;
    const Rect done = filter_rect(s, {}, w.target, {{-5, -5, 100, 100}}, [&](Rect b) { bands.push_back(b); });
    EXPECT_EQ(done, (Rect{0, 0, 10, 40}));
    EXPECT_EQ(bands, (std::vector<Rect>{{0, 0, 10, 30}, {0, 30, 10, 40}}));

    const std::vector<std::uint8_t> block = w.picture.block();
    s.grey = true;
    bands.clear();
    EXPECT_TRUE(filter_rect(s, {}, w.target, {{10, 0, 20, 5}}, [&](Rect b) { bands.push_back(b); }).empty());
    EXPECT_TRUE(filter_rect(s, {}, w.target, {{3, 3, 3, 9}}).empty());
    EXPECT_TRUE(bands.empty());
    EXPECT_EQ(w.picture.block(), block);
    EXPECT_EQ(s.base, preset(negative).base);  // nothing ran, so nothing greyed
}

// Mask on: only pixels of alpha 0 are written, or of alpha 255 when inverted; other alphas never.
TEST(FilterRect, MaskLeavesMaskedPixelsAlone) {
    const int alphas[3] = {0, 255, 100};
    for (int invert = 0; invert <= 1; ++invert) {
        FilterWindow w(3, 4, true);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 3; ++x) w.set_layer_pixel(x, y, {x * 50, y * 40, 90, alphas[x]});
        const FilterWindow before(3, 4, true);
        FilterSettings s = preset(negative);
        FilterRun run{w.whole()};
        run.masks.mask_on = 1;
        run.masks.mask_invert = invert;
        filter_rect(s, {}, w.target, run);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 3; ++x) {
                const bool open = alphas[x] == (invert ? 255 : 0);
                const Rgba v = w.layer_pixel(x, y);
                const Rgba expected = open ? Rgba{255 - x * 50, 255 - y * 40, 165, alphas[x]}
                                           : Rgba{x * 50, y * 40, 90, alphas[x]};
                EXPECT_EQ(v, expected) << invert << " at " << x << "," << y;
                EXPECT_EQ(w.picture_pixel(x, y) != before.picture_pixel(x, y), open)
                    << invert << " at " << x << "," << y;
            }
    }
}

// A test run only draws, and only every step-th pixel of every step-th row from the corner.
TEST(FilterRect, TestRunDrawsEveryStepthPixelOnly) {
    FilterWindow w(11, 9, true, 5);
    const FilterWindow before(11, 9, true, 5);
    FilterSettings s = preset(negative);
    FilterRun run{{1, 2, 11, 9}, true, 3};
    filter_rect(s, {}, w.target, run);
    EXPECT_EQ(w.layer->pixels.bytes, before.layer->pixels.bytes);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 11; ++x) {
            const bool taken = x >= 1 && y >= 2 && (x - 1) % 3 == 0 && (y - 2) % 3 == 0;
            EXPECT_EQ(w.picture_pixel(x, y),
                      taken ? inverted(before.layer_pixel(x, y)) : before.picture_pixel(x, y))
                << x << "," << y;
        }
}

// "TES" on a window that shows its layer mirrored, over the checkerboard, tinted by the mask
// display or in 8 x 8 blocks draws each result where and as the window would show the layer
// pixel it stands for; the layer stays as it was. Both runs, the banded one and the reference.
TEST(FilterRect, TestRunDrawsThroughTheWindowDisplay) {
    struct Case {
        const char* what;
        int flip, checker, cutout, mask_display, channel;
    };
    const Case cases[] = {
        {"plain", 0, 0, 0, 0, 1},   {"left-right", 1, 0, 0, 0, 1},   {"up-down", 2, 0, 0, 0, 1},
        {"both", 3, 0, 0, 0, 1},    {"checkerboard", 0, 1, 0, 0, 1}, {"mask tint", 0, 0, 0, 1, 1},
        {"cut-out", 1, 0, 1, 0, 1}, {"alpha shown", 1, 1, 0, 0, 2},
    };
    struct Window {
        CBitmapDoc doc;
        CBitmapView view;
        Window(const Case& c, int w, int h) {
            view.document = &doc;
            view.width = w;
            view.height = h;
            view.flip_mode = c.flip;
            view.checker_display = c.checker;
            view.cutout_window = c.cutout;
            view.display_channel = c.channel;
            const int scale = c.cutout ? 8 : 1;
            doc.dib.create(w * scale, h * scale, Background::black, {});
        }
    };
    const int w = 10, h = 6;
    for (const Case& c : cases)
        for (const bool reference : {false, true}) {
            const FilterWindow source(w, h, true, 9);
            CLayer2 layer(w, h, 1);
            layer.pixels = source.layer->pixels;
            Window shown(c, w, h);
            FilterRunTarget target;
            target.picture = &shown.doc.dib;
            target.layer = &layer;
            target.shows_alpha = c.channel == 2;
            target.view = &shown.view;
            target.display.mask.mask_on = c.mask_display ? 1 : 0;
            target.display.mask.mask_display = c.mask_display;
            FilterSettings s = preset(negative);
            const FilterRun run{{0, 0, w, h}, true, 1};
            if (reference)
                filter_rect_reference(s, {}, target, run);
            else
                filter_rect(s, {}, target, run);
            EXPECT_EQ(layer.pixels.bytes, source.layer->pixels.bytes) << c.what;

            // What a real run would leave in the layer, rendered by the window.
            RgbaBuffer after = source.layer->pixels;
            for (std::size_t i = 0; i < after.bytes.size(); i += 4)
                for (std::size_t k = c.channel == 2 ? 3 : 0; k < (c.channel == 2 ? 4u : 3u); ++k)
                    after.bytes[i + k] = static_cast<std::uint8_t>(255 - after.bytes[i + k]);
            Window expected(c, w, h);
            render_layer_reference(expected.view, after, {0, 0, w, h}, target.display);
            EXPECT_EQ(shown.doc.dib.block(), expected.doc.dib.block())
                << c.what << (reference ? " reference" : "");
        }
}

TEST(FilterRect, AlphaWindowWritesOnlyAlpha) {
    FilterWindow w(5, 4, true, 6);
    const FilterWindow before(5, 4, true, 6);
    w.target.shows_alpha = true;
    FilterSettings s = preset(negative);
    filter_rect(s, {}, w.target, {w.whole()});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const Rgba b = before.layer_pixel(x, y);
            EXPECT_EQ(w.layer_pixel(x, y), (Rgba{b.r, b.g, b.b, 255 - b.a}));
            EXPECT_EQ(w.picture_pixel(x, y), (Rgb{255 - b.a, 255 - b.a, 255 - b.a}));
        }
}

TEST(FilterRect, GreyKeepsTheGreyedBase) {
    FilterWindow w(4, 4, true);
    FilterSettings s;
    s.grey = true;
    s.base = {30, 60, 120, 7};
    filter_rect(s, {}, w.target, {w.whole()});
    EXPECT_EQ(s.base, (std::array<int, 4>{70, 70, 70, 7}));
}

// Without a layer the picture is both source and target: the band below reads the last row of
// the band above as already filtered.
TEST(FilterRect, NextBandSeesTheRowsWrittenAbove) {
    FilterWindow w(3, 35, false, 8);
    const FilterWindow before(3, 35, false, 8);
    FilterSettings s = copy_neighbour(1);  // each pixel takes the one above it
    filter_rect(s, {}, w.target, {w.whole()});
    EXPECT_EQ(w.picture_pixel(1, 29), before.picture_pixel(1, 28));
    EXPECT_EQ(w.picture_pixel(1, 30), before.picture_pixel(1, 28));
    EXPECT_EQ(w.picture_pixel(1, 31), before.picture_pixel(1, 30));
}

}  // namespace tav::testing
