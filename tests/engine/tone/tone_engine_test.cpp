/*
 * Tests the tone engine. Settings text names patterns in "#id:name;" lines and sets bands in
 * "$band:value;" lines. tone_engine_setup builds the pattern list, the names, the bands and the
 * tables from a data folder. tone_pixel maps a single pixel, and plan_tone_display must reproduce
 * that mapping for whole rows. Papers and the dialog's band strip are built on the same tables.
 * Band values of the form 1000 + grey mean a flat grey, and smaller values mean a pattern
 * identifier.
 */
#include "tone/tone_engine.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "common/regular_file.hpp"
#include "tone/tone_band_strip.hpp"
#include "tone/tone_paper.hpp"
#include "tone/tone_pixel.hpp"

namespace tav {
namespace {

namespace fs = std::filesystem;

// prefix + number + suffix, built by appending (a + b + c chains trip GCC 12's -Wrestrict).
std::string numbered(const char* prefix, long long number, const char* suffix) {
    std::string s = prefix;
    s += std::to_string(number);
    s += suffix;
    return s;
}

// Each instance makes its own folder under the system temp directory, named with a random number,
// and removes it and all its contents when destroyed. data_path returns the folder with a trailing
// '/', the form the setup and save calls are given.
struct TempFolder {
    fs::path path;
    TempFolder() {
        path = fs::temp_directory_path() / numbered("tav0_tone_", std::random_device{}(), "");
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    std::string data_path() const { return path.string() + "/"; }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path / name, std::ios::binary) << bytes;
    }
};

std::string pattern_bytes(std::uint8_t value, std::size_t size = tone_pattern_bytes) {
    // Fills size bytes with one value. Sizes other than tone_pattern_bytes stand for files that
    // are short or long.
    return std::string(size, static_cast<char>(value));
}

TEST(ToneSettings, ParsesGoodLinesAndSkipsBrokenOnes) {
    // Rules checked here: names take identifiers 0 to 254 only, and names with "..", with '/',
    // that are empty or that lack ';' are skipped. Bands run 0 to 15. A band value must be a
    // pattern identifier or 1000 plus a grey of at most 255. Numbers with trailing letters, or too
    // large to hold, are skipped. The last line, "$7:2;", parses even though no newline follows
    // it.
    const std::string text =
        "#1:dots.tn1;\n"
        "#2:Lines.TN1;\r\n"
        "#254:last.tn1;\n"
        "#255:white_reservation.tn1;\n"  // no name slot 255
        "#3:../outside.tn1;\n"           // names stay inside the data folder
        "#4:sub/inner.tn1;\n"
        "#5:;\n"
        "#x:bad.tn1;\n"
        "#6:no_semicolon.tn1\n"
        "#-1:negative.tn1;\n"
        "$0:1;\n"
        "$1:1200;\n"
        "$2:-1;\n"
        "$3:1256;\n"  // grey above 255
        "$4:999;\n"   // neither a pattern nor a grey
        "$16:1;\n"    // no band 16
        "$5:12abc;\n"
        "$6:99999999999999999999;\n"
        "garbage\n"
        "$7:2;";
    const ToneSettingsFile f = parse_tone_settings(text);
    EXPECT_EQ(f.names[1], "dots.tn1");
    EXPECT_EQ(f.names[2], "Lines.TN1");
    EXPECT_EQ(f.names[254], "last.tn1");
    for (const int id : {3, 4, 5, 6}) EXPECT_EQ(f.names[id], "") << id;
    // Bands that no valid line sets read as -1.
    const ToneBands expected = {1, 1200, -1, -1, -1, -1, -1, 2, -1, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(f.bands, expected);
}

TEST(ToneSettings, FormatReadsBackAndKeepsToTheLimits) {
    ToneEngine e;
    // 300 patterns with identifiers that wrap at 256, so identifiers 0 to 43 each appear twice.
    for (int id = 0; id < 300; ++id) {
        CTone1 t;
        t.identifier = id % 256;
        t.name = numbered("p", id, ".tn1");
        e.patterns.push_back(t);
    }
    e.bands[3] = 1128;
    e.bands[4] = 17;
    const std::string text = format_tone_settings(e);
    int hash_lines = 0, dollar_lines = 0;
    // Counts the first character of each line.
    for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
        hash_lines += text[at] == '#';
        dollar_lines += text[at] == '$';
    }
    EXPECT_EQ(hash_lines, 256);
    EXPECT_EQ(dollar_lines, 16);
    EXPECT_EQ(text.substr(0, 12), "#0:p0.tn1;\n#");
    const ToneSettingsFile back = parse_tone_settings(text);
    EXPECT_EQ(back.bands, e.bands);
    // Identifier 7 belongs to both p7 and p263; the name read back is p7.tn1, from the first
    // pattern in the list.
    EXPECT_EQ(back.names[7], "p7.tn1");
}

TEST(ToneSetup, EmptyFolderGivesTheReservationsAndGreyBands) {
    TempFolder folder;
    ToneEngine e;
    tone_engine_setup(e, folder.data_path());
    // An empty folder yields only the two reservations: black, identifier 0, whose bytes are 255,
    // and white, identifier 255, whose bytes are 0.
    ASSERT_EQ(e.patterns.size(), 2u);
    EXPECT_EQ(e.patterns.front().identifier, 0);
    EXPECT_EQ(e.patterns.front().pattern[100], 255);
    EXPECT_EQ(e.patterns.back().identifier, 255);
    EXPECT_EQ(e.patterns.back().pattern[100], 0);
    // Custom tone defaults: 255 for odd bands, 128 for even ones; level block 0 is band 15.
    for (int level = 0; level < 256; ++level)
        EXPECT_EQ(e.table128.at(17, 90, level), (level / 16) % 2 == 0 ? 255 : 128) << level;
    // Default bands are 1128 for even bands and 1255 for odd ones, so table128 holds 128 or 255
    // across each 16-level block.
    for (int band = 0; band < 16; ++band) EXPECT_EQ(e.bands[band], band % 2 ? 1255 : 1128);
    // Unknown identifiers resolve to the last listed pattern.
    EXPECT_EQ(e.pattern_of(77)->identifier, 255);
    EXPECT_EQ(e.listed(77), nullptr);
}

TEST(ToneSetup, PatternsComeFromTheSettingsFileAndTheFolder) {
    TempFolder folder;
    folder.write("named.tn1", pattern_bytes(10));
    folder.write("Other.tn1", pattern_bytes(20));
    folder.write("short.tn1", pattern_bytes(30, 100));  // the rest reads as 0
    folder.write("long.tn1", pattern_bytes(40, 20000));
    folder.write("notes.txt", "x");
    // The settings file fixes identifier 5 to NAMED.TN1 and names a missing file for identifier 9.
    // $0:1003 makes band 0 grey 3, and $1:9 points band 1 at that missing pattern.
    folder.write(tone_settings_name(1), "#5:NAMED.TN1;\n#9:missing.tn1;\n$15:5;\n$0:1003;\n$1:9;\n");
    ToneEngine e;
    tone_engine_setup(e, folder.data_path());
    EXPECT_EQ(e.names[5], "NAMED.TN1");
    // "named.tn1" matches "NAMED.TN1" without case, so it takes no second identifier; the
    // others take the first free ones in name order.
    EXPECT_EQ(e.names[1], "Other.tn1");
    // Free identifiers go out in byte order of the names: "Other.tn1" sorts before "long.tn1" and
    // "short.tn1" because capitals come first, and notes.txt is ignored.
    EXPECT_EQ(e.names[2], "long.tn1");
    EXPECT_EQ(e.names[3], "short.tn1");
    const CTone1* other = e.listed(1);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->pattern[5], 20);
    // The 20000-byte file is cut to tone_pattern_bytes and its last kept byte is 40. The 100-byte
    // file keeps its 100 bytes, and the rest read as 0.
    EXPECT_EQ(e.listed(2)->pattern[tone_pattern_bytes - 1], 40);
    EXPECT_EQ(e.listed(3)->pattern[99], 30);
    EXPECT_EQ(e.listed(3)->pattern[100], 0);
    EXPECT_EQ(e.listed(9), nullptr);  // named, but no file
    // The file system may not match case; where it does, identifier 5 is listed.
    if (e.listed(5)) {
        EXPECT_EQ(e.listed(5)->pattern[0], 10);
    }
    // Band 0 is grey 3; band 1 names a missing pattern and takes the last one (white, bytes 0).
    EXPECT_EQ(e.bands[0], 1003);
    EXPECT_EQ(e.bands[1], 9);
    // A pattern byte b enters the table as 255 - b, and a grey goes in as itself. Level 224 lies
    // in block 14, which is band 1, whose missing pattern falls back to white: 255 - 0 = 255.
    // Level 245 lies in block 15, which is band 0, grey 3.
    EXPECT_EQ(e.table128.at(0, 0, 224), 255);
    EXPECT_EQ(e.table128.at(0, 0, 245), 3);
}

