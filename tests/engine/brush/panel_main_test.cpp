/*
 * Exercises the main control panel's logic: the bars that set brush values, the four-corner colour
 * square, the colour boxes, the stroke-mode icon, custom pen presets, the mask switches and what
 * opening the panel resets. Presses are given as panel coordinates and a button; each helper
 * writes straight into BrushSettings or the palette and returns what it changed, a bar number or a
 * MainFaceChange, and the tests check both. The MainFace fixture rebuilds the palette and then the
 * colour square before each test, since press_main_face picks colours from a square that was built
 * from the palette's corner colours.
 */
#include <gtest/gtest.h>

#include "brush/brush_state.hpp"
#include "brush/panel_bars.hpp"
#include "brush/panel_colour.hpp"
#include "brush/panel_main_face.hpp"
#include "brush/panel_switches.hpp"
#include "shell/settings.hpp"

namespace tav {
namespace {

// ---- bars ----

struct BarCase {
    int x, y;
    int bar;    // expected bar set, 0 = none
    int value;  // expected value of the field the bar sets
};

// Maps a bar number returned by press_bar to the BrushSettings field that bar writes, so one case
// table can check every bar; bar 0 (none) and unknown numbers give -1.
int field_of_bar(const BrushSettings& b, int bar) {
    switch (bar) {
        case 1:
            return b.red;
        case 2:
            return b.green;
        case 3:
            return b.blue;
        case 4:
            return b.alpha_density;
        case 5:
            return b.density;
        case 6:
            return b.paper_density;
        case 7:
            return b.size;
    }
    return -1;
}

TEST(PanelBars, PressGivesTheValueOfItsPosition) {
    // Most bars give (x - 10) * 4 held to 0..255, so red at x 40 is 120; the size bar gives that
    // value on a doubled scale, (x - 10) * 8 held to 255, then divided by 4 and held to at least
    // 1.
    const BarCase cases[] = {
        {10, 139, 5, 0},                                           // density: left end
        {9, 139, 5, 0},                                            // left of the bar is held to its end
        {11, 139, 5, 4},    {73, 139, 5, 252}, {74, 139, 5, 255},  // 4 * 64 = 256 is held to 255
        {200, 139, 5, 255},                                        // far right of the bar still counts
        {40, 94, 1, 120},                                          // red
        {40, 104, 2, 120},                                         // green
        {40, 114, 3, 120},                                         // blue
        {40, 124, 4, 120},                                         // alpha density
        {10, 202, 7, 1},                                           // size: left end
        {11, 202, 7, 2},                                           // 8 / 4
        {41, 202, 7, 62},                                          // 248 / 4
        {42, 202, 7, 63},                                          // right end: 256 held to 255, / 4
        {5, 202, 7, 1},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y);
        BrushSettings b;
        // Size starts at 30 so that every size case must actually write it.
        b.size = 30;
        EXPECT_EQ(press_bar(b, c.x, c.y), c.bar);
        EXPECT_EQ(field_of_bar(b, c.bar), c.value);
    }
}

TEST(PanelBars, RowsAreTheSevenPixelsStrictlyInsideEachBar) {
    // Bar 5's row is 135: 136..142 hit, 135 and 143 do not.
    EXPECT_EQ(bar_at_row(135), 0);
    EXPECT_EQ(bar_at_row(136), 5);
    EXPECT_EQ(bar_at_row(142), 5);
    EXPECT_EQ(bar_at_row(143), 0);
    // Bars 1..3 lie 10 apart: the shared edge row belongs to neither.
    EXPECT_EQ(bar_at_row(100), 0);
    EXPECT_EQ(bar_at_row(99), 0);
    EXPECT_EQ(bar_at_row(97), 1);
    EXPECT_EQ(bar_at_row(101), 2);
}

TEST(PanelBars, PressRightOfTheSizeBarOrOffEveryRowChangesNothing) {
    BrushSettings b;
    const BrushSettings before = b;
    // x 43 lies right of the size bar's last pixel and is a miss, unlike the density bar, which
    // holds presses far to the right; y 160 lies on no bar row.
    EXPECT_EQ(press_bar(b, 43, 202), 0);
    EXPECT_EQ(press_bar(b, 40, 160), 0);
    EXPECT_EQ(b.size, before.size);
    EXPECT_EQ(b.density, before.density);
}

TEST(PanelBars, PaperBarSetsPaperDensityAndTextureStrengthTogether) {
    BrushSettings b;
    b.texture_strength = 7;
    // x 30 gives (30 - 10) * 4 = 80, written to both fields and replacing the earlier 7.
    EXPECT_EQ(press_bar(b, 30, 149), 6);
    EXPECT_EQ(b.paper_density, 80);
    EXPECT_EQ(b.texture_strength, 80);
}

TEST(PanelBars, MarkerSitsAtTheValue) {
    BrushSettings b;
    b.density = 0;
    // The marker is the press rule turned round: 10 + density / 4, so 255 sits at 73, and size 63
    // sits at 41 while size 1 sits at 10.
    EXPECT_EQ(bar_marker_x(b, 5), 10);
    b.density = 255;
    EXPECT_EQ(bar_marker_x(b, 5), 73);  // last pixel of the bar
    b.size = 63;
    EXPECT_EQ(bar_marker_x(b, 7), 41);
    b.size = 1;
    EXPECT_EQ(bar_marker_x(b, 7), 10);
    // Ramp steps are scaled by 4 on the red and paper bars (63 * 4 = 252, 16 * 4 = 64) and by 8 on
    // the size bar (31 * 8 = 248).
    EXPECT_EQ(bar_ramp_colour(1, 63), (Rgb{252, 0, 0}));
    EXPECT_EQ(bar_ramp_colour(6, 16), (Rgb{64, 0, 64}));
    EXPECT_EQ(bar_ramp_colour(7, 31), (Rgb{0, 248, 248}));
}

// ---- colour square ----

TEST(PanelColourSquare, BlendsTheCornersIn64FixedPointSteps) {
    // top-left, top-right, bottom-left, bottom-right
    const ColourSquare s = build_colour_square({pack_colour(0, 255, 255), pack_colour(255, 255, 0),
                                                pack_colour(255, 0, 255), pack_colour(255, 0, 0)});
    // The top-left corner is reproduced exactly.
    EXPECT_EQ(unpack_colour(s.at(0, 0)), (Rgb{0, 255, 255}));
    // 63 of 64 steps: the far corners are approached, not reached.
    EXPECT_EQ(unpack_colour(s.at(63, 0)), (Rgb{251, 255, 3}));
    EXPECT_EQ(unpack_colour(s.at(0, 63)), (Rgb{251, 3, 255}));
    // Row 63 runs from the left edge's (251, 3, 255) toward the right edge's (255, 3, 0).
    EXPECT_EQ(unpack_colour(s.at(63, 63)), (Rgb{254, 3, 3}));
    // Middle: left edge (127, 127, 255), right edge (255, 127, 0).
    EXPECT_EQ(unpack_colour(s.at(32, 32)), (Rgb{191, 127, 127}));

    // The panel shows it opaque, pixel for pixel.
    const RgbaBuffer face = colour_square_face(s);
    // The face is an RGBA buffer as large as the square, with the square's colours and alpha 255.
    ASSERT_EQ(face.width, ColourSquare::side);
    ASSERT_EQ(face.height, ColourSquare::side);
    const struct {
        int x, y;
        std::array<int, 4> rgba;
    } shown[] = {{0, 0, {0, 255, 255, 255}}, {63, 0, {251, 255, 3, 255}}, {0, 63, {251, 3, 255, 255}}};
    for (const auto& c : shown) {
        const std::uint8_t* p = face.at(c.x, c.y);
        EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), c.rgba) << c.x << "," << c.y;
    }
}

