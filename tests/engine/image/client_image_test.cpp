/*
 * Checks render_client, which paints a view's picture into a ClientImage of packed 32-bit pixels.
 * The picture sits at half the client size minus the scroll, and everything outside it is
 * band_grey. Magnified pictures snap to the factor's grid, while reduced ones average each
 * factor-by-factor block and drop leftover columns and rows. Redrawing any rectangle alone must
 * match a whole redraw, and a view whose picture is missing or refused stays grey.
 */
#include "image/client_image.hpp"

#include <gtest/gtest.h>

#include <random>

#include "image/render_layer.hpp"
#include "image/view_geometry.hpp"
#include "view_fixture.hpp"

namespace tav {

using testing::fill_ramp;
using testing::TestWindow;

namespace {

// Packs a colour as the expected client pixel: top byte 0xFF, then red, green and blue.
std::uint32_t xrgb(Rgb c) {
    return 0xff000000u | c.red << 16 | c.green << 8 | c.blue;
}

// A view of the given zoom whose picture's scaled top-left lands near (left, top).
void place(CBitmapView& view, int left, int top) {
    view.half_client_width = 40;
    view.half_client_height = 30;
    // Half client minus scroll gives left and top, e.g. left 7 gives scroll_x 33, and 40 - 33 = 7.
    view.scroll_x = 40 - left;
    view.scroll_y = 30 - top;
}

}  // namespace

TEST(ClientImage, PictureAtHalfClientMinusScrollInGreyBand) {
    TestWindow w(4, 3);
    fill_ramp(w.doc.dib);
    w.view.half_client_width = 10;
    w.view.half_client_height = 8;
    w.view.scroll_x = 3;
    w.view.scroll_y = 2;
    ClientImage image;
    image.resize(20, 16);
    render_client(w.view, image);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) {
            // The picture's top-left is at (10 - 3, 8 - 2) = (7, 6), covering columns 7 to 10 and
            // rows 6 to 8.
            const bool inside = x >= 7 && x < 11 && y >= 6 && y < 9;
            const std::uint32_t expected =
                inside ? xrgb(w.doc.dib.get_pixel(x - 7, y - 6)) : ClientImage::band_grey;
            ASSERT_EQ(image.at(x, y), expected) << x << "," << y;
        }
}

TEST(ClientImage, MagnifiedPictureStartsOnTheFactorGrid) {
    struct Case {
        int factor, left, aligned_left;
    };
    // Each left moves up to the next multiple of the factor: -5 with factor 3 becomes -3, 7 with 4
    // becomes 8, and 6 with 2 stays.
    for (const Case c : {Case{3, -5, -3}, Case{4, 7, 8}, Case{2, 6, 6}, Case{8, -9, -8}}) {
        TestWindow w(6, 2);
        fill_ramp(w.doc.dib);
        w.view.magnify_factor = c.factor;
        place(w.view, c.left, 0);
        EXPECT_EQ(client_layout(w.view).left, c.aligned_left) << c.factor << " " << c.left;
        ClientImage image;
        image.resize(80, 60);
        render_client(w.view, image);
        // Client column x shows picture column (x - aligned_left) / factor.
        for (int x = std::max(c.aligned_left, 0); x < c.aligned_left + 6 * c.factor; ++x) {
            ASSERT_EQ(image.at(x, 0), xrgb(w.doc.dib.get_pixel((x - c.aligned_left) / c.factor, 0))) << x;
        }
        // Where the snapped picture starts inside the client, the column before it is band.
        if (c.aligned_left > 0) {
            EXPECT_EQ(image.at(c.aligned_left - 1, 0), ClientImage::band_grey);
        }
    }
}