TEST(ToneSetup, SaveWritesTheBackupCopy) {
    TempFolder folder;
    ToneEngine e;
    // Before setup, save returns false and writes no file.
    EXPECT_FALSE(save_tone_settings(e, folder.data_path()));  // nothing set up, nothing written
    tone_engine_setup(e, folder.data_path());
    ASSERT_TRUE(save_tone_settings(e, folder.data_path()));
    const auto bytes = read_regular_file(folder.data_path() + tone_settings_backup_name, 100000);
    ASSERT_TRUE(bytes);
    const std::string text(bytes->begin(), bytes->end());
    EXPECT_EQ(text.substr(0, 26), "#0:black_reservation.tn1;\n");
    // The white reservation's line comes straight before band 0's line, so all name lines precede
    // the band lines.
    EXPECT_NE(text.find("#255:white_reservation.tn1;\n$0:1128;\n"), std::string::npos);
}

TEST(ToneSetup, MoreThan254FilesNameAtMost255Identifiers) {
    TempFolder folder;
    // 260 pattern files, of which only 254 can get the free identifiers 1 to 254.
    for (int i = 0; i < 260; ++i) folder.write(numbered("f", 1000 + i, ".tn1"), pattern_bytes(1, 1));
    ToneEngine e;
    tone_engine_setup(e, folder.data_path());
    EXPECT_EQ(e.patterns.size(), 256u);  // 255 read (black included) and white
    // Names sort as f1000 to f1259, and the 254th of them, f1253, takes identifier 254.
    EXPECT_EQ(e.names[254], "f1253.tn1");
}

