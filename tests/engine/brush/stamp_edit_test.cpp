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
    d.stamps[(3 * 100 + 10) * 4][2] = 200;
    return d;
}

int red(const DataTables& d, int stamp, int x, int y) {
    return static_cast<int>(d.stamps[(y * 100 + x) * 4][stamp]);
}

}  // namespace

TEST(StampEdit, FlipMirrorTurn) {
    struct Case {
        StampChange change;
        int x, y;
    };
    const Case cases[] = {
        {StampChange::flip, 10, 96}, {StampChange::mirror, 89, 3}, {StampChange::turn, 96, 10}};
    for (const Case& c : cases) {
        DataTables d = marked_stamp();
        change_stamp(d, 2, c.change);
        EXPECT_EQ(red(d, 2, c.x, c.y), 200) << static_cast<int>(c.change);
        EXPECT_EQ(red(d, 2, 10, 3), 0);
    }
}

// A picture smaller than the stamp replaces only the part it covers.
TEST(StampEdit, TakeFromAPicture) {
    DataTables d = marked_stamp();
    d.stamps[(50 * 100 + 50) * 4 + 3][2] = 99;
    std::vector<std::uint8_t> picture(20 * 5 * 4, 7);
    take_stamp(d, 2, picture.data(), 20, 5);
    EXPECT_EQ(red(d, 2, 10, 3), 7);
    EXPECT_EQ(red(d, 2, 19, 4), 7);
    EXPECT_EQ(red(d, 2, 20, 4), 0);
    EXPECT_EQ(d.stamps[(50 * 100 + 50) * 4 + 3][2], 99u);
    EXPECT_EQ(red(d, 0, 10, 3), 0);
}

TEST(StampEdit, ModeSwitches) {
    StrokeSwitches sw;
    BrushSettings b;
    b.size = 12;
    EXPECT_TRUE(set_rough_mode(sw, b, true));
    EXPECT_EQ(b.size, 5);
    EXPECT_FALSE(set_rough_mode(sw, b, true));
    b.size = 12;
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
    rebuild_stamp_curve(params, 2, b);
    EXPECT_EQ(params.stamp_curves[1][128], 50);
    EXPECT_EQ(params.stamp_curves[0], before[0]);
    EXPECT_EQ(params.stamp_curves[2], before[2]);
    EXPECT_EQ(params.stamp_curves[3], before[3]);
}

TEST(StampEdit, SlidersAndStampList) {
    struct Case {
        int x, y, slider, value;
    };
    const Case cases[] = {
        {50, 81, 1, 120}, {90, 81, 1, 255},  {16, 81, 1, 0},  {50, 80, 0, 64},
        {50, 88, 0, 64},  {50, 153, 7, 120}, {15, 81, 0, 64}, {91, 81, 0, 64},
    };
    for (const Case& c : cases) {
        RandomParams p;
        EXPECT_EQ(drag_random_slider(p, c.x, c.y), c.slider) << c.x << "," << c.y;
        const int n = c.slider ? c.slider : 1;
        EXPECT_EQ(p.param(n), c.value) << c.x << "," << c.y;
    }
    EXPECT_EQ(stamp_list_pick(121, 16), 0);
    EXPECT_EQ(stamp_list_pick(121, 76), 2);
    EXPECT_EQ(stamp_list_pick(121, 199), 5);
    EXPECT_EQ(stamp_list_pick(120, 76), -1);
    EXPECT_EQ(stamp_list_pick(121, 200), -1);
}

TEST(MaskDisplay, ColourAndDarken) {
    MaskSwitches m;
    choose_mask_colour(m, 1, true);
    EXPECT_EQ(m.mask_display, 11);
    EXPECT_EQ(mask_colour_radio(m), -1);
    set_mask_darken(m, false);
    EXPECT_EQ(m.mask_display, 1);
    EXPECT_EQ(mask_colour_radio(m), 1);
    set_mask_darken(m, true);
    EXPECT_EQ(m.mask_display, 11);
    choose_mask_colour(m, 0, false);
    EXPECT_EQ(m.mask_display, 0);
}

}  // namespace tav
