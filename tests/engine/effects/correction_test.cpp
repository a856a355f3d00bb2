/*
 * Tests the correction panel that edits the lookup tables in EffectsState (composite density and
 * colour, flare strength and colour) through clicks on four bars, and the file that holds five
 * curve blocks. The two helpers turn a bar number and a table entry into panel coordinates. Each
 * panel test selects a mode and an edit kind, clicks, then reads the tables or the brush. One test
 * runs the committed tables through layer compositing. The last test writes and reads correct1.raw
 * and checks that files of any other size are refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../layers/layer_fixtures.hpp"
#include "effects/correction_file.hpp"
#include "effects/correction_panel.hpp"
#include "layers/canvas.hpp"
#include "layers/composite.hpp"

namespace tav {

namespace {

// A click on bar `bar` (1..4) at entry `entry`.
int bar_y(int bar) {
    // Bar 1 starts at correction_bar_top and each later bar is one pitch lower; the +2 puts the
    // click two pixels below the bar's top edge.
    return correction_bar_top + (bar - 1) * correction_bar_pitch + 2;
}
int entry_x(int entry) {
    // One pixel per table entry, so entry n lies n pixels right of the bars' left edge.
    return correction_bar_left + entry;
}

}  // namespace

TEST(CorrectionPanel, StartDefaultsFillTheTablesTheirReadersUse) {
    EffectsState s;
    correction_start_defaults(s);
    // The composite alpha table bends up at 80, the colour table stays the identity. The map at
    // a knot's x holds the last sample truncating to it, a little past the knot on steep parts.
    EXPECT_NEAR(s.composite_correction.density[80], 220, 3);
    // The composite colour table stays the identity, so entry 80 of the red channel is 80.
    EXPECT_EQ(s.composite_correction.colour[80][0], 80);
    EXPECT_NEAR(s.flare_correction.strength[64], 25, 1);
    EXPECT_NEAR(s.flare_correction.colour[0][192], 160, 3);
    EXPECT_NEAR(s.flare_correction.colour[1][0], 128, 1);
    EXPECT_NEAR(s.flare_correction.colour[2][128], 100, 1);
}

TEST(CorrectionPanel, HitTestingOfTheBars) {
    struct Case {
        int x, y;
        bool hit;
        int bar, entry;
    };
    // The hit entries are consistent with x - 10: {10,20} is entry 0 and {138,56} entry 128. x = 5
    // clamps to entry 0 and x = 300 to entry 255. y = 9 still hits bar 1, while y = 7 and y = 68
    // miss.
    const Case cases[] = {{10, 20, true, 1, 0},    {5, 31, true, 1, 0},   {300, 32, true, 2, 255},
                          {138, 56, true, 4, 128}, {20, 68, false, 0, 0}, {20, 9, true, 1, 10},
                          {20, 7, false, 0, 0}};
    for (const Case& c : cases) {
        const auto hit = correction_hit(c.x, c.y);
        // ASSERT ends the test on a wrong hit or miss, so the checks below never read an empty
        // optional.
        ASSERT_EQ(hit.has_value(), c.hit) << c.x << "," << c.y;
        if (!hit) continue;
        EXPECT_EQ(hit->bar, c.bar) << c.x << "," << c.y;
        EXPECT_EQ(hit->entry, c.entry) << c.x << "," << c.y;
    }
}

TEST(CorrectionPanel, SetAndPickByModeAndBar) {
    EffectsState s;
    s.brush.red = 11;
    s.brush.green = 22;
    s.brush.blue = 33;
    s.brush.alpha_density = 44;
    correction_select_mode(s, correction_composite_colour);
    // Bar 2 in colour mode writes only the green channel from the brush. Red and blue keep their
    // identity value 5, giving {5, 22, 5}.
    EXPECT_TRUE(correction_left_click(s, entry_x(5), bar_y(2)));
    EXPECT_EQ(s.composite_correction.colour[5], (std::array<std::uint8_t, 3>{5, 22, 5}));
    // Bar 4 writes all three channels from the brush colour.
    EXPECT_TRUE(correction_left_click(s, entry_x(6), bar_y(4)));
    EXPECT_EQ(s.composite_correction.colour[6], (std::array<std::uint8_t, 3>{11, 22, 33}));
    // Single tables: bars 1 and 3 set alpha_density, bars 2 and 4 do nothing.
    correction_select_mode(s, correction_flare_strength);
    EXPECT_TRUE(correction_left_click(s, entry_x(7), bar_y(3)));
    EXPECT_EQ(s.flare_correction.strength[7], 44);
    // Bar 2 returns false in a single-table mode, and entry 8 keeps its identity value.
    EXPECT_FALSE(correction_left_click(s, entry_x(8), bar_y(2)));
    EXPECT_EQ(s.flare_correction.strength[8], 8);
    // Right click picks back.
    s.flare_correction.strength[9] = 99;
    // A right click on bar 1 copies the entry into the brush's alpha_density.
    EXPECT_TRUE(correction_right_click(s, entry_x(9), bar_y(1)));
    EXPECT_EQ(s.brush.alpha_density, 99);
    correction_select_mode(s, correction_flare_colour);
    s.flare_correction.colour[0][3] = 1;
    s.flare_correction.colour[1][3] = 2;
    s.flare_correction.colour[2][3] = 4;
    // Bar 4 picks entry 3 of all three flare colour tables into the brush colour.
    EXPECT_TRUE(correction_right_click(s, entry_x(3), bar_y(4)));
    EXPECT_EQ(s.brush.current_colour(), (Rgb{1, 2, 4}));
}

TEST(CorrectionPanel, SmoothAveragesTheOldNeighbours) {
    EffectsState s;
    correction_select_mode(s, correction_composite_density);
    correction_select_edit(s, CorrectionEdit::smooth);
    auto& t = s.composite_correction.density;
    t.fill(0);
    t[0] = 90;
    t[10] = 30;
    t[255] = 200;
    // One click smooths the whole table, whichever entry is hit. Each entry becomes the mean of
    // itself and both neighbours, using values from before the pass. For example t[1] = (90 + 0 +
    // 0) / 3 = 30 and t[255] = (0 + 200 + 200) / 3 = 133, with the end entry repeating itself.
    EXPECT_TRUE(correction_left_click(s, entry_x(100), bar_y(1)));
    EXPECT_EQ(t[0], 60);  // (90 + 90 + 0) / 3, the left neighbour clamped to itself
    EXPECT_EQ(t[1], 30);
    EXPECT_EQ(t[9], 10);
    EXPECT_EQ(t[10], 10);
    EXPECT_EQ(t[11], 10);
    EXPECT_EQ(t[254], 66);
    EXPECT_EQ(t[255], 133);
}

TEST(CorrectionPanel, TwoPointRampReachesTheFarValueOneEntryEarly) {
    struct Case {
        int first, second;
        int from, to;                             // table values at the ends before the ramp
        std::vector<std::pair<int, int>> expect;  // entry, value
    };
    // In the first case entry 15 keeps its identity value 15, which shows the ramp stops at the
    // second entry.
    const Case cases[] = {
        // d = 10: v[s] moves by d, the ramp reaches 100 at entry 13 and 14 stays 100.
        {10, 14, 60, 100, {{10, 70}, {11, 80}, {12, 90}, {13, 100}, {14, 100}, {15, 15}}},
        // Clicked right to left, falling: d = -2.5, each step truncated toward zero.
        {24, 20, 100, 90, {{19, 19}, {20, 98}, {21, 95}, {22, 93}, {23, 90}, {24, 90}}},
        // A flat pair stays flat.
        {30, 33, 50, 50, {{30, 50}, {31, 50}, {33, 50}}},
    };
    for (const Case& c : cases) {
        EffectsState s;
        correction_select_mode(s, correction_composite_density);
        correction_select_edit(s, CorrectionEdit::two_point);
        auto& t = s.composite_correction.density;
        // from and to go at the lower and higher entry, so they follow position, not click order.
        t[std::min(c.first, c.second)] = static_cast<std::uint8_t>(c.from);
        t[std::max(c.first, c.second)] = static_cast<std::uint8_t>(c.to);
        // The first click only records its entry and returns false. The second click, even on
        // another bar, writes the ramp and returns true.
        EXPECT_FALSE(correction_left_click(s, entry_x(c.first), bar_y(1)));
        EXPECT_TRUE(correction_left_click(s, entry_x(c.second), bar_y(3)));
        for (auto [entry, value] : c.expect) EXPECT_EQ(t[entry], value) << c.first << " entry " << entry;
        // After the ramp the stored first entry goes back to -1, so the next click starts a new
        // pair.
        EXPECT_EQ(s.correction.panel.first_entry, -1);
    }
    // Choosing a mode forgets the first click.
    EffectsState s;
    correction_select_edit(s, CorrectionEdit::two_point);
    correction_left_click(s, entry_x(3), bar_y(1));
    correction_select_mode(s, correction_flare_strength);
    EXPECT_EQ(s.correction.panel.first_entry, -1);
}

TEST(CorrectionPanel, ResetInvertPresetsAndTheCurveDialog) {
    EffectsState s;
    correction_start_defaults(s);
    correction_select_mode(s, correction_flare_colour);
    // Invert in flare colour mode makes red entry 0 read 255.
    correction_invert(s);
    EXPECT_EQ(s.flare_correction.colour[0][0], 255);
    EXPECT_NEAR(s.flare_correction.strength[64], 25, 1);  // mode 4 leaves the strength table
    // Reset puts the current mode's tables back to the identity, so blue entry 40 reads 40 again.
    correction_reset(s);
    EXPECT_EQ(s.flare_correction.colour[2][40], 40);

    s.brush.red = 70;
    correction_select_mode(s, correction_composite_colour);
    // Preset 1 fills the red channel flat with the brush red: both ends read 70.
    correction_preset(s, 1);
    EXPECT_EQ(s.composite_correction.colour[0][0], 70);
    EXPECT_EQ(s.composite_correction.colour[255][0], 70);
    correction_preset(s, 5);
    EXPECT_NEAR(s.composite_correction.colour[128][1], 255, 1);
    EXPECT_EQ(s.flare_correction.colour[2][40], 40);  // other tables untouched

    // The dialog gets the current mode's tables as a CurveSet. Accepting it writes the blue map
    // back into channel 2 of the composite colour table.
    CurveSet loaded = correction_dialog_curves(s);
    EXPECT_EQ(loaded.maps[curve_green][128], s.composite_correction.colour[128][1]);
    loaded.maps[curve_blue][9] = 1;
    correction_dialog_accept(s, loaded);
    EXPECT_EQ(s.composite_correction.colour[9][2], 1);
}

// A layer with "合成色補正" goes into the composite through the tables; one without does not.
TEST(CorrectionPanel, CompositeReadsTheCommittedTables) {
    EffectsState s;
    correction_select_mode(s, correction_composite_colour);
    // Inverting the composite colour table makes a corrected pixel read 255 - v per channel.
    correction_invert(s);
    for (int correct : {0, 1}) {
        LayerTable t;
        testing::add_window_layer(t, testing::filled(2, 1, 10, 20, 30, 255), 0, 0,
                                  LayerOptions{.colour_correct = correct});
        // The second layer has alpha 0, so the composite pixel at (1, 0) comes from the first
        // layer.
        testing::add_window_layer(t, testing::filled(2, 1, 200, 0, 0, 0));
        update_base_mask(t, -1);
        t.composite_on = 1;
        ensure_composite_buffer(t);
        mark_dirty_all(t);
        composite_dirty(t, s.composite_correction);
        const std::uint8_t* q = t.composite.at(1, 0);
        const std::array<int, 4> p{q[0], q[1], q[2], q[3]};
        // 245, 235 and 225 are 255 minus 10, 20 and 30. Alpha is taken from the result itself, so
        // it is not checked.
        const std::array<int, 4> expected =
            correct ? std::array<int, 4>{245, 235, 225, p[3]} : std::array<int, 4>{10, 20, 30, p[3]};
        EXPECT_EQ(p, expected) << correct;
    }
}

TEST(CorrectionFile, RoundTripAndRefusedSizes) {
    const std::string dir = ::testing::TempDir() + "correction_file_test/";
    std::filesystem::create_directories(dir);
    CurveBlocks blocks = identity_curve_blocks();
    blocks[4][curve_gray][255] = 3;
    blocks[0][curve_red][0] = 9;
    ASSERT_TRUE(write_correction_file(dir, blocks));
    // 5120 = 5 blocks × 4 curves × 256 entries.
    EXPECT_EQ(std::filesystem::file_size(dir + "correct1.raw"), 5120u);
    CurveBlocks read = identity_curve_blocks();
    ASSERT_TRUE(read_correction_file(dir, read));
    EXPECT_EQ(read, blocks);
    const auto bytes = correction_file_bytes(blocks);
    // Red entry 0 of block 0 is the first byte, and gray entry 255 of block 4 is the last.
    EXPECT_EQ(bytes[0], 9);
    EXPECT_EQ(bytes[5119], 3);

    // An empty file, one byte short and one byte long are each refused, and the blocks are left as
    // they were.
    for (std::size_t size : {std::size_t{0}, std::size_t{5119}, std::size_t{5121}}) {
        std::ofstream(dir + "correct1.raw", std::ios::binary) << std::string(size, '\x7');
        CurveBlocks kept = identity_curve_blocks();
        EXPECT_FALSE(read_correction_file(dir, kept)) << size;
        EXPECT_EQ(kept, identity_curve_blocks()) << size;
    }
    // A missing file is refused the same way.
    std::filesystem::remove(dir + "correct1.raw");
    CurveBlocks kept = identity_curve_blocks();
    EXPECT_FALSE(read_correction_file(dir, kept));
    EXPECT_EQ(kept, identity_curve_blocks());
}

}  // namespace tav
