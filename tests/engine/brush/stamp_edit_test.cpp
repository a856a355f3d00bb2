/*
 * Checks the stamp editing helpers and the random panel's hit tests. Stamps are 100 x 100 RGBA
 * tables indexed first by pixel channel and then by stamp number. The tests cover changing or
 * taking a picture into one stamp, switching rough and stamp modes and rebuilding a single stamp
 * curve, mapping presses and drags to sliders and the stamp list, and choosing the mask colour and
 * darkening. Each test builds its own DataTables, StrokeSwitches, BrushSettings or RandomParams,
 * so no state passes between tests.
 */
#include "brush/stamp_edit.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "brush/mask_display.hpp"
#include "brush/random_params.hpp"

namespace tav {

namespace {

// Stamp 2 with one marked pixel: red 200 at (column 10, row 3); stamp 0 stays untouched.
DataTables marked_stamp() {
    DataTables d;
    // The first index is (row * 100 + column) * 4 + channel and the second is the stamp number;
    // channel 0 is red.
    d.stamps[(3 * 100 + 10) * 4][2] = 200;
    return d;
}

// Reads channel 0 of one stamp pixel, using the same 100-wide layout as marked_stamp.
int red(const DataTables& d, int stamp, int x, int y) {
    return static_cast<int>(d.stamps[(y * 100 + x) * 4][stamp]);
}

}  // namespace

TEST(StampEdit, FlipMirrorTurn) {
    struct Case {
        StampChange change;
        int x, y;
    };
    // Expected places for (10, 3) on a 100-pixel side: flip sends y to 99 - 3 = 96, mirror sends x
    // to 99 - 10 = 89, and turn puts (x, y) at (99 - y, x) = (96, 10).
    const Case cases[] = {
        {StampChange::flip, 10, 96}, {StampChange::mirror, 89, 3}, {StampChange::turn, 96, 10}};
    for (const Case& c : cases) {
        DataTables d = marked_stamp();
        change_stamp(d, 2, c.change);
        EXPECT_EQ(red(d, 2, c.x, c.y), 200) << static_cast<int>(c.change);
        // The marked place must be empty afterwards, so each change moves the pixel instead of
        // adding a copy.
        EXPECT_EQ(red(d, 2, 10, 3), 0);
    }
}

// A picture smaller than the stamp replaces only the part it covers.
TEST(StampEdit, TakeFromAPicture) {
    DataTables d = marked_stamp();
    // An alpha value outside the 20 x 5 picture, which the take must leave alone.
    d.stamps[(50 * 100 + 50) * 4 + 3][2] = 99;
    std::vector<std::uint8_t> picture(20 * 5 * 4, 7);
    take_stamp(d, 2, picture.data(), 20, 5);
    EXPECT_EQ(red(d, 2, 10, 3), 7);
    EXPECT_EQ(red(d, 2, 19, 4), 7);
    // Column 20 is the first past the picture's width, so it keeps its cleared value.
    EXPECT_EQ(red(d, 2, 20, 4), 0);
    EXPECT_EQ(d.stamps[(50 * 100 + 50) * 4 + 3][2], 99u);
    EXPECT_EQ(red(d, 0, 10, 3), 0);
}

TEST(StampEdit, ModeSwitches) {
    StrokeSwitches sw;
    BrushSettings b;
    b.size = 12;
    // Switching rough mode on reports true and drops size 12 to 5; switching on again reports
    // false.
    EXPECT_TRUE(set_rough_mode(sw, b, true));
    EXPECT_EQ(b.size, 5);
    EXPECT_FALSE(set_rough_mode(sw, b, true));
    b.size = 12;
    // Switching off reports false and leaves the size unchanged.
    EXPECT_FALSE(set_rough_mode(sw, b, false));
    EXPECT_EQ(b.size, 12);
}

TEST(StampEdit, StampModeTakesTheSoftTipAndCurvesFollowOnlyTheBarThatWasSet) {
    StrokeSwitches sw;
    BrushSettings b;
    RandomParams params;
    b.red = 40;
    b.green = 50;
    b.blue = 60;
    b.alpha_density = 70;
    const auto before = params.stamp_curves;
    set_stamp_mode(sw, b, true);
    EXPECT_TRUE(sw.stamp_mode);
    EXPECT_EQ(b.tip_shape, 0);
    // Switching on rebuilds nothing: the curves are those of the bars set while a mode was on.
    EXPECT_EQ(params.stamp_curves, before);
    set_stamp_switch(sw, false);
    set_stamp_switch(sw, true);
    EXPECT_EQ(params.stamp_curves, before);
    // Bar 2 rebuilds only curve 1, whose middle knot takes green 50; curves 0, 2 and 3 keep their
    // earlier contents.
    rebuild_stamp_curve(params, 2, b);
    EXPECT_EQ(params.stamp_curves[1][128], 50);
    EXPECT_EQ(params.stamp_curves[0], before[0]);
    EXPECT_EQ(params.stamp_curves[2], before[2]);
    EXPECT_EQ(params.stamp_curves[3], before[3]);
}

TEST(StampEdit, SlidersAndStampList) {
    // A press picks the slider whose drawn bar holds it, and nothing elsewhere.
    const struct {
        int x, y, slider;
    } presses[] = {
        {50, 81, 1},  {50, 80, 1},  {50, 87, 1}, {50, 88, 0}, {50, 152, 7},
        {50, 159, 7}, {50, 160, 0}, {20, 81, 1}, {19, 81, 0}, {83, 81, 1},
        {84, 81, 0},  {50, 79, 0},  {50, 92, 2}, {50, 91, 0}, {130, 100, 0},
    };
    // Bars are 64 pixels wide from x 20 to 83 and 8 rows tall, one every 12 rows from y 80, so
    // slider 2 starts at y 92 and slider 7 covers 152..159; 0 means no bar.
    for (const auto& c : presses) EXPECT_EQ(random_slider_at(c.x, c.y), c.slider) << c.x << "," << c.y;
    // The held slider follows x wherever the drag goes.
    const struct {
        int slider, x, value;
    } drags[] = {{1, 50, 120}, {1, 90, 255}, {1, 16, 0}, {7, 21, 4}, {3, 300, 255}};
    // The value is (x - 20) * 4 clamped to 0..255: x 50 gives 120, x 21 gives 4, x 16 gives 0, and
    // x 90 or 300 gives 255. Every other parameter keeps 64.
    for (const auto& c : drags) {
        RandomParams p;
        drag_random_slider(p, c.slider, c.x);
        EXPECT_EQ(p.param(c.slider), c.value) << c.slider << " " << c.x;
        for (int other = 1; other <= RandomParams::param_count; ++other)
            if (other != c.slider) {
                EXPECT_EQ(p.param(other), 64);
            }
    }
    // Stamp entries span x 129..153 and 25 rows, one every 30 rows from y 16, so stamp 2 starts at
    // y 76 and stamp 5 covers 166..190; -1 means a gap or outside.
    const struct {
        int x, y, stamp;
    } picks[] = {
        {129, 16, 0},  {153, 40, 0},  {154, 16, -1},  {128, 16, -1}, {140, 76, 2},   {140, 45, -1},
        {140, 166, 5}, {140, 190, 5}, {140, 191, -1}, {121, 76, -1}, {160, 100, -1}, {140, 15, -1},
    };
    for (const auto& c : picks) EXPECT_EQ(stamp_list_pick(c.x, c.y), c.stamp) << c.x << "," << c.y;
}

TEST(MaskDisplay, ColourAndDarken) {
    MaskSwitches m;
    // Colour 1 with darkening gives darkened red; the radio query then reports -1 when given true
    // and 1 when given false.
    choose_mask_colour(m, 1, true);
    EXPECT_EQ(m.mask_display, to_int(MaskDisplay::darkened_red));
    EXPECT_EQ(mask_colour_radio(m, true), -1);
    EXPECT_EQ(mask_colour_radio(m, false), 1);
    set_mask_darken(m, false);
    EXPECT_EQ(m.mask_display, to_int(MaskDisplay::red));
    EXPECT_EQ(mask_colour_radio(m, true), 1);
    EXPECT_EQ(mask_colour_radio(m, false), 1);
    set_mask_darken(m, true);
    EXPECT_EQ(m.mask_display, to_int(MaskDisplay::darkened_red));
    // Colour 0 with darkening off gives the clear display.
    choose_mask_colour(m, 0, false);
    EXPECT_EQ(m.mask_display, to_int(MaskDisplay::clear));
}

}  // namespace tav