TEST(ClientImage, ReductionAveragesEachBlockAndDropsTheRest) {
    TestWindow w(5, 2);  // 5 / 2 = 2 shown columns: the fifth picture column is not shown
    const Rgb pixels[2][5] = {{{0, 0, 0}, {255, 255, 255}, {10, 20, 30}, {11, 21, 31}, {99, 99, 99}},
                              {{1, 2, 3}, {4, 5, 6}, {12, 22, 32}, {13, 23, 33}, {99, 99, 99}}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            w.doc.dib.set_pixel(x, y, pixels[y][x].red, pixels[y][x].green, pixels[y][x].blue);
    w.view.reduce_factor = 2;
    place(w.view, 1, 1);
    ClientImage image;
    image.resize(80, 60);
    render_client(w.view, image);
    // Block 0 sums red as 0 + 255 + 1 + 4 = 260, and green and blue the same way, then divides by
    // 4, truncating.
    EXPECT_EQ(image.at(1, 1), xrgb({260 / 4, 262 / 4, 264 / 4}));
    EXPECT_EQ(image.at(2, 1), xrgb({46 / 4, 86 / 4, 126 / 4}));
    // Column 3 would need picture columns 4 and 5, but only column 4 exists, so the block is
    // dropped; row 2 lies past the one shown row, and column 0 lies before left 1.
    EXPECT_EQ(image.at(3, 1), ClientImage::band_grey);
    EXPECT_EQ(image.at(1, 2), ClientImage::band_grey);
    EXPECT_EQ(image.at(0, 1), ClientImage::band_grey);
}

TEST(ClientImage, ReductionByEightSumsSixtyFourPixels) {
    TestWindow w(8, 8);
    w.doc.dib.fill(100, 0, 255);
    w.doc.dib.set_pixel(3, 5, 163, 63, 0);  // one pixel off by +63, +63, -255
    w.view.reduce_factor = 8;
    place(w.view, 0, 0);
    ClientImage image;
    image.resize(80, 60);
    render_client(w.view, image);
    // All 64 channels are summed, then divided once, truncating: red is 6463 / 64 = 100, and blue
    // is 16065 / 64 = 251.
    EXPECT_EQ(image.at(0, 0), xrgb({(100 * 63 + 163) / 64, 63 / 64, 255 * 63 / 64}));
}

// Any part of the client area computed alone equals the same part of a whole redraw, for every
// zoom and for pictures cut at every edge of the client area.
TEST(ClientImage, PartialRedrawEqualsFullRedraw) {
    struct Zoom {
        int reduce, magnify, cutout;
    };
    // The last entry builds the window with its third argument set and a 6 x 5 picture instead of
    // 53 x 37.
    const Zoom zooms[] = {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}, {8, 1, 0},
                          {1, 2, 0}, {1, 3, 0}, {1, 4, 0}, {1, 8, 0}, {1, 1, 1}};
    // The cuts split the 90 x 70 client into 5 by 4 rectangles, including a one-pixel column from
    // 33 to 34 and a one-pixel row from 0 to 1.
    const int cuts_x[] = {0, 7, 33, 34, 61, 90};
    const int cuts_y[] = {0, 1, 29, 50, 70};
    std::mt19937 generator(5);
    for (const Zoom& zoom : zooms)
        for (int placement = 0; placement < 6; ++placement) {
            TestWindow w(zoom.cutout ? 6 : 53, zoom.cutout ? 5 : 37, zoom.cutout);
            for (int y = 0; y < w.doc.dib.height(); ++y)
                for (int i = 0; i < 3 * w.doc.dib.width(); ++i)
                    w.doc.dib.row(y)[i] = static_cast<std::uint8_t>(generator());
            w.view.reduce_factor = zoom.reduce;
            w.view.magnify_factor = zoom.magnify;
            w.view.half_client_width = 45;
            w.view.half_client_height = 35;
            // Scrolls from -40 to 159 and from -30 to 119 put the picture's left between -114 and
            // 85, past each client edge in turn.
            w.view.scroll_x = static_cast<int>(generator() % 200) - 40;
            w.view.scroll_y = static_cast<int>(generator() % 150) - 30;

            ClientImage full, parts;
            full.resize(90, 70);
            parts.resize(90, 70);
            // Prefilled so that any pixel no rectangle writes shows up in the comparison.
            std::fill(parts.pixels.begin(), parts.pixels.end(), 0xdeadbeefu);
            render_client(w.view, full);
            for (int i = 0; i + 1 < 6; ++i)
                for (int j = 0; j + 1 < 5; ++j)
                    render_client(w.view, parts, {cuts_x[i], cuts_y[j], cuts_x[i + 1], cuts_y[j + 1]});
            ASSERT_EQ(parts.pixels, full.pixels)
                << "reduce " << zoom.reduce << " magnify " << zoom.magnify << " cutout " << zoom.cutout
                << " scroll " << w.view.scroll_x << "," << w.view.scroll_y;
        }
}

// A window without a picture, or whose picture was read from a BMP of another bit depth, shows
// grey and is never read or written as 24-bit rows.
TEST(ClientImage, PictureMissingOrNot24BitShowsGrey) {
    std::vector<std::uint8_t> bmp(54 + 8 * 2, 0x11);  // 2 x 2 pixels, 32 bits each
    // Writes value little-endian into bytes consecutive bytes from offset.
    const auto put = [&](int offset, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) bmp[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    // A 2 x 2 header with 32 bits per pixel; every field not written keeps the 0x11 fill.
    put(2, 54 + 16, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, 2, 4);
    put(22, 2, 4);
    put(26, 1, 2);
    put(28, 32, 2);
    for (int with_picture = 0; with_picture <= 1; ++with_picture) {
        CBitmapDoc doc;
        CBitmapView view;
        view.document = &doc;
        view.width = view.height = 2;
        if (with_picture) {
            ASSERT_TRUE(doc.dib.read_bmp_file(bmp).has_value());  // refused: 32 bits per pixel
        }
        ClientImage image;
        image.resize(12, 12);
        std::fill(image.pixels.begin(), image.pixels.end(), 0u);
        render_client(view, image);
        for (std::uint32_t p : image.pixels) ASSERT_EQ(p, ClientImage::band_grey);
        // render_layer runs on both windows; where the picture was refused, the dib must still be
        // invalid afterwards.
        render_layer(view, testing::random_rgba(2, 2, 3), {0, 0, 2, 2}, {});
        if (with_picture) {
            EXPECT_FALSE(doc.dib.valid());
        }
    }
}

}  // namespace tav