TEST(PanelColourSquare, StepsDownwardWithoutGoingNegative) {
    const ColourSquare s = build_colour_square(
        {pack_colour(255, 255, 255), pack_colour(0, 0, 0), pack_colour(0, 0, 0), pack_colour(0, 0, 0)});
    // 255 - 255 * x / 64, floored: (255 * 256 - 1020 x) >> 8.
    EXPECT_EQ(unpack_colour(s.at(1, 0)).red, 251);
    EXPECT_EQ(unpack_colour(s.at(63, 0)).red, 3);
    // Every edge that reaches this corner comes from black, and the flooring never goes below 0.
    EXPECT_EQ(unpack_colour(s.at(63, 63)).red, 0);
}

TEST(PanelColourSquare, PickReadsThePixelUnderThePoint) {
    const ColourSquare s = build_colour_square(
        {pack_colour(10, 20, 30), pack_colour(10, 20, 30), pack_colour(10, 20, 30), pack_colour(10, 20, 30)});
    // The square sits at panel x 30..93 and y 6..69; with all four corners equal, any point inside
    // gives that colour and any point outside gives no value.
    EXPECT_EQ(colour_square_pick(s, 30, 6), (Rgb{10, 20, 30}));
    EXPECT_TRUE(colour_square_pick(s, 93, 69).has_value());
    EXPECT_FALSE(colour_square_pick(s, 29, 6).has_value());
    EXPECT_FALSE(colour_square_pick(s, 94, 6).has_value());
    EXPECT_FALSE(colour_square_pick(s, 30, 70).has_value());
}

