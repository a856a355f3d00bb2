/*
 * Checks how set_up_image_window turns one ImageState plus a window source (new data or a file)
 * into a ready CBitmapView: its name, window id, RGBA undo buffer and picture, and a created,
 * refused or picture_failed result. The same ImageState is passed to every call, and its counters
 * and first-image size carry over, so windows made in one test are named and numbered in call
 * order. The later tests cover rebuild_titles, which writes the RGB and alpha title strings, and
 * copy_undo_to_picture, which redraws the picture from the undo buffer.
 */
#include "image/window_setup.hpp"

#include <gtest/gtest.h>

namespace tav {

namespace {
// A view needs a document to set up a picture in; doc is declared before view, so the pointer set
// in the constructor is valid for the whole life of the pair.
struct Window {
    CBitmapDoc doc;
    CBitmapView view;
    Window() { view.document = &doc; }
};
}  // namespace

// The first new-data window fixes new_image_size and sets first_image_created; a second window of
// another size keeps that size but gets a buffer of its own. Names count up from newdata1, and
// window ids count up from 0.
TEST(WindowSetup, FirstWindowFixesNewImageSizeAndLaterOnesDoNot) {
    ImageState state;
    state.new_image_size = {640, 480};
    Window first, second;
    ASSERT_EQ(set_up_image_window(state, {WindowSource::new_data, 640, 480}, first.view),
              WindowResult::created);
    EXPECT_EQ(first.view.file_name, "newdata1");
    EXPECT_EQ(state.first_image_created, 1);
    ASSERT_EQ(set_up_image_window(state, {WindowSource::new_data, 100, 50}, second.view),
              WindowResult::created);
    EXPECT_EQ(second.view.file_name, "newdata2");
    EXPECT_EQ(state.new_image_size, (ImageSize{640, 480}));
    EXPECT_EQ(first.view.window_id, 0);
    EXPECT_EQ(second.view.window_id, 1);
    // 100 x 50 pixels at four bytes each gives 20000 bytes.
    EXPECT_EQ(second.view.undo_buffer.bytes.size(), 100u * 50 * 4);
}

// With the current-colour background, every pixel of the 4 x 3 undo buffer holds the brush colour
// with its fourth byte at 0.
TEST(WindowSetup, UndoBufferTakesThePictureWithAlphaZero) {
    ImageState state;
    state.new_image.background_kind = Background::current_colour;
    state.brush.set_current_colour({10, 20, 30});
    Window w;
    ASSERT_EQ(set_up_image_window(state, {WindowSource::new_data, 4, 3}, w.view), WindowResult::created);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const std::uint8_t* p = w.view.undo_buffer.at(x, y);
            ASSERT_EQ(p[0], 10);
            ASSERT_EQ(p[1], 20);
            ASSERT_EQ(p[2], 30);
            ASSERT_EQ(p[3], 0);
        }
}

// A pending file name replaces the generated newdataN name.
TEST(WindowSetup, PendingFileNameNamesTheWindowAndNinthIsRefused) {
    ImageState state;
    state.pending_file_name = "scan.RAW";
    Window w;
    ASSERT_EQ(set_up_image_window(state, {WindowSource::new_data, 8, 8}, w.view), WindowResult::created);
    EXPECT_EQ(w.view.file_name, "scan.RAW");

    // With order_ids[0] at max_layers, the next set-up returns refused.
    state.layer_table.order_ids[0] = LayerTable::max_layers;
    Window refused;
    EXPECT_EQ(set_up_image_window(state, {WindowSource::new_data, 8, 8}, refused.view),
              WindowResult::refused);
    Window bad;
    // With order_ids[0] back at 0 the call gets past that check, and a width of 0 then fails at
    // the picture step.
    state.layer_table.order_ids[0] = 0;
    EXPECT_EQ(set_up_image_window(state, {WindowSource::new_data, 0, 8}, bad.view),
              WindowResult::picture_failed);
}

