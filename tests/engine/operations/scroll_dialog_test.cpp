/*
 * Checks the scroll dialog model. Typed offsets wrap modulo the picture size, while the scroll
 * bars clamp into 0 to the size. The preview shrinks by a whole step so that the longer side fits
 * into 200, and dragging it moves by the picture distance, wrapped. The preview repeats the
 * shifted picture, and typed stretches are clamped to plus or minus max_scroll_stretch.
 */
#include <gtest/gtest.h>

#include "geometry_fixtures.hpp"
#include "operations/scroll_dialog_model.hpp"

namespace tav {
namespace {

using testing::numbered;
using testing::pixel;

TEST(ScrollDialog, TypedOffsetsAreTakenModuloTheSize) {
    struct Case {
        std::int64_t typed;
        int expected;  // for a size of 7
    };
    // Wrapped into 0 to 6, for example -25 + 28 = 3. 64-bit inputs are accepted, so 10^15 wraps to
    // 6 and -10^15 wraps to 1.
    const Case cases[] = {
        {0, 0}, {5, 5}, {7, 0}, {-1, 6}, {-7, 0}, {-25, 3}, {1000000000000000, 6}, {-1000000000000000, 1}};
    for (const Case& c : cases) {
        ScrollDialogModel m = open_scroll_dialog(7, 7);
        type_scroll_offset(m, c.typed, c.typed);
        EXPECT_EQ(m.offset_x, c.expected) << c.typed;
        EXPECT_EQ(m.offset_y, c.expected) << c.typed;
    }
}

TEST(ScrollDialog, BarsStayWithinZeroToTheSize) {
    ScrollDialogModel m = open_scroll_dialog(50, 30);
    // The bars clamp instead of wrapping, and the size itself is allowed: 51 becomes 50 and -4
    // becomes 0.
    move_scroll_bar_x(m, 51);
    move_scroll_bar_y(m, -4);
    EXPECT_EQ(m.offset_x, 50);
    EXPECT_EQ(m.offset_y, 0);
    move_scroll_bar_x(m, 12);
    move_scroll_bar_y(m, 30);
    EXPECT_EQ(scroll_amount(m).dx, 12);
    EXPECT_EQ(scroll_amount(m).dy, 30);
}

TEST(ScrollDialog, PreviewStepFitsTheLongerSideIntoTwoHundred) {
    // The step is the longer side divided by 200, rounded up: 201 gives 2, 401 gives 3 and 8400
    // gives 42.
    const int cases[][3] = {{1, 1, 1}, {200, 200, 1}, {201, 10, 2}, {10, 401, 3}, {6000, 8400, 42}};
    for (const auto& c : cases) EXPECT_EQ(scroll_preview_step(c[0], c[1]), c[2]) << c[0] << 'x' << c[1];
}

TEST(ScrollDialog, DraggingMovesByThePictureDistanceWrapped) {
    // The step is 2, so a drag of (3,-1) moves by (6,-2), and -2 wraps to 98. Then -1000 + 6 wraps
    // to 206, and 98 + 102 = 200 wraps to 0.
    ScrollDialogModel m = open_scroll_dialog(400, 100);  // step 2
    drag_scroll_preview(m, 3, -1);
    EXPECT_EQ(m.offset_x, 6);
    EXPECT_EQ(m.offset_y, 98);
    drag_scroll_preview(m, -500, 51);
    EXPECT_EQ(m.offset_x, 206);
    EXPECT_EQ(m.offset_y, 0);
}

TEST(ScrollDialog, PreviewShowsTheShiftedPictureRepeatedOrReduced) {
    const RgbaBuffer small = numbered(3, 2);
    ScrollDialogModel m = open_scroll_dialog(3, 2);
    // An offset of 1 moves the picture right, so preview (0,0) shows small (2,0), and the picture
    // repeats across all 200 columns.
    type_scroll_offset(m, 1, 0);
    const RgbaBuffer preview = scroll_preview(small, m);
    ASSERT_EQ(preview.width, scroll_preview_side);
    ASSERT_EQ(preview.height, scroll_preview_side);
    EXPECT_EQ(pixel(preview, 0, 0), pixel(small, 2, 0));
    EXPECT_EQ(pixel(preview, 1, 0), pixel(small, 0, 0));
    EXPECT_EQ(pixel(preview, 199, 199), pixel(small, (199 - 1) % 3, 1));

    const RgbaBuffer large = numbered(250, 120);  // step 2
    const RgbaBuffer reduced = scroll_preview(large, open_scroll_dialog(250, 120));
    // At step 2, reduced (130,70) reads large (260,140), which wraps to (10,20).
    EXPECT_EQ(pixel(reduced, 10, 5), pixel(large, 20, 10));
    EXPECT_EQ(pixel(reduced, 130, 70), pixel(large, 10, 20));  // past the width it starts again
}

TEST(ScrollDialog, StretchesAreHeldWithinTheirLimits) {
    ScrollDialogModel m = open_scroll_dialog(10, 10);
    // The 64-bit typed stretches are clamped to plus or minus max_scroll_stretch.
    type_scroll_stretch(m, 123456789012, -123456789012);
    EXPECT_EQ(m.stretch_x, max_scroll_stretch);
    EXPECT_EQ(m.stretch_y, -max_scroll_stretch);
    type_scroll_stretch(m, 3, -2);
    EXPECT_EQ(scroll_amount(m).stretch_x, 3);
    EXPECT_EQ(scroll_amount(m).stretch_y, -2);
}

}  // namespace
}  // namespace tav