// A ToneEngine with set 1 built, completion on, and custom tables at their defaults.
ToneEngine ready_engine() {
    // The folder is static, so every call reads the same empty folder, and it is removed when the
    // program exits.
    static const TempFolder folder;
    ToneEngine e;
    tone_engine_setup(e, folder.data_path());
    return e;
}

TEST(TonePixel, CellsWrapForAnyPosition) {
    const ToneEngine e = ready_engine();
    ToneTable8 distinct;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            for (int l = 0; l < 256; ++l) distinct.at(x, y, l) = x * 8 + y;
    // The table holds x * 8 + y at every level, so the grey that comes out tells which cell was
    // read. The four ToneMapping members are the table, the engine, the parameters and the
    // alpha-display flag.
    const ToneMapping m{&distinct, &e, {}, false};
    const auto grey_at = [&](int x, int y) {
        int r = 100, g = 100, b = 100, a = 255;
        tone_pixel(m, x, y, r, g, b, a);
        return r;
    };
    EXPECT_EQ(grey_at(8, 3), grey_at(0, 3));
    EXPECT_EQ(grey_at(0, 3), 3);
    // Cells are taken modulo 8 with a result that is never negative: x = -1 gives cell 7. -12801 =
    // -1601 * 8 + 7 and -9 = -2 * 8 + 7, which gives 7 * 8 + 7. 2147483647 also leaves 7.
    EXPECT_EQ(grey_at(-1, 0), 7 * 8);
    EXPECT_EQ(grey_at(-12801, -9), 7 * 8 + 7);
    EXPECT_EQ(grey_at(2147483647, 0), grey_at(7, 0));
}

