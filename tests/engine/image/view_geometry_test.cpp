/*
 * Checks the mapping between client-area points and picture pixels under reduction, magnification,
 * 8-pixel cut-out blocks and mirroring. It also checks the client rectangle that covers a data
 * rectangle. ViewState and apply set up a view with a fixed half client of 100 x 80, so the
 * picture's top-left sits at (100 - scroll_x, 80 - scroll_y). Fixed cases pin single values, and
 * the exhaustive test compares the mapping with a real render of the client area.
 */
#include "image/view_geometry.hpp"

#include <gtest/gtest.h>

#include "image/client_image.hpp"
#include "view_fixture.hpp"

namespace tav {

using testing::TestWindow;

namespace {

// The fields go in initialiser order: width, height, reduce, magnify, cutout, flip, scroll_x,
// scroll_y. So {40, 30, 1, 4, 0, 0, 109, 40} means magnify 4, scrolled to (109, 40).
struct ViewState {
    int width, height;
    int reduce = 1, magnify = 1, cutout = 0, flip = 0;
    int scroll_x = 50, scroll_y = 40;  // with half client 100 x 80: picture at (50, 40) when not magnified
};

void apply(CBitmapView& view, const ViewState& s) {
    view.width = s.width;
    view.height = s.height;
    view.reduce_factor = s.reduce;
    view.magnify_factor = s.magnify;
    view.cutout_window = s.cutout;
    view.flip_mode = s.flip;
    view.half_client_width = 100;
    view.half_client_height = 80;
    view.scroll_x = s.scroll_x;
    view.scroll_y = s.scroll_y;
}

}  // namespace

TEST(PictureFromClient, Cases) {
    struct Case {
        const char* what;
        ViewState view;
        int mx, my;
        Point expected;
    };
    // Worked examples: at 1:1, client (59, 45) is 9 and 5 pixels past the corner (50, 40). With
    // reduce 2, (53, 41) is 3 and 1 client pixels in, so data (6, 2). With magnify 3 and scroll 95
    // the picture starts at 5, so client 10 gives (10 - 5) / 3 = 1. In a cut-out window, 67 - 50 =
    // 17 gives 17 / 8 = 2.
    const Case cases[] = {
        {"1:1 corner", {10, 8}, 50, 40, {0, 0}},
        {"1:1 inside", {10, 8}, 59, 45, {9, 5}},
        {"reduce 2 multiplies", {40, 30, 2}, 53, 41, {6, 2}},
        {"magnify 4 on the grid", {40, 30, 1, 4, 0, 0, 108, 40}, 0, 40, {2, 0}},
        // Picture at -9 moves to -8: client 0..3 shows pixel 2, 4..7 pixel 3.
        {"magnify 4 aligned, block start", {40, 30, 1, 4, 0, 0, 109, 40}, 0, 40, {2, 0}},
        {"magnify 4 aligned, block end", {40, 30, 1, 4, 0, 0, 109, 40}, 3, 40, {2, 0}},
        {"magnify 4 aligned, next block", {40, 30, 1, 4, 0, 0, 109, 40}, 4, 44, {3, 1}},
        {"magnify 3 right of middle", {40, 30, 1, 3, 0, 0, 95, 40}, 10, 43, {1, 1}},
        {"left of picture rounds toward zero", {40, 30, 1, 4, 0, 0, 92, 40}, 6, 40, {0, 0}},
        {"flip 1 left edge", {10, 8, 1, 1, 0, 1}, 50, 40, {9, 0}},
        {"flip 2 top edge", {10, 8, 1, 1, 0, 2}, 50, 40, {0, 7}},
        {"flip 3 magnified", {10, 8, 1, 2, 0, 3, 100, 80}, 1, 1, {9, 7}},
        {"cut-out divides by 8", {4, 4, 1, 1, 1}, 67, 49, {2, 1}},
    };
    for (const Case& c : cases) {
        CBitmapView view;
        apply(view, c.view);
        EXPECT_EQ(picture_from_client(view, c.mx, c.my), c.expected) << c.what;
    }
}

// Whatever the zoom, alignment phase and mirroring, the pixel the mapping names is the pixel the
// client area shows under the pointer, and the inverse gives the top-left of its block.
TEST(PictureFromClient, NamesThePixelShownUnderThePointer) {
    struct Zoom {
        int magnify, cutout;
    };
    for (const Zoom zoom : {Zoom{1, 0}, Zoom{2, 0}, Zoom{3, 0}, Zoom{4, 0}, Zoom{8, 0}, Zoom{1, 1}})
        for (int flip = 0; flip <= 3; ++flip)
            for (int phase = -9; phase <= 9; ++phase) {
                // Cut-out windows are kept small because their picture is 8 times the window size.
                TestWindow w(zoom.cutout ? 5 : 13, zoom.cutout ? 4 : 7, zoom.cutout);
                // A cut-out picture holds one block per data pixel.
                for (int y = 0; y < w.doc.dib.height(); ++y)
                    for (int x = 0; x < w.doc.dib.width(); ++x) {
                        const int px = zoom.cutout ? x / 8 : x, py = zoom.cutout ? y / 8 : y;
                        // Each picture pixel's colour is its data coordinates (px, py, px + py),
                        // so the colour shown tells which pixel the mapping named.
                        w.doc.dib.set_pixel(x, y, px, py, px + py);
                    }
                apply(w.view,
                      {w.view.width, w.view.height, 1, zoom.magnify, zoom.cutout, flip, 100 + phase, 83});
                ClientImage image;
                image.resize(200, 160);
                render_client(w.view, image);
                const ClientLayout layout = client_layout(w.view);
                const int scale = zoom.cutout ? 8 : zoom.magnify;
                // Starts at 0 because the shown picture can begin left of or above the client.
                for (int my = std::max(layout.top, 0); my < layout.top + layout.shown_height; ++my)
                    for (int mx = std::max(layout.left, 0); mx < layout.left + layout.shown_width; ++mx) {
                        const Point p = picture_from_client(w.view, mx, my);
                        // mirror_x and mirror_y turn the data coordinate back into a picture
                        // column and row, and the factor 8 picks the top-left pixel of a cut-out
                        // block.
                        const Rgb shown = w.doc.dib.get_pixel(mirror_x(w.view, p.x) * (zoom.cutout ? 8 : 1),
                                                              mirror_y(w.view, p.y) * (zoom.cutout ? 8 : 1));
                        // The client image holds each pixel as 0xff000000 | red << 16 | green << 8
                        // | blue.
                        ASSERT_EQ(image.at(mx, my),
                                  0xff000000u | shown.red << 16 | shown.green << 8 | shown.blue)
                            << "magnify " << zoom.magnify << " cutout " << zoom.cutout << " flip " << flip
                            << " phase " << phase << " at " << mx << "," << my;
                        const Point back = client_from_picture(w.view, p.x, p.y);
                        // A block is 8 client pixels wide for a cut-out window and magnify pixels
                        // wide otherwise.
                        ASSERT_TRUE(back.x <= mx && mx < back.x + scale && back.y <= my &&
                                    my < back.y + scale)
                            << mx << "," << my;
                    }
            }
}

TEST(ClientRectOfDataRect, CoversEveryClientPixelShowingTheRectangle) {
    struct Case {
        ViewState view;
        Rect data;
        Rect expected;
    };
    // With flip 1, columns 2..4 of a 10-wide picture appear at 10 - 5 = 5..7, so client 55..58.
    // With reduce 2, data 3..5 runs from 50 + 3 / 2 = 51 to 50 + 6 / 2 = 53. The cut-out rectangle
    // {1, 1, 2, 3} spans 50 + 8 to 50 + 16 across and 40 + 8 to 40 + 24 down.
    const Case cases[] = {
        {{10, 8}, {2, 3, 5, 6}, {52, 43, 55, 46}},
        {{10, 8, 1, 1, 0, 1}, {2, 3, 5, 6}, {55, 43, 58, 46}},
        {{10, 8, 1, 1, 0, 2}, {2, 3, 5, 6}, {52, 42, 55, 45}},
        {{40, 30, 2}, {3, 3, 6, 6}, {51, 41, 53, 43}},
        {{40, 30, 1, 4, 0, 0, 109, 40}, {1, 0, 2, 1}, {-4, 40, 0, 44}},
        {{4, 4, 1, 1, 1}, {1, 1, 2, 3}, {58, 48, 66, 64}},
    };
    for (const Case& c : cases) {
        CBitmapView view;
        apply(view, c.view);
        const Rect got = client_rect_of_data_rect(view, c.data);
        EXPECT_EQ(got, c.expected) << c.data.x0 << "," << c.data.y0 << " flip " << c.view.flip;
        // Every client pixel whose mapping falls in the rectangle lies inside the result.
        const ClientLayout layout = client_layout(view);
        for (int my = layout.top; my < layout.top + layout.shown_height; ++my)
            for (int mx = layout.left; mx < layout.left + layout.shown_width; ++mx) {
                const Point p = picture_from_client(view, mx, my);
                if (p.x >= c.data.x0 && p.x < c.data.x1 && p.y >= c.data.y0 && p.y < c.data.y1) {
                    ASSERT_TRUE(mx >= got.x0 && mx < got.x1 && my >= got.y0 && my < got.y1)
                        << mx << "," << my;
                }
            }
    }
}

}  // namespace tav
