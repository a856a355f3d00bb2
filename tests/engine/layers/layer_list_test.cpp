/*
 * Checks the layer list file both ways. layer_list_bytes writes keys, brush rows and one entry per
 * layer as CRLF text with CP932 names. LayerListReader finds keys and numbered entries, and it
 * holds damaged text within bounds. load_layer_list reads a list, asks a LayerListOpener to open
 * each listed picture in the list's folder and copies the key switches into the table.
 * finish_layer_list_load then settles the composite request. The loader skips names that leave the
 * folder, names already loaded and pictures that fail to open, and it stops when the table is
 * full.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "common/cp932.hpp"
#include "layer_fixtures.hpp"
#include "layers/layer_list_file.hpp"
#include "layers/layer_list_load.hpp"

namespace tav {
namespace {

namespace fs = std::filesystem;
using testing::add_window_layer;
using testing::filled;

// Row r holds r * 10 to r * 10 + 9, so a swapped or shifted row would not survive the round trip.
BrushListRows counting_rows() {
    BrushListRows rows{};
    for (int r = 0; r < 9; ++r)
        for (int v = 0; v < 10; ++v) rows[r][v] = static_cast<std::uint8_t>(r * 10 + v);
    return rows;
}

// Turns every \n into \r\n, so expected text can be written with plain line breaks.
std::string crlf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Each key line is followed by a blank line. Each brush row is split into lines of 2, 4 and 4
// values. A layer entry has its number, its listed name, width, height and origin, and then mask
// mode, composite mode and density.
TEST(LayerListBytes, TwoLayersAsWrittenByHand) {
    LayerTable table;
    add_window_layer(table, filled(4, 3, 0, 0, 0, 0));
    add_window_layer(table, filled(2, 2, 0, 0, 0, 0), 5, -7, LayerOptions{1, 2, 0, 128});
    table.layer_at(1)->file_name = "newdata3    ";
    table.layer_at(2)->file_name = "sky.png      ";
    table.composite_on = 1;
    // alpha_paint keeps its starting value and is written as 1.
    table.rgb_paint = 0;
    BrushListRows rows{};
    rows[0] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    rows[8] = {255, 0, 0, 0, 0, 0, 0, 0, 0, 200};

    std::string expected =
        "\nTavrin Paint ver0.064  Layer LisT File\n\n"
        "[\x8d\x87\x90\xac]=1\n\n[RGB_PAINT]=0\n\n[ALP_PAINT]=1\n\n[BRUSH LIST]\n"
        " 0 1 \n 2 3 4 5 \n 6 7 8 9 \n";
    // Brush rows 1 to 7 stay at zero.
    for (int r = 1; r < 8; ++r) expected += " 0 0 \n 0 0 0 0 \n 0 0 0 0 \n";
    expected +=
        " 255 0 \n 0 0 0 0 \n 0 0 0 200 \n"
        "\n\n\n[LAYER LIST]\n\n"
        "#1\nnewdata3.bmp\n 4 3 0 0     \n 0 0 255     \n"
        "#2\nsky.png      \n 2 2 5 -7     \n 1 2 128     \n";
    const LayerListBytes out = layer_list_bytes(table, rows);
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.bytes, crlf(expected));
    // The header with CRLF is 2 + 38 + 4 = 44 bytes.
    EXPECT_EQ(out.bytes.substr(0, 44), crlf("\nTavrin Paint ver0.064  Layer LisT File\n\n"));
}

// The name's part before the first blank decides. If that part has a dot, the stored name is
// listed whole, trailing blanks included; if it has none, that part plus ".bmp" is listed. So "a
// b.png" gives "a.bmp", and "a.b c" is kept whole.
TEST(LayerListBytes, NameRules) {
    const std::pair<std::string, std::string> cases[] = {
        {"newdata12", "newdata12.bmp"},
        {"newdata12  ", "newdata12.bmp"},
        {"sky.png      ", "sky.png      "},
        {"a b.png", "a.bmp"},  // the part before the first blank decides
        {"a.b c", "a.b c"},
    };
    for (const auto& [stored, listed] : cases) EXPECT_EQ(listed_file_name(stored), listed) << stored;
}

// A name that CP932 can hold is written in CP932 bytes and ended with CRLF. A name it cannot hold,
// or one with a line break, refuses the whole save, with empty bytes and the name in
// unwritable_layer.
TEST(LayerListBytes, JapaneseNamesAreCp932AndUnwritableNamesRefuseTheSave) {
    LayerTable table;
    add_window_layer(table, filled(1, 1, 0, 0, 0, 0));
    table.layer_at(1)->file_name = "空.png";
    const LayerListBytes good = layer_list_bytes(table, {});
    ASSERT_TRUE(good.ok());
    EXPECT_NE(good.bytes.find("\x8b\xf3.png\r\n"), std::string::npos);

    for (const char* bad : {"😀.png", "line\nbreak.png"}) {
        table.layer_at(1)->file_name = bad;
        const LayerListBytes refused = layer_list_bytes(table, {});
        EXPECT_FALSE(refused.ok());
        EXPECT_TRUE(refused.bytes.empty());
        EXPECT_EQ(refused.unwritable_layer, bad);
        EXPECT_NE(unwritable_layer_text(bad).find(bad), std::string::npos);
    }
}

// Key names match in any case. Only the first character of a value counts: "17" reads as 1, and a
// non-digit as 0. Brush values are read across blank lines and kept as bytes, so 300 becomes 300 &
// 0xff = 44. The name loses its leading blanks and ends at the next blank.
TEST(LayerListReader, KeyLinesAndEntries) {
    const std::string list = crlf(
        "\n[\x8d\x87\x90\xac]=17\n[rgb_paint]=0\n[Alp_Paint]=x\n[BRUSH LIST]\n"
        " 1 2 \n\n 3 4 5 6 \n 7 8 9 300 \n"
        " 0 0 \n 0 0 0 0 \n 0 0 0 0 \n"
        "#1\n   sea.PNG   trailing\n 10 20 3 4     \n 2 4 99 \n"
        "#2\nplain\n");
    const LayerListReader reader(list);
    LayerListKeys keys;
    const auto first = reader.find_entry(1, keys);
    ASSERT_TRUE(first);
    EXPECT_EQ(keys.composite_request, 1);  // two digits: the first one counts
    EXPECT_EQ(keys.rgb_paint, 0);
    EXPECT_EQ(keys.alpha_paint, 0);  // not a digit
    EXPECT_EQ(keys.brush_rows_read, 2);
    EXPECT_EQ(keys.brush_rows[0], (BrushListRow{1, 2, 3, 4, 5, 6, 7, 8, 9, 300 & 0xff}));
    EXPECT_EQ(first->name, "sea.PNG");
    EXPECT_TRUE(first->standard_picture);
    EXPECT_EQ((std::array{first->width, first->height, first->origin_x, first->origin_y}),
              (std::array{10, 20, 3, 4}));
    EXPECT_EQ((std::array{first->mask_mode, first->composite_mode, first->density}), (std::array{2, 4, 99}));

    const auto second = reader.find_entry(2, keys);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->name, "plain");
    EXPECT_FALSE(second->standard_picture);
    // No "#3" is in the text, so nothing is found.
    EXPECT_FALSE(reader.find_entry(3, keys));
}

// Damaged input is held within bounds rather than rejected.
TEST(LayerListReader, DamagedText) {
    LayerListKeys keys;
    // An absurdly long line is cut, not kept whole; a name that is not CP932 is marked.
    std::string huge = "#1\n";
    huge.append(5'000'000, 'x');
    huge += ".bmp\n";
    const auto long_entry = LayerListReader(huge).find_entry(1, keys);
    ASSERT_TRUE(long_entry);
    // A 5-million-character name comes back at most 4096 bytes long.
    EXPECT_LE(long_entry->name.size(), 4096u);

    const auto bad = LayerListReader("#1\n\x81\x20\xff.bmp\n 1 1 0 0\n").find_entry(1, keys);
    ASSERT_TRUE(bad);
    EXPECT_FALSE(bad->name_readable);

    // Numbers beyond int are held to it; density to a byte.
    const auto wide =
        LayerListReader("#1\na.bmp\n 99999999999999999999 -5 0 0\n 0 0 100000\n").find_entry(1, keys);
    ASSERT_TRUE(wide);
    // The width overflows int and is clamped to INT_MAX; the density 100000 is clamped to 255.
    EXPECT_EQ(wide->width, INT_MAX);
    EXPECT_EQ(wide->density, 255);
}

// Only a plain name inside the list's folder passes. Separators, absolute paths, "." and ".." and
// the empty name are refused, while "..sky.bmp" is an ordinary file name.
TEST(LayerListReader, FolderConfinement) {
    const std::pair<const char*, bool> cases[] = {
        {"sky.bmp", true},      {"..", false},      {".", false}, {"../sky.bmp", false},
        {"/etc/passwd", false}, {"a/b.bmp", false}, {"", false},  {"..sky.bmp", true},
    };
    for (const auto& [name, stays] : cases) EXPECT_EQ(name_stays_in_folder(name), stays) << name;
}

// Makes layers from listed entries as a window would, remembering what it was asked for.
class RecordingOpener : public LayerListOpener {
public:
    explicit RecordingOpener(LayerTable& table) : table_(table) {}
    // The path is recorded before the missing check, so failed pictures still show in asked. A
    // size of 0 or less becomes 1, ids start at 201 and colour correction is always off.
    bool open_listed_picture(const LayerListEntry& entry, const std::string& path) override {
        asked.push_back(path);
        if (missing.count(entry.name)) return false;
        const int id = 200 + static_cast<int>(asked.size());
        const int w = entry.width > 0 ? entry.width : 1;
        const int h = entry.height > 0 ? entry.height : 1;
        return create_layer_from_window(
                   table_, filled(w, h, 9, 9, 9, 9),
                   {nullptr, id, entry.name, entry.origin_x, entry.origin_y},
                   LayerOptions{entry.mask_mode, entry.composite_mode, 0, entry.density}) >= 0;
    }
    std::vector<std::string> asked;
    std::map<std::string, bool> missing;

private:
    LayerTable& table_;
};

class LayerListLoad : public ::testing::Test {
protected:
    // A random suffix gives each test its own temporary folder, which TearDown removes.
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("tav0_llt_" + std::to_string(std::random_device()()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string write_list(const std::string& text) {
        const fs::path path = folder_ / "set.LLT";
        // Binary mode writes the CRLF text byte for byte.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // Every entry is a 4 x 4 picture at (1, 1) with mask mode 1, composite mode 0 and density 255.
    static std::string entry(int n, const std::string& name) {
        std::string text = "#";
        text += std::to_string(n);
        text += "\n";
        text += name;
        text += "\n 4 4 1 1     \n 1 0 255     \n";
        return text;
    }
    fs::path folder_;
    LayerTable table_;
};

TEST_F(LayerListLoad, SkipsAndLimits) {
    std::string list = "[RGB_PAINT]=0\n[ALP_PAINT]=0\n[\x8d\x87\x90\xac]=1\n";
    const char* names[] = {"a.bmp", "/etc/passwd", "../b.bmp", "x/c.bmp", "A.BMP", "gone.bmp",
                           "d.RGB", "e.bmp",       "f.bmp",    "g.bmp",   "h.bmp"};
    int n = 1;
    // n++ % 10 numbers the entries 1 to 9 and then 0 and 1 again, so g.bmp is written as "#0" and
    // h.bmp as a second "#1".
    for (const char* name : names) list += entry(n++ % 10, name);
    RecordingOpener opener(table_);
    opener.missing["gone.bmp"] = true;
    const auto result = load_layer_list(table_, write_list(list), opener);
    EXPECT_TRUE(result.list_read);
    // The list sets both paint switches to 0, and the table ends with rgb_paint 1 and alpha_paint
    // 0.
    EXPECT_EQ(table_.rgb_paint, 1);  // both switches 0
    EXPECT_EQ(table_.alpha_paint, 0);
    // Outside the folder and duplicates are never asked for; the missing one is skipped.
    const std::string dir = folder_.string() + "/";
    // The absolute and parent paths and "x/c.bmp" leave the folder, A.BMP repeats a.bmp, and g.bmp
    // and h.bmp are never reached.
    EXPECT_EQ(opener.asked, (std::vector<std::string>{dir + "a.bmp", dir + "gone.bmp", dir + "d.RGB",
                                                      dir + "e.bmp", dir + "f.bmp"}));
    // Entry numbers are single digits: "#10" and "#11" read as "#1", which was taken already.
    EXPECT_EQ(result.loaded, 4);
    EXPECT_TRUE(finish_layer_list_load(table_, result));
}

// Six layers are already in the table, so only two of the five entries fit before it reaches
// eight.
TEST_F(LayerListLoad, StopsAtEightLayers) {
    for (int k = 0; k < 6; ++k) add_window_layer(table_, filled(4, 4, 0, 0, 0, 0));
    std::string list;
    for (int n = 1; n <= 5; ++n) list += entry(n, std::string(1, static_cast<char>('o' + n)) += ".bmp");
    RecordingOpener opener(table_);
    EXPECT_EQ(load_layer_list(table_, write_list(list), opener).loaded, 2);
    EXPECT_EQ(table_.count(), 8);
}

// The composite request cannot be met without a loaded picture. finish returns false and sets
// draw_offset_x back to 0.
TEST_F(LayerListLoad, CompositeRequestNeedsAPicture) {
    RecordingOpener opener(table_);
    opener.missing["a.bmp"] = true;
    const auto result =
        load_layer_list(table_, write_list("[\x8d\x87\x90\xac]=1\n" + entry(1, "a.bmp")), opener);
    EXPECT_EQ(result.loaded, 0);
    table_.draw_offset_x = 7;
    EXPECT_FALSE(finish_layer_list_load(table_, result));
    EXPECT_EQ(table_.draw_offset_x, 0);
}

TEST_F(LayerListLoad, AppendingTheSameNamesLoadsNothingNew) {
    const std::string path = write_list(entry(1, "a.bmp") + entry(2, "b.bmp"));
    RecordingOpener opener(table_);
    EXPECT_EQ(load_layer_list(table_, path, opener).loaded, 2);
    // Both names are already in the table from the first load, so none is opened again.
    EXPECT_EQ(load_layer_list(table_, path, opener).loaded, 0);
    EXPECT_EQ(table_.count(), 2);
}

TEST_F(LayerListLoad, UnreadableListChangesNothing) {
    RecordingOpener opener(table_);
    table_.rgb_paint = 0;
    EXPECT_FALSE(load_layer_list(table_, (folder_ / "none.LLT").string(), opener).list_read);
    // A missing file and a folder path both leave list_read false, and rgb_paint keeps its 0.
    EXPECT_FALSE(load_layer_list(table_, folder_.string(), opener).list_read);  // a folder
    EXPECT_EQ(table_.rgb_paint, 0);
}

// After the save and reload, names come back as they were listed: the Japanese name ends at its
// first blank, and "newdata4" gains ".bmp". Sizes, origins, options, brush rows and the paint
// switch come back unchanged.
TEST_F(LayerListLoad, RoundTripRestoresTheSetup) {
    LayerTable saved;
    add_window_layer(saved, filled(6, 5, 0, 0, 0, 0));
    add_window_layer(saved, filled(3, 2, 0, 0, 0, 0), -4, 9, LayerOptions{2, 3, 0, 77});
    add_window_layer(saved, filled(1, 7, 0, 0, 0, 0), 100, 0, LayerOptions{0, 1, 0, 0});
    saved.layer_at(1)->file_name = "背景.png      ";
    saved.layer_at(2)->file_name = "newdata4";
    saved.layer_at(3)->file_name = "ink.RGB";
    saved.composite_on = 1;
    saved.alpha_paint = 0;
    const LayerListBytes bytes = layer_list_bytes(saved, counting_rows());
    ASSERT_TRUE(bytes.ok());

    RecordingOpener opener(table_);
    const auto result = load_layer_list(table_, write_list(bytes.bytes), opener);
    ASSERT_EQ(table_.count(), 3);
    EXPECT_EQ(result.keys.brush_rows, counting_rows());
    EXPECT_EQ(result.keys.brush_rows_read, 9);
    EXPECT_EQ(result.keys.composite_request, 1);
    EXPECT_EQ(table_.alpha_paint, 0);
    const char* names[] = {"背景.png", "newdata4.bmp", "ink.RGB"};
    for (int k = 1; k <= 3; ++k) {
        const CLayer2& a = *saved.layer_at(k);
        const CLayer2& b = *table_.layer_at(k);
        EXPECT_EQ(b.file_name, names[k - 1]);
        EXPECT_EQ((std::array{b.pixels.width, b.pixels.height, b.origin_x, b.origin_y, b.mask_mode,
                              b.composite_mode, b.density}),
                  (std::array{a.pixels.width, a.pixels.height, a.origin_x, a.origin_y, a.mask_mode,
                              a.composite_mode, a.density}))
            << k;
    }
}

}  // namespace
}  // namespace tav
