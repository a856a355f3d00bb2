/*
 * Checks the paint panel's helpers: reading a threshold from text into 0 to 255, coupling the
 * three-state boxes to the composite fill choice, and the inclusive tolerance test.
 */
#include "operations/paint_settings.hpp"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(PaintSettings, ThresholdTextIsClampedIntoTheByteRange) {
    struct Case {
        const char* text;
        bool ignore_blank;
        int expected;
    };
    // The 9 passed below is the fallback. With ignore_blank set, " 40" gives the fallback instead
    // of 40. Leading digits are read from "12x". Values out of range are clamped, so "99999999999"
    // gives 255.
    const Case cases[] = {
        {"300", false, 255}, {"-5", false, 0},  {"17", false, 17},
        {"", false, 0},      {"abc", false, 0}, {"99999999999", false, 255},
        {" 40", false, 40},  {" 40", true, 9},  {"12x", false, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(threshold_from_text(c.text, 9, c.ignore_blank), c.expected) << '"' << c.text << '"';
}

TEST(PaintSettings, CompositeFillChoiceCouplesTheThreeStateBoxes) {
    PaintSettings s;
    s.from_select = s.slow_display = TriState::on;
    choose_composite_fill(s, CompositeFill::select_to_active);
    EXPECT_EQ(s.from_select, TriState::indeterminate);
    EXPECT_EQ(s.slow_display, TriState::indeterminate);
    toggle_tri_state(s.from_select);  // disabled while indeterminate
    EXPECT_EQ(s.from_select, TriState::indeterminate);
    choose_composite_fill(s, CompositeFill::normal);
    EXPECT_EQ(s.from_select, TriState::off);
    EXPECT_EQ(s.slow_display, TriState::off);
    toggle_tri_state(s.from_select);
    EXPECT_EQ(s.from_select, TriState::on);
    toggle_tri_state(s.from_select);
    EXPECT_EQ(s.from_select, TriState::off);
}

// Inclusive on both sides: 90 and 110 are within 10 of 100, and 111 differs by 11.
TEST(PaintSettings, ToleranceIncludesBothEnds) {
    EXPECT_TRUE(within_tolerance(100, 90, 10));
    EXPECT_TRUE(within_tolerance(100, 110, 10));
    EXPECT_FALSE(within_tolerance(100, 111, 10));
    EXPECT_TRUE(within_tolerance(0, 0, 0));
    EXPECT_FALSE(within_tolerance(0, 1, 0));
}

}  // namespace
}  // namespace tav