TEST(TonePixel, ColourModes) {
    const ToneEngine e = ready_engine();
    struct Case {
        const char* what;
        ToneParams params;
        int r, g, b, a;
        int er, eg, eb, ea;
    };
    // ToneParams reads positionally as colour mode, custom, extended, alpha mask tone and invert.
    // Mode 0 is mono, 1 and 2 keep colour where the tone is black, 3 leaves the pixel as it is,
    // and an unknown mode behaves like 0.
    const Case cases[] = {
        {"mono white", {}, 255, 255, 255, 9, 255, 255, 255, 9},
        {"mono black", {}, 0, 0, 0, 9, 0, 0, 0, 9},
        {"mono inverted white", {0, false, false, false, true}, 255, 255, 255, 9, 0, 0, 0, 9},
        {"colour tone keeps colour where black", {1}, 10, 20, 30, 9, 10, 20, 30, 9},
        {"colour tone white stays white", {1}, 255, 255, 255, 9, 255, 255, 255, 9},
        {"colour tone 2 black channel", {2}, 0, 255, 0, 9, 0, 255, 0, 9},
        {"colour kept", {3}, 1, 2, 3, 4, 1, 2, 3, 4},
        {"alpha mask tone: full alpha is black", {0, false, false, true}, 255, 255, 255, 255, 0, 0, 0, 255},
        {"alpha mask tone: no alpha is white", {0, false, false, true}, 0, 0, 0, 0, 255, 255, 255, 0},
        {"unknown colour mode acts as mono", {7}, 255, 255, 255, 1, 255, 255, 255, 1},
    };
    for (const Case& c : cases) {
        const ToneMapping m{&e.table8, &e, c.params, false};
        int r = c.r, g = c.g, b = c.b, a = c.a;
        tone_pixel(m, 3, 5, r, g, b, a);
        EXPECT_EQ((std::array{r, g, b, a}), (std::array{c.er, c.eg, c.eb, c.ea})) << c.what;
    }
}

TEST(TonePixel, AlphaDisplayChangesOnlyWithAlphaMaskTone) {
    const ToneEngine e = ready_engine();
    int r = 100, g = 100, b = 100, a = 100;
    // The alpha-display flag changes nothing unless alpha mask tone is on. When it is, alpha 255
    // maps through the table's level 255 (0) to 255 - 0 = 255.
    tone_pixel({&e.table8, &e, {}, true}, 0, 0, r, g, b, a);
    EXPECT_EQ((std::array{r, g, b, a}), (std::array{100, 100, 100, 100}));
    r = g = b = a = 255;
    tone_pixel({&e.table8, &e, {0, false, false, true}, true}, 0, 0, r, g, b, a);
    EXPECT_EQ((std::array{r, g, b, a}), (std::array{255, 255, 255, 255}));  // 255 - T(255) = 255
}

TEST(TonePixel, ExtendedToneReadsThreeCodes) {
    ToneEngine e = ready_engine();
    // Extended tone is tested with the custom switch on, and it reads its grey from table128.
    e.switches.custom = true;
    const ToneMapping m{&e.table8, &e, {0, false, true}, false};
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            // Green and blue both at 255 give the base table's value at level 255 for every cell,
            // and alpha is kept.
            int r = 0, g = 255, b = 255, a = 7;
            tone_pixel(m, x, y, r, g, b, a);
            EXPECT_EQ(r, e.table8.at(x, y, 255));
            EXPECT_EQ(g, r);
            EXPECT_EQ(a, 7);
        }
    struct Case {
        int r, g, b, grey, a;
    };
    // Each case gives the grey and alpha the test expects. Green 40 reads table128 at level 255 -
    // 40 = 215, black everywhere reads pattern 0, and blue 200 with no pattern 200 gives 200.
    for (const Case c : {Case{255, 255, 255, 255, 255},  // all white: white and opaque
                         Case{0, 40, 255, e.table128.at(3, 3, 215), 7},
                         Case{0, 0, 0, 255 - 255, 7},  // pattern 0 is all 255: black
                         Case{0, 0, 200, 200, 7}}) {   // no pattern 200: 255 - (255 - B)
        int r = c.r, g = c.g, b = c.b, a = 7;
        tone_pixel(m, 3, 3, r, g, b, a);
        EXPECT_EQ((std::array{r, g, b, a}), (std::array{c.grey, c.grey, c.grey, c.a}))
            << c.r << "," << c.g << "," << c.b;
    }
}

