/*
 * Checks the model behind the resize dialog. Opening it from a canvas rectangle sets the size, the
 * position and the defaults for each purpose. With proportional on, typing one side recomputes the
 * other in single precision, held within 1 to 10000. Choosing an orientation switches resizing on,
 * and OK returns a choice only for sizes from 1 to 10000. Edit texts are read as whole numbers or
 * as nothing.
 */
#include <gtest/gtest.h>

#include "operations/resize_dialog_model.hpp"

namespace tav {
namespace {

TEST(ResizeDialog, OpensWithTheRangeAndThePurposesDefaults) {
    // Left, top, right, bottom: a range of 200x100 at (30,40).
    const Rect range{30, 40, 230, 140};
    const ResizeDialogModel resize = open_resize_dialog(ResizePurpose::resize_layer, range);
    EXPECT_EQ(resize.width, 200);
    EXPECT_EQ(resize.height, 100);
    EXPECT_EQ(resize.origin_x, 30);
    EXPECT_EQ(resize.origin_y, 40);
    EXPECT_TRUE(resize.proportional);
    EXPECT_TRUE(resize.resize_on);
    EXPECT_EQ(resize.orientation, ResizeOrientation::scale_only);
    EXPECT_EQ(resize_range_text(resize), "pixel-x:200 pixel-y:100 position-x:30 position-y:40");
    const ResizeDialogModel cut = open_resize_dialog(ResizePurpose::new_window, range);
    EXPECT_FALSE(cut.proportional);
    EXPECT_FALSE(cut.resize_on);
    EXPECT_NE(resize_intro_text(ResizePurpose::resize_layer), resize_intro_text(ResizePurpose::new_window));
}

TEST(ResizeDialog, ProportionalSizesFollowInSinglePrecisionWithinTheLimits) {
    struct Case {
        Rect range;
        bool width_typed;
        int typed;
        int other;
    };
    // For a 200x100 range, width 50 gives 50 * 100 / 200 = 25 and height 30 gives 60. Width 1
    // gives 0.5, held at 1. Height 9000 gives 18000, held at 10000. Zero and negative widths stay
    // as typed while the height is held at 1.
    const Case cases[] = {
        {{0, 0, 200, 100}, true, 50, 25},
        {{0, 0, 200, 100}, false, 30, 60},
        {{0, 0, 200, 100}, true, 1, 1},  // half a pixel is held at 1
        {{0, 0, 200, 100}, false, 9000, 10000},
        {{0, 0, 3, 7}, true, 27, 62},  // 27 * (7 / 3) in double precision would be 63
        {{0, 0, 200, 100}, true, 0, 1},
        {{0, 0, 200, 100}, true, -50, 1},
    };
    for (const Case& c : cases) {
        ResizeDialogModel m = open_resize_dialog(ResizePurpose::resize_layer, c.range);
        if (c.width_typed) {
            type_resize_width(m, c.typed);
            EXPECT_EQ(m.width, c.typed);
            EXPECT_EQ(m.height, c.other) << "width " << c.typed;
        } else {
            type_resize_height(m, c.typed);
            EXPECT_EQ(m.height, c.typed);
            EXPECT_EQ(m.width, c.other) << "height " << c.typed;
        }
    }
    // With proportional off, typing the width leaves the height alone.
    ResizeDialogModel free = open_resize_dialog(ResizePurpose::resize_layer, {0, 0, 200, 100});
    free.proportional = false;
    type_resize_width(free, 50);
    EXPECT_EQ(free.height, 100);
}

TEST(ResizeDialog, ChoosingAnOrientationSwitchesResizingOn) {
    // The new-window purpose opens with resizing off, so each of orientations 1 to 8 must switch
    // it on and come back out of OK.
    for (int k = 1; k <= 8; ++k) {
        ResizeDialogModel m = open_resize_dialog(ResizePurpose::new_window, {0, 0, 4, 4});
        choose_resize_orientation(m, static_cast<ResizeOrientation>(k));
        EXPECT_TRUE(m.resize_on);
        EXPECT_EQ(accept_resize_dialog(m)->orientation, static_cast<ResizeOrientation>(k));
    }
}

TEST(ResizeDialog, OkRejectsSizesOutsideOneToTenThousand) {
    struct Case {
        int w, h;
        bool accepted;
    };
    const Case cases[] = {{1, 1, true},      {10000, 10000, true}, {0, 5, false}, {5, 0, false},
                          {10001, 5, false}, {5, 10001, false},    {-1, 5, false}};
    for (const Case& c : cases) {
        ResizeDialogModel m = open_resize_dialog(ResizePurpose::resize_layer, {0, 0, 10, 10});
        m.width = c.w;
        m.height = c.h;
        // The mosaic flag must pass through to the accepted choice.
        m.mosaic = true;
        const auto choice = accept_resize_dialog(m);
        ASSERT_EQ(choice.has_value(), c.accepted) << c.w << 'x' << c.h;
        if (choice) {
            EXPECT_EQ(choice->width, c.w);
            EXPECT_EQ(choice->height, c.h);
            EXPECT_TRUE(choice->mosaic);
        }
    }
}

TEST(ResizeDialog, EditTextsAreWholeNumbersOrNothing) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Only spaces and a sign may surround the digits. Trailing text or a number too large for an
    // int gives nothing, unlike the paint threshold reader, which takes the digits of "12x".
    const Case cases[] = {{"12", 12},
                          {" 12 ", 12},
                          {"+7", 7},
                          {"-3", -3},
                          {"", std::nullopt},
                          {"abc", std::nullopt},
                          {"12x", std::nullopt},
                          {"99999999999", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(resize_edit_number(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace tav
