/*
 * Tests the lasso. start_lasso begins on a layer, add_lasso_point draws the outline and collects
 * the outline pixels to show, and close_lasso closes the path and marks the enclosed area in
 * images.mask. paint_lasso and put_down_lasso_copy then use that mask. Also checked are the
 * conditions under which lasso commands are allowed and the inverted, dashed outline colour.
 */
#include "operations/lasso.hpp"

#include <gtest/gtest.h>

#include "fill_fixture.hpp"

namespace tav {
namespace {

using fill_test::picture;
using fill_test::text;

// The mask as text: '*' marked, '.' not.
std::vector<std::string> marks(const LassoImages& images) {
    std::vector<std::string> rows(images.height, std::string(images.width, '.'));
    for (int y = 0; y < images.height; ++y)
        for (int x = 0; x < images.width; ++x)
            if (images.mask[images.index(x, y)] == lasso_marked) rows[y][x] = '*';
    return rows;
}

std::vector<std::string> blank(int w, int h) {
    return std::vector<std::string>(h, std::string(w, '.'));
}

// Draws the whole path on a blank w x h picture and closes it, returning the lasso with its mask
// filled in.
LassoState drawn(const std::vector<Point>& path, int w, int h, LassoKind kind = LassoKind::paint) {
    LassoState lasso;
    EXPECT_TRUE(start_lasso(lasso, kind, picture(blank(w, h))));
    std::vector<OutlinePixel> shown;
    for (const Point p : path) add_lasso_point(lasso, p, {255, 0, 0}, shown);
    close_lasso(lasso, {255, 0, 0}, shown);
    return lasso;
}

TEST(Lasso, OutlinesAndEnclosedAreas) {
    struct Case {
        const char* name;
        std::vector<Point> path;
        std::vector<std::string> marked;
    };
    // The outline pixels count as marked, so a single point marks one pixel and a line one pixel
    // high marks only itself. A path that leaves the window is clipped to the 3 x 2 part inside
    // it.
    const Case cases[] = {
        {"one point marks one pixel and encloses nothing", {{2, 1}}, {".....", "..*..", ".....", "....."}},
        {"a square outline with its inside",
         {{1, 0}, {3, 0}, {3, 2}, {1, 2}},
         {".***.", ".***.", ".***.", "....."}},
        {"a line two pixels wide and one high encloses nothing",
         {{0, 3}, {1, 3}},
         {".....", ".....", ".....", "**..."}},
        {"a triangle", {{0, 0}, {4, 0}, {0, 3}}, {"*****", "***..", "**...", "*...."}},
        {"leaving the window marks only what lies inside",
         {{-3, -3}, {2, -3}, {2, 1}, {-3, 1}},
         {"***..", "***..", ".....", "....."}},
        {"a self-crossing bow: its centre is on the crossing, so only the pocket left of it fills",
         {{0, 0}, {4, 3}, {4, 0}, {0, 3}},
         {"**.**", "***.*", "**.**", "*...*"}},
    };
    for (const Case& c : cases) {
        const LassoState lasso = drawn(c.path, 5, 4);
        EXPECT_EQ(marks(lasso.images), c.marked) << c.name;
    }
}

TEST(Lasso, CommandsNeedThePlainRgbPictureInBrushMode) {
    struct Case {
        const char* name;
        int display_channel, flip_mode;
        ClickMode mode;
        bool line_mode, allowed;
    };
    // Only the first row meets every condition: RGB channel 1, no flip, BRUSH mode and no simple
    // line mode. Each later row breaks one.
    const Case cases[] = {
        {"RGB in BRUSH mode", 1, 0, ClickMode::BRUSH, false, true},
        {"the alpha picture", 2, 0, ClickMode::BRUSH, false, false},
        {"a flipped display", 1, 1, ClickMode::BRUSH, false, false},
        {"PAINT mode", 1, 0, ClickMode::PAINT, false, false},
        {"the simple line mode", 1, 0, ClickMode::BRUSH, true, false},
    };
    for (const Case& c : cases) {
        CBitmapView view;
        view.display_channel = c.display_channel;
        view.flip_mode = c.flip_mode;
        StrokeSwitches switches;
        set_simple_line_mode(switches, c.line_mode);
        EXPECT_EQ(lasso_allowed(view, c.mode, switches), c.allowed) << c.name;
    }
}

TEST(Lasso, OutlineIsShownInvertedWithDashes) {
    // The colour is inverted channel by channel: 255 - 10 = 245, 255 - 20 = 235, 255 - 255 = 0. At
    // (7, 7) both 7s are in the second half of their ten, so nothing is darkened.
    EXPECT_EQ(outline_display_colour({10, 20, 255}, 7, 7), (Rgb{245, 235, 0}));
    // Darkened where either coordinate is in the first half of its ten.
    EXPECT_EQ(outline_display_colour({10, 20, 255}, 7, 14),
              (Rgb{245 - 245 * 100 / 255, 235 - 235 * 100 / 255, 0}));
    // x = 4 is in the first half, so inverted black, 255, is darkened to 255 - 255 * 100 / 255 =
    // 155.
    EXPECT_EQ(outline_display_colour({0, 0, 0}, 4, 9), (Rgb{155, 155, 155}));
}

TEST(Lasso, PaintColoursTheAreaAndKeepsTheAlpha) {
    LassoState lasso;
    RgbaBuffer layer = picture({"ooo", "ooo", "ooo"});
    ASSERT_TRUE(start_lasso(lasso, LassoKind::paint, layer));
    std::vector<OutlinePixel> shown;
    for (const Point p : {Point{0, 0}, Point{1, 0}, Point{1, 1}})
        add_lasso_point(lasso, p, {255, 0, 0}, shown);
    close_lasso(lasso, {255, 0, 0}, shown);
    EXPECT_FALSE(shown.empty());
    // Shown pixels carry the inverted layer colour under the outline, here the RGB of 'o'.
    EXPECT_EQ(shown.front().shown, outline_display_colour({100, 100, 100}, 0, 0));
    paint_lasso(lasso, layer, {255, 0, 0});
    // A two-pixel box whose centre is on the outline: the outline is all there is.
    EXPECT_EQ(text(layer), (std::vector<std::string>{"ffo", "ofo", "ooo"}));
}

TEST(Lasso, CopyMovesTheRegionAndPutsItDown) {
    LassoState lasso;
    RgbaBuffer layer = picture({"F#..", "##..", "...."});
    ASSERT_TRUE(start_lasso(lasso, LassoKind::copy, layer));
    std::vector<OutlinePixel> shown;
    for (const Point p : {Point{0, 0}, Point{1, 0}, Point{1, 1}, Point{0, 1}})
        add_lasso_point(lasso, p, {1, 2, 3}, shown);
    close_lasso(lasso, {1, 2, 3}, shown);
    lasso.move_value = {2, 1};
    // The 2 x 2 region moved by (2, 1) is pasted onto columns 2 to 3 and rows 1 to 2, and the
    // original stays in place.
    put_down_lasso_copy(lasso, layer);
    EXPECT_EQ(text(layer), (std::vector<std::string>{"F#..", "##F#", "..##"}));
    EXPECT_FALSE(lasso.active);
    // Putting the copy down ends the lasso and clears its mask.
    EXPECT_TRUE(lasso.images.mask.empty());
}

TEST(Lasso, CopyMovedOffTheWindowLosesWhatFallsOutside) {
    LassoState lasso;
    RgbaBuffer layer = picture({"F#", ".."});
    ASSERT_TRUE(start_lasso(lasso, LassoKind::copy, layer));
    std::vector<OutlinePixel> shown;
    add_lasso_point(lasso, {0, 0}, {}, shown);
    add_lasso_point(lasso, {1, 0}, {}, shown);
    close_lasso(lasso, {}, shown);
    lasso.move_value = {-1, 1};
    put_down_lasso_copy(lasso, layer);
    // Moved by (-1, 1), 'F' lands at (-1, 1) off the window and is lost, while '#' lands at (0,
    // 1).
    EXPECT_EQ(text(layer), (std::vector<std::string>{"F#", "#."}));
}

}  // namespace
}  // namespace tav
