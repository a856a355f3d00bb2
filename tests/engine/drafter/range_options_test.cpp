/*
 * Tests switch_draft_option, which turns one copy-related drafter option on or off and then
 * adjusts the options that depend on it, and choose_vanishing_point. Turning "複写" (duplicate) on,
 * directly or through an option that needs it, fixes the copy source from the last committed range
 * and switches the operation to boxfill. The size options proportional and fixed exclude each
 * other, as do rotate and transform. Mirror and point options are checked separately.
 */
#include <gtest/gtest.h>

#include "drafter/copy_options.hpp"

namespace tav {
namespace {

// Builds a state as if the range a to b had just been committed with the fog operation, so each
// test can see the operation change to boxfill.
DraftState with_committed_range(Point a, Point b) {
    DraftState s;
    s.drafter.last_range_start = a;
    s.drafter.last_range_end = b;
    s.drafter.operation = DraftOperation::fog;
    return s;
}

// The source 10,20 to 50,40 is 40 wide and 20 high, so copy_aspect is 40 / 20 = 2.0. With neither
// size option on, proportional is chosen. The default normal brush is replaced by the copy brush
// at list index 5.
TEST(CopyOptions, DuplicateOnFixesSourceAndChoosesCopyBrush) {
    DraftState s = with_committed_range({10, 20}, {50, 40});
    switch_draft_option(s, DraftOption::duplicate, true);
    const DrafterState& d = s.drafter;
    EXPECT_TRUE(d.duplicate);
    EXPECT_EQ(d.copy_source_start, (Point{10, 20}));
    EXPECT_EQ(d.copy_source_end, (Point{50, 40}));
    EXPECT_DOUBLE_EQ(d.copy_aspect, 2.0);
    EXPECT_TRUE(d.proportional);
    EXPECT_FALSE(d.fixed);
    EXPECT_EQ(d.operation, DraftOperation::boxfill);
    EXPECT_EQ(s.brush.kind, BrushKind::copy);
    EXPECT_EQ(s.brush.list_index, 5);
}

// A brush that is already one of the copy kinds is kept, and a fixed option that is already on
// stops proportional from being added.
TEST(CopyOptions, DuplicateKeepsChosenCopyKindAndFixedOption) {
    for (BrushKind kind : {BrushKind::copy_darken, BrushKind::copy_alpha, BrushKind::copy_alpha_black_out}) {
        DraftState s = with_committed_range({0, 0}, {10, 10});
        s.brush.kind = kind;
        s.drafter.fixed = true;
        switch_draft_option(s, DraftOption::duplicate, true);
        EXPECT_EQ(s.brush.kind, kind);
        EXPECT_FALSE(s.drafter.proportional);
        EXPECT_TRUE(s.drafter.fixed);
    }
}

// A source with zero height leaves the aspect at 1.0 instead of dividing by zero. copy_aspect_of
// itself gives width over height, here 30 / 10 = 3.0.
TEST(CopyOptions, SourceWithoutHeightKeepsAspectOne) {
    DraftState s = with_committed_range({0, 5}, {30, 5});
    switch_draft_option(s, DraftOption::duplicate, true);
    EXPECT_DOUBLE_EQ(s.drafter.copy_aspect, 1.0);
    EXPECT_DOUBLE_EQ(copy_aspect_of({0, 0}, {30, 10}), 3.0);
}

// Turning duplicate off clears every option that needs it, while the mirror setting does not
// depend on it and survives.
TEST(CopyOptions, DuplicateOffClearsTheOptionsThatNeedIt) {
    DraftState s;
    DrafterState& d = s.drafter;
    d.duplicate = d.rotate = d.transform = d.proportional = d.fixed = true;
    d.mirror_x = -1;
    switch_draft_option(s, DraftOption::duplicate, false);
    EXPECT_FALSE(d.duplicate || d.rotate || d.transform || d.proportional || d.fixed);
    EXPECT_EQ(d.mirror_x, -1);
}

// Proportional or fixed turns duplicate on with the same source fixing and boxfill switch, but
// leaves the brush alone. Turning one of them on clears the other, and turning proportional off
// leaves duplicate on.
TEST(CopyOptions, ProportionalAndFixedSwitchDuplicateOnAndExcludeEachOther) {
    {
        DraftState s = with_committed_range({0, 0}, {30, 10});
        switch_draft_option(s, DraftOption::proportional, true);
        EXPECT_TRUE(s.drafter.duplicate);
        EXPECT_TRUE(s.drafter.proportional);
        EXPECT_FALSE(s.drafter.fixed);
        EXPECT_EQ(s.drafter.copy_source_end, (Point{30, 10}));
        EXPECT_EQ(s.drafter.operation, DraftOperation::boxfill);
        EXPECT_EQ(s.brush.kind, BrushKind::normal);  // only "複写" itself chooses the brush
    }
    {
        DraftState s = with_committed_range({0, 0}, {30, 10});
        switch_draft_option(s, DraftOption::fixed, true);
        EXPECT_TRUE(s.drafter.duplicate);
        EXPECT_TRUE(s.drafter.fixed);
        EXPECT_FALSE(s.drafter.proportional);
        switch_draft_option(s, DraftOption::proportional, true);
        EXPECT_TRUE(s.drafter.proportional);
        EXPECT_FALSE(s.drafter.fixed);
        switch_draft_option(s, DraftOption::proportional, false);
        EXPECT_FALSE(s.drafter.proportional);
        EXPECT_TRUE(s.drafter.duplicate);
    }
}

// The source is fixed only at the moment duplicate comes on, so a later committed range does not
// move it.
TEST(CopyOptions, SourceIsNotFixedAgainWhileDuplicateIsOn) {
    DraftState s = with_committed_range({0, 0}, {30, 10});
    switch_draft_option(s, DraftOption::duplicate, true);
    s.drafter.last_range_end = {99, 99};
    switch_draft_option(s, DraftOption::fixed, true);
    EXPECT_EQ(s.drafter.copy_source_end, (Point{30, 10}));
}

// Rotate clears transform and brings in duplicate, proportional and the copy brush.
TEST(CopyOptions, RotateAndTransformExcludeEachOther) {
    {
        DraftState s = with_committed_range({0, 0}, {30, 10});
        s.drafter.transform = true;
        switch_draft_option(s, DraftOption::rotate, true);
        const DrafterState& d = s.drafter;
        EXPECT_TRUE(d.rotate && d.duplicate && d.proportional);
        EXPECT_FALSE(d.transform || d.fixed);
        EXPECT_EQ(d.operation, DraftOperation::boxfill);
        EXPECT_EQ(s.brush.kind, BrushKind::copy);
    }
    {
        // "複写" already on with neither size option: "回転" brings in "固定", "変形" does not.
        DraftState s;
        s.drafter.duplicate = true;
        switch_draft_option(s, DraftOption::rotate, true);
        EXPECT_TRUE(s.drafter.fixed);
        EXPECT_FALSE(s.drafter.proportional);

        DraftState t;
        t.drafter.duplicate = t.drafter.rotate = true;
        t.brush.kind = BrushKind::copy_lighten;
        switch_draft_option(t, DraftOption::transform, true);
        EXPECT_TRUE(t.drafter.transform);
        EXPECT_FALSE(t.drafter.rotate || t.drafter.fixed || t.drafter.proportional);
        EXPECT_EQ(t.brush.kind, BrushKind::copy_lighten);
        switch_draft_option(t, DraftOption::transform, false);
        EXPECT_FALSE(t.drafter.transform);
        EXPECT_TRUE(t.drafter.duplicate);
    }
}

// A mirror option stores -1 when on and 1 when off, each axis on its own. point_fix and
// point_reference exclude each other, and turning point_fix off leaves neither on.
TEST(CopyOptions, MirrorsAndPointOptions) {
    DraftState s;
    DrafterState& d = s.drafter;
    switch_draft_option(s, DraftOption::mirror_x, true);
    switch_draft_option(s, DraftOption::mirror_y, true);
    EXPECT_EQ(d.mirror_x, -1);
    EXPECT_EQ(d.mirror_y, -1);
    switch_draft_option(s, DraftOption::mirror_x, false);
    EXPECT_EQ(d.mirror_x, 1);
    EXPECT_EQ(d.mirror_y, -1);

    switch_draft_option(s, DraftOption::point_fix, true);
    switch_draft_option(s, DraftOption::point_reference, true);
    EXPECT_TRUE(d.point_reference);
    EXPECT_FALSE(d.point_fix);
    switch_draft_option(s, DraftOption::point_fix, true);
    EXPECT_TRUE(d.point_fix);
    EXPECT_FALSE(d.point_reference);
    switch_draft_option(s, DraftOption::point_fix, false);
    EXPECT_FALSE(d.point_fix || d.point_reference);
}

// Only choices 1 to 3 are taken. 0, 4 and -1 are ignored and leave the previous choice in place.
TEST(CopyOptions, VanishingPointChoice) {
    DrafterState d;
    choose_vanishing_point(d, 2);
    EXPECT_EQ(d.point_choice, 2);
    choose_vanishing_point(d, 2);  // clicking the chosen one keeps it
    EXPECT_EQ(d.point_choice, 2);
    for (int wrong : {0, 4, -1}) {
        choose_vanishing_point(d, wrong);
        EXPECT_EQ(d.point_choice, 2);
    }
    choose_vanishing_point(d, 3);
    EXPECT_EQ(d.point_choice, 3);
}

}  // namespace
}  // namespace tav
