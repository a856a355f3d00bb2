/*
 * Checks the commands that move pixels between a window's RGBA undo buffer and either a CLayer2
 * or, when no layer is given, the document picture. FIX copies into the undo buffer, UNDO copies
 * out of it, and CHANGE swaps the two. transfer_channels picks all four bytes, RGB only or alpha
 * only, and every command resets it to 0, so each call needs it set again. Each call returns a
 * WorkBufferResult that says whether the layer, the picture or nothing must be redrawn, with the
 * canvas rectangle for a layer. The alpha utilities write into both the layer and the undo buffer.
 */
#include "image/work_buffer.hpp"

#include <gtest/gtest.h>

#include <array>

#include "image/alpha_transfer.hpp"
#include "view_fixture.hpp"

namespace tav {

using testing::random_rgba;
using testing::TestWindow;

namespace {

using Pixel = std::array<int, 4>;

// Writes p over and over into the bytes, so a pixel starts at every fourth byte.
void fill(RgbaBuffer& buffer, Pixel p) {
    for (std::size_t i = 0; i < buffer.bytes.size(); ++i)
        buffer.bytes[i] = static_cast<std::uint8_t>(p[i % 4]);
}

// Every pixel of the buffer is p.
::testing::AssertionResult all_pixels(const RgbaBuffer& buffer, Pixel p) {
    // Compares each byte against the channel i % 4 of p and reports the first one that differs.
    for (std::size_t i = 0; i < buffer.bytes.size(); ++i)
        if (buffer.bytes[i] != p[i % 4])
            return ::testing::AssertionFailure()
                   << "byte " << i << " is " << int{buffer.bytes[i]} << ", not " << p[i % 4];
    return ::testing::AssertionSuccess();
}

// The layer is the same 7 x 3 size as the window. The window origin (11, 12) moves the refresh
// rectangle to (11, 12)-(18, 15).
struct WindowWithLayer {
    TestWindow window{7, 3};
    CLayer2 layer{7, 3, 0};
    WindowWithLayer(Pixel layer_pixel, Pixel undo_pixel) {
        window.view.origin_x = 11;
        window.view.origin_y = 12;
        fill(layer.pixels, layer_pixel);
        fill(window.view.undo_buffer, undo_pixel);
    }
};

}  // namespace

// The table shows how channels are chosen. Values 0 and 3 move all four bytes, 1 moves RGB only
// and 2 moves alpha only. For example, FIX with 1 leaves the undo buffer at (1, 2, 3, 8): it takes
// the layer's RGB and keeps its own alpha.
TEST(WorkBuffer, ChannelChoiceWithLayer) {
    enum Command { fix, undo, change };
    struct Case {
        Command command;
        int channels;
        Pixel layer, undo;
    };
    // The layer starts at (1, 2, 3, 4), the undo buffer at (5, 6, 7, 8).
    const Case cases[] = {
        {fix, 0, {1, 2, 3, 4}, {1, 2, 3, 4}},    {fix, 1, {1, 2, 3, 4}, {1, 2, 3, 8}},
        {fix, 2, {1, 2, 3, 4}, {5, 6, 7, 4}},    {fix, 3, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {undo, 0, {5, 6, 7, 8}, {5, 6, 7, 8}},   {undo, 1, {5, 6, 7, 4}, {5, 6, 7, 8}},
        {undo, 2, {1, 2, 3, 8}, {5, 6, 7, 8}},   {undo, 3, {5, 6, 7, 8}, {5, 6, 7, 8}},
        {change, 1, {5, 6, 7, 4}, {1, 2, 3, 8}}, {change, 2, {1, 2, 3, 8}, {5, 6, 7, 4}},
        {change, 3, {5, 6, 7, 8}, {1, 2, 3, 4}}, {change, 0, {5, 6, 7, 8}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        WindowWithLayer w({1, 2, 3, 4}, {5, 6, 7, 8});
        TransferOptions options;
        options.transfer_channels = c.channels;
        CBitmapView& view = w.window.view;
        const WorkBufferResult result = c.command == fix    ? fix_work_buffer(view, &w.layer, options)
                                        : c.command == undo ? undo_work_buffer(view, &w.layer, options)
                                                            : change_work_buffer(view, &w.layer, options);
        EXPECT_TRUE(all_pixels(w.layer.pixels, c.layer)) << c.command << " channels " << c.channels;
        EXPECT_TRUE(all_pixels(view.undo_buffer, c.undo)) << c.command << " channels " << c.channels;
        // Every command clears the channel choice after it runs.
        EXPECT_EQ(options.transfer_channels, 0);
        if (c.command == fix) {
            // FIX changes only the undo buffer, so nothing on screen needs redrawing. UNDO and
            // CHANGE alter the layer and report its canvas rectangle.
            EXPECT_EQ(result.refresh, WorkBufferRefresh::none);
        } else {
            EXPECT_EQ(result.refresh, WorkBufferRefresh::layer);
            EXPECT_EQ(result.composite_rect, (Rect{11, 12, 18, 15}));
        }
    }
}

// An alpha-only FIX leaves the undo RGB as it was, so a full UNDO after painting brings back the
// RGB of the last full FIX.
TEST(WorkBuffer, AlphaOnlyFixKeepsEarlierRgb) {
    // Both buffers start at (10, 20, 30, 40). The alpha-only FIX copies 99 into the undo alpha,
    // and the later paint changes only the layer's RGB.
    WindowWithLayer w({10, 20, 30, 40}, {10, 20, 30, 40});
    fill(w.layer.pixels, {10, 20, 30, 99});
    TransferOptions options;
    options.transfer_channels = 2;
    fix_work_buffer(w.window.view, &w.layer, options);
    fill(w.layer.pixels, {200, 201, 202, 99});
    options.transfer_channels = 3;
    undo_work_buffer(w.window.view, &w.layer, options);
    EXPECT_TRUE(all_pixels(w.layer.pixels, {10, 20, 30, 99}));
}

// The buffers are filled with random bytes from different seeds, so the first CHANGE must alter
// the layer for every channel choice.
TEST(WorkBuffer, ChangeTwiceRestoresBoth) {
    for (int channels = 0; channels <= 3; ++channels) {
        WindowWithLayer w({0, 0, 0, 0}, {0, 0, 0, 0});
        w.layer.pixels = random_rgba(7, 3, 1);
        w.window.view.undo_buffer = random_rgba(7, 3, 2);
        const RgbaBuffer layer_before = w.layer.pixels, undo_before = w.window.view.undo_buffer;
        TransferOptions options;
        options.transfer_channels = channels;
        change_work_buffer(w.window.view, &w.layer, options);
        EXPECT_NE(w.layer.pixels.bytes, layer_before.bytes);
        // The first CHANGE reset the channel choice, so it is set again before the second.
        options.transfer_channels = channels;
        change_work_buffer(w.window.view, &w.layer, options);
        EXPECT_EQ(w.layer.pixels.bytes, layer_before.bytes) << channels;
        EXPECT_EQ(w.window.view.undo_buffer.bytes, undo_before.bytes) << channels;
    }
}

// Without a layer the commands work on doc.dib, the 3 x 2 picture, which has no alpha.
TEST(WorkBuffer, WithoutLayerUsesThePicture) {
    TestWindow w(3, 2);
    w.doc.dib.fill(1, 2, 3);
    fill(w.view.undo_buffer, {5, 6, 7, 8});
    TransferOptions options;
    options.transfer_channels = 1;

    // CHANGE trades RGB only and keeps the undo alpha; twice restores.
    EXPECT_EQ(change_work_buffer(w.view, nullptr, options).refresh, WorkBufferRefresh::picture);
    // CHANGE with channels 1 puts the undo RGB into the picture and the picture RGB into the undo
    // buffer, while the undo alpha 8 stays.
    EXPECT_EQ(w.doc.dib.get_pixel(2, 1), (Rgb{5, 6, 7}));
    EXPECT_TRUE(all_pixels(w.view.undo_buffer, {1, 2, 3, 8}));
    change_work_buffer(w.view, nullptr, options);
    EXPECT_EQ(w.doc.dib.get_pixel(0, 0), (Rgb{1, 2, 3}));
    EXPECT_TRUE(all_pixels(w.view.undo_buffer, {5, 6, 7, 8}));

    // UNDO shows the undo buffer as the window displays it; FIX takes the picture with alpha 0.
    w.view.display_channel = 2;
    // With display_channel 2, UNDO draws the undo alpha 8 as grey in every colour byte.
    EXPECT_EQ(undo_work_buffer(w.view, nullptr, options).refresh, WorkBufferRefresh::picture);
    EXPECT_EQ(w.doc.dib.get_pixel(1, 1), (Rgb{8, 8, 8}));
    // FIX without a layer takes the picture's (8, 8, 8) and writes alpha 0.
    EXPECT_EQ(fix_work_buffer(w.view, nullptr, options).refresh, WorkBufferRefresh::none);
    EXPECT_TRUE(all_pixels(w.view.undo_buffer, {8, 8, 8, 0}));

    // The alpha utilities need a layer, and one of another size is left alone.
    CLayer2 other(2, 2, 0);
    // A null layer, or a 2 x 2 layer against a 3 x 2 window, gives no refresh, and the undo buffer
    // check after the loop shows it was not touched.
    for (auto result : {rgb_to_alpha(w.view, nullptr, options), alpha_to_rgb(w.view, nullptr, options),
                        invert_alpha(w.view, nullptr), reset_alpha(w.view, nullptr),
                        invert_alpha(w.view, &other), undo_work_buffer(w.view, &other, options)})
        EXPECT_EQ(result.refresh, WorkBufferRefresh::none);
    EXPECT_TRUE(all_pixels(w.view.undo_buffer, {8, 8, 8, 0}));
}

// Alpha becomes the integer mean of the chosen channels, or 255 minus that mean when inverted. For
// all three inverted, (10 + 101 + 200) / 3 = 103, and 255 - 103 = 152.
TEST(AlphaTransfer, RgbToAlpha) {
    struct Case {
        int red, green, blue, invert, alpha;
    };
    // Layer pixel (10, 101, 200).
    const Case cases[] = {
        {1, 1, 1, 0, 311 / 3}, {0, 1, 0, 1, 255 - 101}, {1, 0, 1, 0, 210 / 2},
        {1, 0, 0, 0, 10},      {1, 1, 1, 1, 255 - 103}, {0, 1, 1, 0, 301 / 2},
    };
    for (const Case& c : cases) {
        WindowWithLayer w({10, 101, 200, 7}, {1, 1, 1, 1});
        const TransferOptions options{0, c.red, c.green, c.blue, c.invert};
        EXPECT_EQ(rgb_to_alpha(w.window.view, &w.layer, options).refresh, WorkBufferRefresh::layer);
        EXPECT_TRUE(all_pixels(w.layer.pixels, {10, 101, 200, c.alpha}))
            << c.red << c.green << c.blue << c.invert;
        // The undo buffer ends with the layer's whole pixel, its RGB included, not only the new
        // alpha.
        EXPECT_TRUE(all_pixels(w.window.view.undo_buffer, {10, 101, 200, c.alpha}));
    }
}

// Each chosen colour byte takes the alpha 77, or 255 - 77 = 178 when inverted. The undo buffer
// gets the new RGB but keeps its own alpha 4.
TEST(AlphaTransfer, AlphaToRgb) {
    struct Case {
        int red, green, blue, invert;
        Pixel layer;
    };
    // Layer pixel (10, 101, 200, 77).
    const Case cases[] = {
        {1, 0, 1, 0, {77, 101, 77, 77}},
        {0, 1, 0, 1, {10, 178, 200, 77}},
        {1, 1, 1, 0, {77, 77, 77, 77}},
    };
    for (const Case& c : cases) {
        WindowWithLayer w({10, 101, 200, 77}, {1, 2, 3, 4});
        alpha_to_rgb(w.window.view, &w.layer, {0, c.red, c.green, c.blue, c.invert});
        EXPECT_TRUE(all_pixels(w.layer.pixels, c.layer)) << c.red << c.green << c.blue << c.invert;
        EXPECT_TRUE(all_pixels(w.window.view.undo_buffer, {c.layer[0], c.layer[1], c.layer[2], 4}));
    }
}

// Inverting gives 255 - 40 = 215 in the layer and 255 - 200 = 55 in the undo buffer. Resetting
// sets both alphas to 0, and the RGB bytes stay as they were.
TEST(AlphaTransfer, InvertAndResetTouchLayerAndUndoAlpha) {
    WindowWithLayer w({1, 2, 3, 40}, {5, 6, 7, 200});
    EXPECT_EQ(invert_alpha(w.window.view, &w.layer).refresh, WorkBufferRefresh::layer);
    EXPECT_TRUE(all_pixels(w.layer.pixels, {1, 2, 3, 215}));
    EXPECT_TRUE(all_pixels(w.window.view.undo_buffer, {5, 6, 7, 55}));
    EXPECT_EQ(reset_alpha(w.window.view, &w.layer).refresh, WorkBufferRefresh::layer);
    EXPECT_TRUE(all_pixels(w.layer.pixels, {1, 2, 3, 0}));
    EXPECT_TRUE(all_pixels(w.window.view.undo_buffer, {5, 6, 7, 0}));
}

}  // namespace tav