// ---- colour boxes and the face ----

class MainFace : public ::testing::Test {
protected:
    void SetUp() override {
        // The palette must be reset before the square is built, because the square is derived from
        // corner_colour; later corner changes do not refresh it.
        reset_palette(state);
        square = build_colour_square(state.palette.corner_colour);
    }
    MainFaceChange press(int x, int y, PanelButton button, bool dragging = false) {
        return press_main_face(state.brush, state.palette, square, x, y, button, dragging);
    }
    BrushState state;
    ColourSquare square;
};

TEST_F(MainFace, LeftClickStoresAndRightClickTakesEveryBox) {
    // Top-left pixels of the eight boxes: the first four are the square's corners, the rest are
    // memory boxes.
    const PanelPoint points[] = {{10, 6},  {104, 6}, {10, 60},  {104, 60},
                                 {10, 24}, {10, 42}, {104, 24}, {104, 42}};
    for (int box = 0; box < colour_box_count; ++box) {
        SCOPED_TRACE(box);
        const PanelPoint p = points[box];
        state.brush.set_current_colour({1, 2, 3 + box});
        // A left press stores the current colour; a change to boxes 0..3 is reported as corners,
        // since the square would need rebuilding, and one to boxes 4..7 as boxes.
        const MainFaceChange stored = press(p.x + 9, p.y + 9, PanelButton::left);
        EXPECT_EQ(stored.corners, box < 4);
        EXPECT_EQ(stored.boxes, box >= 4);
        EXPECT_EQ(colour_box_value(state.palette, box), pack_colour(1, 2, 3 + box));
        state.brush.set_current_colour({0, 0, 0});
        // A right press on the same box takes its colour back into the brush.
        EXPECT_TRUE(press(p.x, p.y, PanelButton::right).colour);
        EXPECT_EQ(state.brush.current_colour(), (Rgb{1, 2, 3 + box}));
    }
    // The last two memory boxes are the custom pens' colours.
    EXPECT_EQ(state.palette.pen_preset.colour, pack_colour(1, 2, 9));
    EXPECT_EQ(state.palette.crayon_preset.colour, pack_colour(1, 2, 10));
    EXPECT_EQ(state.palette.memory_box[0], pack_colour(1, 2, 7));
    EXPECT_EQ(state.palette.corner_colour[3], pack_colour(1, 2, 6));
}