TEST(TonePixel, WithoutTablesNothingChanges) {
    int r = 1, g = 2, b = 3, a = 4;
    // An all-default mapping has no tables, so the pixel comes back unchanged.
    tone_pixel({}, 0, 0, r, g, b, a);
    EXPECT_EQ((std::array{r, g, b, a}), (std::array{1, 2, 3, 4}));
}

TEST(TonePixel, DisplayPlanMatchesThePixelMapping) {
    ToneEngine e = ready_engine();
    // Allocates table128 if setup left it unallocated, before placing a pattern in it.
    if (!e.table128.ready()) e.table128.allocate();
    // A pattern in one band, so that the custom table's cells differ from each other.
    std::vector<std::uint8_t> pattern(tone_pattern_bytes);
    // Bytes that change with i, so the 8 by 8 cells of band 7's block differ from each other.
    for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<std::uint8_t>(i * 13 + i / 128);
    tone_place_pattern(e.table128, e.bands, 7, 1, pattern.data());
    std::mt19937 random(5);
    const int count = 300;
    std::vector<std::uint8_t> rgba(4 * count);
    for (auto& v : rgba) v = static_cast<std::uint8_t>(random());
    for (const bool custom : {false, true})
        for (const bool invert : {false, true})
            for (const bool reverse : {false, true}) {
                const ToneMapping m{&e.table8, &e, {0, custom, false, false, invert}, false};
                // The plan must be ready for every mono combination of custom, invert and reverse.
                const ToneDisplayPlan plan = plan_tone_display(m);
                ASSERT_TRUE(plan.ready);
                std::vector<std::uint32_t> out(count);
                // Writes count packed colours for the row starting at x = -13, y = 21; with
                // reverse set, x steps down to -13 - i.
                tone_display_colours(plan, -13, 21, rgba.data(), out.data(), count, reverse);
                std::vector<std::uint8_t> bgr(3 * count), plain_bgr(3 * count);
                if (!reverse) {
                    tone_display_bgr(plan, -13, 21, rgba.data(), bgr.data(), count);
                    tone_display_bgr(plan, -13, 21, rgba.data(), plain_bgr.data(), count,
                                     ToneRowVectors::plain_only);
                    // The plain_only path must give exactly the same bytes as the default path.
                    ASSERT_EQ(bgr, plain_bgr);
                }
                for (int i = 0; i < count; ++i) {
                    int r = rgba[4 * i], g = rgba[4 * i + 1], b = rgba[4 * i + 2], a = rgba[4 * i + 3];
                    tone_pixel(m, reverse ? -13 - i : -13 + i, 21, r, g, b, a);
                    // Each packed colour holds blue in the low byte, green next and red above
                    // them, matching tone_pixel for the same x. Of the BGR output, bytes 0 and 2
                    // of each triple must equal blue and red.
                    ASSERT_EQ(out[i], static_cast<std::uint32_t>(b | g << 8 | r << 16))
                        << "custom " << custom << " invert " << invert << " pixel " << i;
                    if (!reverse) {
                        ASSERT_EQ((std::array<int, 2>{bgr[3 * i], bgr[3 * i + 2]}),
                                  (std::array<int, 2>{b, r}))
                            << i;
                    }
                }
            }
    // Colour tone, extended tone and alpha mask tone give no ready plan.
    for (const ToneParams p : {ToneParams{1}, ToneParams{0, false, true}, ToneParams{0, false, false, true}})
        EXPECT_FALSE(plan_tone_display({&e.table8, &e, p, false}).ready);
}