// A file window copies image_load_buffer whole into its undo buffer and is named by the last path
// part plus six blanks, so "cat.png" becomes "cat.png" followed by six blanks.
TEST(WindowSetup, FileWindowTakesLoadBufferAndNameWithSixBlanks) {
    ImageState state;
    state.image_load_buffer = RgbaBuffer(2, 1);
    state.image_load_buffer.bytes = {1, 2, 3, 4, 5, 6, 7, 8};
    Window w;
    ASSERT_EQ(set_up_image_window(state, {WindowSource::file, 2, 1, 0, 0, "/pics/cat.png"}, w.view),
              WindowResult::created);
    EXPECT_EQ(w.view.file_name, "cat.png      ");
    EXPECT_EQ(w.view.undo_buffer.bytes, state.image_load_buffer.bytes);
    // Pixel (1, 0) is bytes 4 to 7; the picture takes 5, 6, 7 and drops the alpha byte 8.
    EXPECT_EQ(w.view.picture().get_pixel(1, 0), (Rgb{5, 6, 7}));
}

// With compositing on, file_path is work_path plus the name cut at its first blank. The title adds
// two more blanks after the stored name, giving eight before "-(RGB)-".
TEST(Titles, CompositeWindowIsNamedAfterTheLayerAndItsPathEndsAtTheFirstBlank) {
    ImageState state;
    state.work_path = "/pics/";
    state.image_load_buffer = RgbaBuffer(2, 1);
    Window w;
    ASSERT_EQ(set_up_image_window(state, {WindowSource::file, 2, 1, 0, 0, "/pics/cat.png"}, w.view),
              WindowResult::created);
    state.layer_table.composite_on = 1;
    rebuild_titles(w.view, state);
    EXPECT_EQ(w.view.file_path, "/pics/cat.png");
    // rfind at position 0 returns 0 only when the title begins with the text.
    EXPECT_EQ(w.view.title_rgb.rfind("cat.png        -(RGB)-", 0), 0u) << w.view.title_rgb;
}

// Every undo pixel is (10, 11, 12) with alpha 77. Display channel 0 copies the RGB bytes, and
// channel 2 copies the alpha into all three colour bytes.
TEST(WindowSetup, CopyUndoToPictureFollowsDisplayChannel) {
    ImageState state;
    Window w;
    ASSERT_EQ(set_up_image_window(state, {WindowSource::new_data, 2, 2}, w.view), WindowResult::created);
    for (std::size_t i = 0; i < w.view.undo_buffer.bytes.size(); ++i)
        w.view.undo_buffer.bytes[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 77 : 10 + i % 4);
    copy_undo_to_picture(w.view);
    EXPECT_EQ(w.view.picture().get_pixel(1, 1), (Rgb{10, 11, 12}));
    w.view.display_channel = 2;
    copy_undo_to_picture(w.view);
    EXPECT_EQ(w.view.picture().get_pixel(1, 1), (Rgb{77, 77, 77}));
}

// The title is the name, two blanks, the channel tag, the size, the position and three blanks. A
// reduce factor above 1 adds its text, and so does a magnify factor. A flip text is always
// preceded by three blanks, which is why flip 3 without zoom shows six blanks in a row.
TEST(Titles, NameSizePositionZoomAndMirror) {
    ImageState state;
    CBitmapView v;
    v.file_name = "cat";
    v.width = 640;
    v.height = 480;
    struct Case {
        int reduce, magnify, flip;
        const char* rgb;
    };
    const Case cases[] = {
        {1, 1, 0, "cat  -(RGB)-  640 x 480   Position 0 x 0   "},
        {3, 1, 0, "cat  -(RGB)-  640 x 480   Position 0 x 0   縮小 3"},
        {1, 4, 1, "cat  -(RGB)-  640 x 480   Position 0 x 0   拡大 4   左右反転表示"},
        {1, 1, 3, "cat  -(RGB)-  640 x 480   Position 0 x 0      上下左右反転表示"},
    };
    for (const auto& c : cases) {
        v.reduce_factor = c.reduce;
        v.magnify_factor = c.magnify;
        v.flip_mode = c.flip;
        rebuild_titles(v, state);
        EXPECT_EQ(v.title_rgb, c.rgb);
    }
    v.flip_mode = 0;
    v.magnify_factor = 1;
    v.reduce_factor = 1;
    v.origin_x = 40;
    v.origin_y = -6;
    rebuild_titles(v, state);
    // title_alpha has the same layout with -(ALP)- in place of -(RGB)-, and it prints the origin
    // with its sign.
    EXPECT_EQ(v.title_alpha, "cat  -(ALP)-  640 x 480   Position 40 x -6   ");
}

}  // namespace tav