TEST_F(MainFace, SquareTakesEitherButtonAndDragsButBoxesOnlyPresses) {
    // (30, 6) is the square's top-left pixel, the reset palette's first corner, and the right
    // button picks there too.
    EXPECT_TRUE(press(30, 6, PanelButton::right).colour);
    EXPECT_EQ(state.brush.current_colour(), (Rgb{0, 255, 255}));
    // A left drag still picks: (30, 69) is square pixel (0, 63).
    EXPECT_TRUE(press(30, 69, PanelButton::left, true).colour);
    EXPECT_EQ(state.brush.current_colour(), (Rgb{251, 3, 255}));
    // A drag over a box neither stores nor takes.
    const std::uint32_t before = state.palette.memory_box[0];
    EXPECT_FALSE(press(12, 26, PanelButton::left, true).any());
    EXPECT_EQ(state.palette.memory_box[0], before);
    // A bar follows the left button only.
    EXPECT_EQ(press(10, 139, PanelButton::left, true).bar, 5);
    EXPECT_EQ(state.brush.density, 0);
    // A right press on a bar changes nothing, so density keeps the 0 set above.
    EXPECT_FALSE(press(74, 139, PanelButton::right).any());
    EXPECT_EQ(state.brush.density, 0);
}

TEST_F(MainFace, StrokeModeIconRaisesAndLowersWithWrapping) {
    struct Case {
        int from;
        PanelButton button;
        int to;
    };
    // A left press raises the mode by one and a right press lowers it, wrapping round within 0..4.
    const Case cases[] = {{0, PanelButton::left, 1},
                          {3, PanelButton::left, 4},
                          {4, PanelButton::left, 0},
                          {4, PanelButton::right, 3},
                          {0, PanelButton::right, 4}};
    for (const Case& c : cases) {
        state.brush.stroke_mode = c.from;
        EXPECT_TRUE(press(20, 215, c.button).stroke_mode);
        EXPECT_EQ(state.brush.stroke_mode, c.to) << "from " << c.from;
    }
    state.brush.stroke_mode = 2;
    EXPECT_FALSE(press(20, 215, PanelButton::left, true).any());  // a drag does not step
    EXPECT_FALSE(press(42, 215, PanelButton::left).any());        // right of the icon
    EXPECT_EQ(state.brush.stroke_mode, 2);
}

TEST(StrokeModeIcons, EveryModeHasItsOwnPicture) {
    // STROKE_CURVE is taken as the highest mode; no two modes may share a picture.
    for (int a = 0; a <= STROKE_CURVE; ++a)
        for (int b = a + 1; b <= STROKE_CURVE; ++b) EXPECT_NE(stroke_mode_icon(a), stroke_mode_icon(b));
}

// ---- custom pens ----

TEST(PenPresets, LoadEveryFieldOfTheProfilePen) {
    CustomPen pen;
    pen.colour = pack_colour(80, 40, 20);
    // The colour comes from pen.colour, not from the first three slots, which are 0 here; the
    // later slots map in order to alpha density, density, paper density, texture strength, size,
    // kind (15 loads as darken), list index, stroke mode and tip shape.
    pen.slot_values = {0, 0, 0, 250, 81, 82, 200, 10, 15, 44, 3, 1};
    BrushSettings b;
    ASSERT_TRUE(load_pen_preset(pen, b));
    EXPECT_EQ(b.current_colour(), (Rgb{80, 40, 20}));
    EXPECT_EQ(b.alpha_density, 250);
    EXPECT_EQ(b.density, 81);
    EXPECT_EQ(b.paper_density, 82);
    EXPECT_EQ(b.texture_strength, 200);
    EXPECT_EQ(b.size, 10);
    EXPECT_EQ(b.kind, BrushKind::darken);
    EXPECT_EQ(b.list_index, 44);
    EXPECT_EQ(b.stroke_mode, 3);
    EXPECT_EQ(b.tip_shape, 1);
}