TEST(TonePaper, FromLevelAndFromPattern) {
    ToneEngine e = ready_engine();
    std::array<std::uint8_t, tone_pattern_bytes> paper{};
    // A paper of level p reads the base table at level 255 - p and inverts it. p = 0 reads black
    // and gives 255.
    tone_paper_from_level(e, 255, paper);  // level 255 reads level 0: white, inverted to 0
    EXPECT_EQ(paper[0], 0);
    tone_paper_from_level(e, 0, paper);
    EXPECT_EQ(paper[77], 255);
    // 999 is held to 255, which reads level 0, white, and gives 0.
    tone_paper_from_level(e, 999, paper);  // clamped
    EXPECT_EQ(paper[77], 0);
    tone_paper_from_level(e, 128, paper);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            ASSERT_EQ(paper[y * 128 + x], static_cast<std::uint8_t>(~e.table8.at(x % 8, y % 8, 127)));
    e.switches.custom = true;
    // With custom on, 144 reads level 111. That is block 6, band 15 - 6 = 9, which is odd and so
    // grey 255, inverted to 0.
    tone_paper_from_level(e, 128 + 16, paper);  // level 111: band 9's block, grey 255
    EXPECT_EQ(paper[5], 0);

    // Pattern 0, black with bytes 255, is copied uninverted unless pattern_invert is set.
    tone_paper_from_pattern(e, 0, paper);
    EXPECT_EQ(paper[5], 255);
    e.paint.pattern_invert = true;
    tone_paper_from_pattern(e, 0, paper);
    EXPECT_EQ(paper[5], 0);
    tone_paper_from_pattern(e, 500, paper);  // beyond the list: the last pattern (white), inverted
    EXPECT_EQ(paper[5], 255);
    invert_tone_paper(paper);
    EXPECT_EQ(paper[5], 0);
}

}  // namespace
// The dialog's band strip: a pattern placed into a band fills its level block, a right click
// empties it; the strip runs from the darkest band on the left to the lightest on the right.
TEST(ToneBandStrip, PlacingAndClearingABand) {
    TempFolder folder;
    folder.write("stripes.tn1", pattern_bytes(200));
    ToneEngine e;
    tone_engine_setup(e, folder.data_path());
    // Completion is off, so each block holds exactly the values placed in it.
    e.switches.completion = false;
    ASSERT_EQ(e.patterns.size(), 3u);
    const int position = 1;  // black, the folder's pattern, white
    tone_place_band(e, 3, position);
    EXPECT_EQ(e.bands[3], e.patterns[position].identifier);
    // Band 3 fills block 15 - 3 = 12, levels 192 to 207, with 255 - 200 = 55.
    for (int level = 16 * 12; level < 16 * 13; ++level) EXPECT_EQ(e.table128.at(5, 9, level), 255 - 200);
    tone_clear_band(e, 3);
    EXPECT_EQ(e.bands[3], no_band);
    // Clearing the band sets it to no_band and returns its block to 255.
    for (int level = 16 * 12; level < 16 * 13; ++level) EXPECT_EQ(e.table128.at(5, 9, level), 255);
    // Out of range: nothing happens.
    tone_place_band(e, 16, position);
    tone_place_band(e, 2, 99);
    // Band 16 and list position 99 are both out of range, so band 2 keeps its default 1128.
    EXPECT_EQ(e.bands[2], 1128);
    EXPECT_EQ(tone_band_at(0, 5), 0);
    // Strip x runs from 0 (band 0) to 511 (band 15); y = 40 lies outside the band row and gives
    // -1.
    EXPECT_EQ(tone_band_at(511, 5), 15);
    EXPECT_EQ(tone_band_at(10, 40), -1);
    EXPECT_EQ(tone_strip_pattern_at(e, 40, tone_band_patterns_top + 2, 0), 1);
    // x = 40 lands on list position 1, and x = 100 lies past the three patterns.
    EXPECT_EQ(tone_strip_pattern_at(e, 100, tone_band_patterns_top + 2, 0), -1);  // past the list
}

}  // namespace tav
