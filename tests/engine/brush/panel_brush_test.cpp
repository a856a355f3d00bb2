/*
 * Checks the brush panel's helpers as plain functions, with nothing drawn: the kind list (names,
 * help text, choosing a position, the selection mark and scrolling), the custom brush slots and
 * their records, the hit tests of the panel face, and the tip tables built for preview and
 * painting. Each test builds plain values such as BrushSettings, CustomBrushes, BrushScratch or
 * DataTables, calls one helper or a short chain of them, and compares the result with hand-worked
 * numbers. The custom brush tests follow a store, load, switch, restore order, because loading a
 * slot is what sets list_index to that slot's position past the plain list.
 */
#include <gtest/gtest.h>

#include "brush/brush_list.hpp"
#include "brush/brush_switch.hpp"
#include "brush/custom_brushes.hpp"
#include "brush/panel_brush_face.hpp"
#include "brush/panel_tips.hpp"

namespace tav {
namespace {

// ---- kinds on the list ----

TEST(BrushList, NamesComeFromTheKindTableAndUnnamedNumbersShowUnset) {
    EXPECT_EQ(kind_name(BrushKind::normal), "ノーマル");
    EXPECT_EQ(kind_name(BrushKind::relief), "ぼこぼこ");
    EXPECT_EQ(kind_name(BrushKind::sparkle_cross), "きらきら (1)");
    EXPECT_EQ(kind_name(BrushKind::copy_alpha_white_out), "コピー alp白抜");
    EXPECT_EQ(kind_name(BrushKind::filter_test), "Filter TEST");
    // Numbers with no name all give one placeholder name: the unnamed marker, gaps such as 33 and
    // 49, and negatives.
    for (int kind : {to_int(BrushKind::unnamed), 33, 49, -1}) EXPECT_EQ(kind_name(kind), "未設定") << kind;
}

TEST(BrushList, EveryNamedKindHasAHelpPage) {
    EXPECT_EQ(kind_help_text(to_int(BrushKind::normal)), "普通の筆：紙質感などの影響をうけません。");
    EXPECT_EQ(kind_help_text(to_int(BrushKind::airbrush)),
              "紙質感の影響をうけませんが、\n少しざらついた粒子を表現しています。");
    EXPECT_EQ(kind_help_text(to_int(BrushKind::smudge)), "ひきずります。");
    EXPECT_EQ(kind_help_text(to_int(BrushKind::lens)), "ぼかします。\nドラフターのBOXで使用できます。");
    EXPECT_EQ(kind_help_text(to_int(BrushKind::firefly)),
              "蛍筆：メインコントロールパネルの、\n紫バー、水色バーで調節します。");
    // Every kind below named_kind_count must have non-empty help, while the unnamed marker gives
    // an empty string, so an empty result marks a kind with no help page.
    for (int kind = 0; kind < named_kind_count; ++kind) EXPECT_FALSE(kind_help_text(kind).empty()) << kind;
    EXPECT_TRUE(kind_help_text(to_int(BrushKind::unnamed)).empty());
}

TEST(BrushList, EveryNamedKindCanBeChosenAndNoUnnamedOne) {
    // lighten is written first so that a refused position, which must leave both fields alone, can
    // be told apart from one that wrote them.
    for (int position = 0; position < brush_list_size; ++position) {
        const bool expected = position < named_kind_count;
        BrushSettings b;
        b.kind = BrushKind::lighten;
        b.list_index = to_int(BrushKind::lighten);
        EXPECT_EQ(choose_list_position(b, position), expected) << position;
        EXPECT_EQ(b.kind, expected ? brush_kind(position) : BrushKind::lighten);
        EXPECT_EQ(b.list_index, expected ? position : to_int(BrushKind::lighten));
    }
}

TEST(BrushList, MarkSitsOnThePlainPositionOnly) {
    BrushSettings b;
    b.list_index = 2;
    // The mark is shown only for plain list positions 0..39; list_index 40 and up belongs to the
    // custom slots, which have no row here, so -1 means no mark is drawn.
    EXPECT_EQ(list_mark_position(b), 2);
    b.list_index = 39;
    EXPECT_EQ(list_mark_position(b), 39);
    b.list_index = 40;  // a custom slot
    EXPECT_EQ(list_mark_position(b), -1);
}

TEST(BrushList, ScrollArithmetic) {
    // The list holds positions 0..49, so with 15 rows shown the deepest scroll is 50 - 15 = 35; a
    // 60-row window needs no scroll at all.
    EXPECT_EQ(max_list_scroll(15), 35);
    EXPECT_EQ(max_list_scroll(60), 0);
    EXPECT_EQ(clamp_list_scroll(-3, 15), 0);
    EXPECT_EQ(clamp_list_scroll(40, 15), 35);
    // The position is scroll + y / row height: 10 + 33 / 16 = 12, and 35 + 239 / 16 = 49; y = 240
    // would give 50, past the list, and a negative y gives -1.
    EXPECT_EQ(list_position_at(10, 0, 16), 10);
    EXPECT_EQ(list_position_at(10, 33, 16), 12);
    EXPECT_EQ(list_position_at(35, 15 * 16 - 1, 16), 49);
    EXPECT_EQ(list_position_at(35, 15 * 16, 16), -1);  // below the last position
    EXPECT_EQ(list_position_at(0, -1, 16), -1);
    struct ShowCase {
        int scroll, position, expected;
    };
    // A mark above the view scrolls up so it is the top row; one below makes it the bottom row, 20
    // - 14 = 6 and 49 - 14 = 35; a mark already on screen, or -1, keeps the scroll.
    const ShowCase cases[] = {
        {10, 12, 10},                            // already shown
        {10, 2, 2},                              // above: scrolls up to it
        {0, 20, 6},                              // below: it becomes the last row
        {0, 49, 35},  {30, 1, 1}, {12, -1, 12},  // no mark: stays
    };
    for (const ShowCase& c : cases)
        EXPECT_EQ(scroll_to_show(c.scroll, c.position, 15), c.expected) << c.scroll << " " << c.position;
}

// ---- custom brushes ----

TEST(CustomBrushes, StartFromTheirTableRecords) {
    const CustomBrushes c;
    // Each record reads {0, kind, red, green, blue, alpha density, density, texture strength,
    // size, tip shape}, as the store test below shows field by field.
    const CustomBrushRecord expected[CustomBrushes::count] = {
        {0, 14, 200, 128, 200, 0, 128, 128, 16, 0}, {0, 15, 80, 40, 20, 255, 64, 200, 2, 0},
        {0, 16, 128, 255, 200, 0, 128, 128, 16, 0}, {0, 17, 128, 200, 255, 0, 128, 64, 16, 0},
        {0, 18, 255, 200, 128, 0, 128, 64, 16, 0},  {0, 19, 128, 255, 200, 0, 128, 64, 32, 0},
        {0, 20, 0, 0, 0, 0, 200, 128, 32, 0},       {0, 21, 255, 255, 255, 0, 200, 128, 32, 0},
        {0, 22, 255, 0, 0, 0, 255, 255, 16, 0},
    };
    for (int slot = 0; slot < CustomBrushes::count; ++slot)
        EXPECT_EQ(c.records[slot], expected[slot]) << slot;
    // custom_brush_kinds gives each slot's kind as an int; restore_saved_brush takes this array to
    // return to a slot's kind.
    const auto kinds = custom_brush_kinds(c);
    for (int slot = 0; slot < CustomBrushes::count; ++slot)
        EXPECT_EQ(kinds[slot], to_int(initial_custom_brush_kinds[slot])) << slot;
}

TEST(CustomBrushes, StoreThenLoadGivesTheSettingsBackAndSelectsTheSlot) {
    CustomBrushes c;
    BrushSettings b;
    b.kind = BrushKind::crayon;
    b.list_index = to_int(BrushKind::crayon);
    b.set_current_colour({11, 22, 33});
    b.alpha_density = 44;
    b.density = 55;
    b.paper_density = 66;
    b.texture_strength = 77;
    b.size = 63;
    b.tip_shape = 5;
    store_custom_brush(c, 4, b);
    // paper_density (66) has no field in the record; the first field stays 0 and the kind is
    // stored as its number, 3 for crayon.
    EXPECT_EQ(c.records[4], (CustomBrushRecord{0, 3, 11, 22, 33, 44, 55, 77, 63, 5}));

    BrushSettings loaded;
    // Preset to 9 so the check below proves that loading leaves paper_density alone.
    loaded.paper_density = 9;
    ASSERT_TRUE(load_custom_brush(c, 4, loaded));
    EXPECT_EQ(loaded.kind, BrushKind::crayon);
    // A loaded slot is selected at 40 + slot, here 40 + 4 = 44.
    EXPECT_EQ(loaded.list_index, 44);
    EXPECT_EQ(loaded.current_colour(), (Rgb{11, 22, 33}));
    EXPECT_EQ(loaded.alpha_density, 44);
    EXPECT_EQ(loaded.density, 55);
    EXPECT_EQ(loaded.texture_strength, 77);
    EXPECT_EQ(loaded.paper_density, 9);  // not part of the record
    EXPECT_EQ(loaded.size, 63);
    EXPECT_EQ(loaded.tip_shape, 5);
}

TEST(CustomBrushes, SlotsWithAnUnnamedKindDoNotLoadUntilOverwritten) {
    CustomBrushes c;
    for (int slot = 0; slot < CustomBrushes::count; ++slot)
        EXPECT_TRUE(custom_brush_loadable(c, slot)) << slot;
    c.records[2][1] = to_int(BrushKind::unnamed);  // a record from a file may name any number
    EXPECT_FALSE(custom_brush_loadable(c, 2));
    BrushSettings b;
    // A refused load leaves b untouched, still at its default kind and list position.
    EXPECT_FALSE(load_custom_brush(c, 2, b));
    EXPECT_EQ(b.kind, BrushKind::normal);
    EXPECT_EQ(b.list_index, 0);
    b.kind = BrushKind::lens;
    // Storing writes b's kind (lens) over the unnamed one, so the slot loads again.
    store_custom_brush(c, 2, b);
    EXPECT_TRUE(load_custom_brush(c, 2, b));
    // There are nine slots, 0..8, so 9 and -1 are out of range and never loadable.
    EXPECT_FALSE(custom_brush_loadable(c, 9));
    EXPECT_FALSE(custom_brush_loadable(c, -1));
}

TEST(CustomBrushes, RecordsFromAFileAreHeldToTheBrushRanges) {
    CustomBrushes c;
    // Loaded values are held to the brush ranges: size 0 becomes 1, size 255 becomes 63 and tip
    // shape 200 becomes 5; kind 250 has no name, so slot 6 is refused.
    c.records[0] = {0, 0, 1, 2, 3, 4, 5, 6, 0, 200};
    c.records[1] = {0, 3, 1, 2, 3, 4, 5, 6, 255, 0};
    c.records[6] = {0, 250, 1, 2, 3, 4, 5, 6, 9, 0};
    BrushSettings b;
    ASSERT_TRUE(load_custom_brush(c, 0, b));
    EXPECT_EQ(b.size, 1);
    EXPECT_EQ(b.tip_shape, 5);
    ASSERT_TRUE(load_custom_brush(c, 1, b));
    EXPECT_EQ(b.size, 63);
    EXPECT_FALSE(load_custom_brush(c, 6, b));  // no such kind
}

TEST(CustomBrushes, RightButtonReturnsToTheStoredKindOfTheSlot) {
    CustomBrushes c;
    BrushSettings b;
    b.kind = BrushKind::crayon;
    store_custom_brush(c, 0, b);
    ASSERT_TRUE(load_custom_brush(c, 0, b));
    // A temporary tool replaces the kind; restoring from the slot kinds brings back crayon and
    // slot 0's list position 40.
    switch_brush_kind(b, BrushKind::eyedropper);
    const auto kinds = custom_brush_kinds(c);
    restore_saved_brush(b, kinds);
    EXPECT_EQ(b.kind, BrushKind::crayon);
    EXPECT_EQ(b.list_index, 40);
}

// ---- brush panel face ----

TEST(BrushFace, ButtonsGridAndStripMapPositions) {
    for (int slot = 0; slot < CustomBrushes::count; ++slot) {
        // Both the top-left and bottom-right pixels of each button rectangle map back to its slot.
        const PanelRect r = custom_button_rect(slot);
        EXPECT_EQ(custom_button_at(r.x, r.y), slot);
        EXPECT_EQ(custom_button_at(r.x + r.width - 1, r.y + r.height - 1), slot);
    }
    EXPECT_FALSE(custom_button_at(5, 6).has_value());

    struct CellCase {
        int x, y, shape;
    };
    // Tip cells are 24 pixels square from (10, 210), three per row and two rows, and shape = row *
    // 3 + column: (58, 257) is row 1, column 2, shape 5.
    const CellCase cells[] = {{10, 210, 0}, {33, 233, 0}, {34, 210, 1}, {81, 210, 2},
                              {10, 234, 3}, {58, 257, 5}, {81, 257, 5}};
    for (const CellCase& c : cells) EXPECT_EQ(tip_cell_at(c.x, c.y), c.shape) << c.x << "," << c.y;
    EXPECT_FALSE(tip_cell_at(82, 210).has_value());
    EXPECT_FALSE(tip_cell_at(10, 258).has_value());
    EXPECT_FALSE(tip_cell_at(9, 220).has_value());

    // The size strip spans x 6..68 and y 172..198, and its value is x - 5: 6 gives 1, 20 gives 15,
    // 68 gives 63.
    EXPECT_EQ(size_strip_value(6, 172), 1);
    EXPECT_EQ(size_strip_value(68, 198), 63);
    EXPECT_EQ(size_strip_value(20, 185), 15);
    EXPECT_FALSE(size_strip_value(5, 185).has_value());
    EXPECT_FALSE(size_strip_value(69, 185).has_value());
    EXPECT_FALSE(size_strip_value(20, 199).has_value());
    EXPECT_FALSE(size_strip_value(20, 171).has_value());
}

// ---- tips ----

TEST(PanelTips, PreviewTipIsTheRadialTipOfTheSize) {
    // For size 10 the centre is (5, 5) and the radius squared is 25; a point at distance squared
    // d2 gets 255 - 255 * d2 / 25.
    EXPECT_EQ(radial_tip_value(10, 5, 5), 255);  // the centre
    EXPECT_EQ(radial_tip_value(10, 0, 0), 0);    // a corner lies outside the disc
    EXPECT_EQ(radial_tip_value(10, 5, 1), 91);   // d2 = 16, r2 = 25: 255 - 163.2
    // The value is symmetric, so swapping the two coordinates gives the same result.
    EXPECT_EQ(radial_tip_value(10, 2, 5), radial_tip_value(10, 5, 2));

    BrushScratch scratch;
    DataTables data;
    BrushSettings b;
    b.size = 15;
    b.tip_shape = 0;
    // The round shape 0 fills tip_preview with size * size values, row by row, each the radial
    // value of its cell.
    rebuild_brush_tips(scratch, b, data);
    for (int j = 0; j < 15; ++j)
        for (int k = 0; k < 15; ++k) ASSERT_EQ(scratch.tip_preview[j * 15 + k], radial_tip_value(15, j, k));
    EXPECT_TRUE(scratch.scaled_tip.empty());  // only the picture shapes need one
}

TEST(PanelTips, PictureShapesScaleTheirTipPicture) {
    BrushScratch scratch;
    DataTables data;
    for (int i = 0; i < DataTables::texture_bytes; ++i) {
        data.brush_tips[0][i] = static_cast<std::uint8_t>(i / 128);  // row number
        data.brush_tips[1][i] = static_cast<std::uint8_t>(i % 128);  // column number
    }
    BrushSettings b;
    b.size = 3;
    b.tip_shape = 4;
    // Shape 4 scales the first tip picture, the one that holds row numbers.
    rebuild_brush_tips(scratch, b, data);
    ASSERT_EQ(scratch.scaled_tip.size(), 9u);
    // Rows 0, 42, 85 of the picture (steps of 128 / 3 added up).
    EXPECT_EQ(scratch.scaled_tip[0], 0);
    EXPECT_EQ(scratch.scaled_tip[3], 42);
    EXPECT_EQ(scratch.scaled_tip[8], 85);
    b.size = 63;
    b.tip_shape = 5;
    // Shape 5 scales the second picture, the one that holds column numbers, to a 63 x 63 tip.
    rebuild_brush_tips(scratch, b, data);
    ASSERT_EQ(scratch.scaled_tip.size(), 63u * 63u);
    // Output column 62 reads picture column 62 * 128 / 63 = 125, while the first cell of the last
    // row reads column 0.
    EXPECT_EQ(scratch.scaled_tip[62], 62 * 128 / 63);
    EXPECT_EQ(scratch.scaled_tip[62 * 63], 0);
}

TEST(PanelTips, BrushPreviewDiscHasTheSizeUpTo32) {
    // Counts lit pixels of the preview square for a size; 1 lights one pixel and 2 lights four.
    const auto lit_count = [](int size) {
        int n = 0;
        for (int y = 0; y < brush_preview_side; ++y)
            for (int x = 0; x < brush_preview_side; ++x) n += brush_preview_lit(size, x, y);
        return n;
    };
    EXPECT_EQ(lit_count(1), 1);
    EXPECT_EQ(lit_count(2), 4);
    // At 32 the disc reaches the top row in its middle column while the corners stay dark, and
    // larger sizes such as 63 are held to 32.
    EXPECT_TRUE(brush_preview_lit(32, 16, 0));
    EXPECT_FALSE(brush_preview_lit(32, 0, 0));
    EXPECT_EQ(lit_count(63), lit_count(32));
    EXPECT_LT(lit_count(20), lit_count(32));
}

}  // namespace
}  // namespace tav