TEST(PenPresets, UnnamedKindIsRefusedAndSizeZeroBecomesOne) {
    CustomPen pen;
    // This pen's kind number has no name, so it is refused and b keeps its default normal kind;
    // writing 3 through mode_slot(1) makes it loadable, and the 0 size comes back as 1.
    pen.slot_values = {0, 0, 0, 255, 80, 80, 200, 0, 40, 17, 0, 1};
    BrushSettings b;
    EXPECT_FALSE(pen_preset_loadable(pen));
    EXPECT_FALSE(load_pen_preset(pen, b));
    EXPECT_EQ(b.kind, BrushKind::normal);
    pen.slot_values[CustomPen::mode_slot(1)] = 3;
    ASSERT_TRUE(load_pen_preset(pen, b));
    EXPECT_EQ(b.size, 1);
}

// ---- switches ----

TEST(MaskBoxes, ShowGreyAndIgnoreClicksWhileTheMaskIsOff) {
    MaskSwitches m;
    m.mask_invert = 1;
    // While mask_on is 0 both boxes show mask_box_grey, and clicks are refused without changing
    // the stored values.
    EXPECT_EQ(mask_box_state(m, MaskBox::invert), mask_box_grey);
    EXPECT_FALSE(click_mask_box(m, MaskBox::invert));
    EXPECT_EQ(m.mask_invert, 1);
    toggle_mask_on(m);
    EXPECT_EQ(m.mask_on, 1);
    EXPECT_EQ(mask_box_state(m, MaskBox::invert), 1);
    EXPECT_EQ(mask_box_state(m, MaskBox::draw), 0);
    EXPECT_TRUE(click_mask_box(m, MaskBox::draw));
    EXPECT_EQ(m.mask_draw, 1);
    EXPECT_TRUE(click_mask_box(m, MaskBox::invert));
    EXPECT_EQ(m.mask_invert, 0);
    toggle_mask_on(m);
    EXPECT_EQ(mask_box_state(m, MaskBox::draw), mask_box_grey);
    // Turning the mask off greys the box but leaves mask_draw set.
    EXPECT_EQ(m.mask_draw, 1);  // kept for the next time the mask is on
}

TEST(MainPanelOpening, ResetsBrushChoiceModeCustomBrushesAndRandomBytes) {
    BrushState state;
    CustomBrushes custom;
    // Each value set here differs from what opening the panel restores, so each check below proves
    // a reset.
    custom.records[0][1] = 3;
    state.brush.kind = BrushKind::copy;
    state.brush.list_index = 42;
    state.click_mode = ClickMode::SCROLL;
    state.random.cursor = 77;
    // Opening restores the normal kind at list position 0, brush click mode and the initial custom
    // records, refills the random bytes from the seed and rewinds their cursor.
    open_main_panel(state, custom, 1234);
    EXPECT_EQ(state.brush.kind, BrushKind::normal);
    EXPECT_EQ(state.brush.list_index, 0);
    EXPECT_EQ(state.click_mode, ClickMode::BRUSH);
    EXPECT_EQ(custom.records, CustomBrushes::initial_records());
    RandomBytes expected;
    // Filling a fresh RandomBytes with the same seed gives the bytes expected, so the test relies
    // only on fill giving the same bytes for the same seed.
    expected.fill(1234);
    EXPECT_EQ(state.random.bytes, expected.bytes);
    EXPECT_EQ(state.random.cursor, 0);
}

TEST(ModeLabel, NamesEachClickMode) {
    EXPECT_EQ(click_mode_label(ClickMode::BRUSH), "BRUSH");
    EXPECT_EQ(click_mode_label(ClickMode::DRAFT), "DRAFT");
    EXPECT_EQ(click_mode_label(ClickMode::MAGNIFY), "MAGNIFY");
    EXPECT_EQ(click_mode_label(ClickMode::SCROLL), "SCROLL");
    EXPECT_EQ(click_mode_label(ClickMode::PAINT), "PAINT");
}

}  // namespace
}  // namespace tav
