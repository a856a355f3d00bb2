/*
 * Tests the settings and startup helpers. IniDocument parses INI text into sections and keys,
 * answers lookups and writes the text back out. read_settings and write_settings carry values
 * between an IniDocument and AppState, with defaults and clamps, and reset_palette restores
 * palette and brush values. The command-line and data-folder helpers are pure functions.
 * Data-folder tests pass a file_exists callback, so no real files are read.
 */
#include "shell/settings.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "shell/startup.hpp"

namespace tav {

TEST(IniDocument, ParsesSectionsKeysAndKeepsUnknownEntries) {
    // The input mixes CRLF and LF endings and has a ';' comment line. It also has a section name
    // with spaces and a value with spaces and slashes, and it gives one section as both "LEVEL"
    // and "level", whose keys end up together.
    const auto doc = IniDocument::parse(
        "[LEVEL]\r\nlevel1=40\n; note\n[Recent File List]\nFile1=/a b/c.png\n[level]\nlevel2 = 7 \n");
    EXPECT_EQ(doc.get_int("LEVEL", "level1"), 40);
    // "level2 = 7 " comes back as 7, so spaces around the key and the value are trimmed, and it is
    // found under "LEVEL" although it was written under "[level]".
    EXPECT_EQ(doc.get_int("LEVEL", "level2"), 7);
    EXPECT_EQ(doc.get("Recent File List", "File1"), "/a b/c.png");
    const auto again = IniDocument::parse(doc.serialise());
    EXPECT_EQ(again.get("Recent File List", "File1"), "/a b/c.png");
    EXPECT_EQ(again.get_int("level", "LEVEL2"), 7);
}

TEST(IniDocument, NonNumbersAreNotIntegers) {
    // get_int accepts only a whole signed decimal: "12abc" and an empty value give nullopt, while
    // a leading '-' or '+' is accepted.
    const auto doc = IniDocument::parse("[A]\nx=12abc\ny=\nz=-5\nw=+3\n");
    EXPECT_EQ(doc.get_int("A", "x"), std::nullopt);
    EXPECT_EQ(doc.get_int("A", "y"), std::nullopt);
    EXPECT_EQ(doc.get_int("A", "z"), -5);
    EXPECT_EQ(doc.get_int("A", "w"), 3);
    EXPECT_EQ(doc.get_int("B", "x"), std::nullopt);
}

TEST(IniDocument, RepeatedNamesKeepTheFirstSpellingAndTheLastValue) {
    // Pen, PEN and pen become one section under the first spelling, and Size, size and SIZE become
    // one key that keeps the spelling "Size" and the last value 4. Serialising writes each header,
    // its key=value lines in first-seen order, and then a blank line.
    auto doc = IniDocument::parse("[Pen]\nSize=1\n[other]\nx=0\n[PEN]\nsize=2\nColour=3\n[pen]\nSIZE=4\n");
    EXPECT_EQ(doc.serialise(), "[Pen]\nSize=4\nColour=3\n\n[other]\nx=0\n\n");
    EXPECT_EQ(doc.get("pEN", "colour"), "3");

    // A removed key comes back at the end of its section, in its new spelling.
    doc.remove("pen", "SIZE");
    EXPECT_EQ(doc.get("Pen", "Size"), std::nullopt);
    EXPECT_EQ(doc.get("Pen", "Colour"), "3");
    doc.set("PEN", "sIZE", "5");
    doc.set("New", "k", "v");
    EXPECT_EQ(doc.serialise(), "[Pen]\nColour=3\nsIZE=5\n\n[other]\nx=0\n\n[New]\nk=v\n\n");
}

// A short name for each number, so that many of them fit the largest profile the program reads.
std::string short_name(int n) {
    // Writes n in base 26 with the digits 'a'..'z', least significant first: 0 gives "a", 25 gives
    // "z" and 26 gives "ab". The loop stops once n reaches 0, so no two numbers share a name.
    std::string name;
    do {
        name += static_cast<char>('a' + n % 26);
        n /= 26;
    } while (n > 0);
    return name;
}

// The largest profile the program reads (1 MiB) parses at once, however its lines are laid out.
TEST(IniDocument, LargeProfilesParseInLinearTime) {
    struct Case {
        const char* what;
        int count;
        bool one_section;
    };
    for (const Case c : {Case{"one-key sections", 81514, false}, Case{"keys in one section", 116000, true}}) {
        std::string text = c.one_section ? "[s]\n" : "";
        for (int i = 0; i < c.count; ++i) {
            text += c.one_section ? "" : "[";
            text += short_name(i);
            text += c.one_section ? "=1\n" : "]\nk=1\n";
        }
        ASSERT_LE(text.size(), std::size_t{1} << 20) << c.what;

        const auto start = std::chrono::steady_clock::now();
        const IniDocument doc = IniDocument::parse(text);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // Parsing the text must take under two seconds of steady_clock time.
        EXPECT_LT(took.count(), 2.0) << c.what;

        const std::string last = short_name(c.count - 1);
        // The last name written must be found; the one-key case looks the key up as "K", although
        // it was written as "k".
        EXPECT_EQ(c.one_section ? doc.get("s", last) : doc.get(last, "K"), "1") << c.what;
        // Serialising adds one blank line after each section: 1 extra byte for the single section,
        // or count bytes for the one-key sections.
        EXPECT_EQ(doc.serialise().size(), text.size() + (c.one_section ? 1 : c.count)) << c.what;
    }
}

TEST(Settings, DefaultsWhenProfileIsEmpty) {
    AppState state;
    reset_palette(state);
    read_settings(IniDocument{}, state);
    EXPECT_EQ(state.brush.density, 128);
    EXPECT_EQ(state.brush.effective_density, 128);
    EXPECT_EQ(state.brush.size, 15);
    EXPECT_EQ(state.brush.current_colour(), (Rgb{0, 128, 255}));
    EXPECT_EQ(state.brush.alpha_density, 255);
    EXPECT_EQ(state.palette.corner_colour[0], pack_colour(0, 255, 255));
    EXPECT_EQ(state.palette.corner_colour[3], pack_colour(255, 0, 0));
    EXPECT_EQ(state.palette.memory_box[0], pack_colour(255, 255, 255));
    EXPECT_EQ(state.palette.pen_preset.colour, pack_colour(80, 40, 20));
    // Only preset slots 3 to 11 are checked here; slots 0 to 2 are left out.
    const std::array<int, 9> pen{255, 80, 80, 200, 10, 15, 15, 0, 1};
    const std::array<int, 9> crayon{255, 128, 128, 64, 32, 3, 3, 2, 4};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(state.palette.pen_preset.slot_values[3 + i], pen[i]);
        EXPECT_EQ(state.palette.crayon_preset.slot_values[3 + i], crayon[i]);
    }
    EXPECT_EQ(state.update_timing.update_timing_mode, 1);
    EXPECT_EQ(state.update_timing.update_timing_count, 500);
}

TEST(Settings, SizeClampAndColourLowBytes) {
    struct Case {
        const char* stored;
        int size;
    };
    // level4 sets the brush size. The test expects "0" to stay 0, "-5" to become 1, "100" to be
    // capped at 63, and a non-number to keep the default 15.
    for (const Case c : {Case{"0", 0}, Case{"-5", 1}, Case{"100", 63}, Case{"33", 33}, Case{"abc", 15}}) {
        AppState state;
        reset_palette(state);
        read_settings(IniDocument::parse(std::string("[LEVEL]\nlevel4=") + c.stored + "\n"), state);
        EXPECT_EQ(state.brush.size, c.size) << c.stored;
    }
    AppState state;
    reset_palette(state);
    read_settings(IniDocument::parse("[COLOR_BOX2]\nred=300\ngreen=-1\nblue=256\n[LEVEL]\nlevel1=999\n"),
                  state);
    EXPECT_EQ(unpack_colour(state.palette.corner_colour[1]), (Rgb{300 & 0xff, 255, 0}));
    EXPECT_EQ(state.brush.density, 255);
}

TEST(Settings, AutosaveMinutesAreHeldToTheirRange) {
    struct Case {
        const char* profile;
        int minutes;
    };
    // AutosaveMinutes is 3 when the key is absent or not a number, and is otherwise held to
    // 0..999.
    for (const Case c :
         {Case{"", 3}, Case{"[TIMER]\nAutosaveMinutes=0\n", 0}, Case{"[TIMER]\nAutosaveMinutes=-5\n", 0},
          Case{"[TIMER]\nAutosaveMinutes=1000\n", 999}, Case{"[TIMER]\nAutosaveMinutes=7\n", 7},
          Case{"[TIMER]\nAutosaveMinutes=x\n", 3}}) {
        AppState state;
        read_settings(IniDocument::parse(c.profile), state);
        EXPECT_EQ(state.autosave_minutes, c.minutes) << c.profile;
    }
    AppState state;
    state.autosave_minutes = 12;
    IniDocument doc;
    write_settings(state, doc);
    EXPECT_EQ(doc.get_int("TIMER", "AutosaveMinutes"), 12);
}

TEST(Settings, WriteThenReadRoundTripsEveryKey) {
    AppState written;
    reset_palette(written);
    read_settings(IniDocument{}, written);
    written.data_path = "/fallback/";
    written.kept_data_path = "/d/";
    written.work_path = "/w/";
    written.brush.density = 11;
    written.brush.paper_density = 12;
    written.brush.texture_strength = 13;
    written.brush.size = 14;
    written.brush.set_current_colour({1, 2, 3});
    written.brush.alpha_density = 4;
    written.palette.corner_colour = {pack_colour(5, 6, 7), 8, 9, 10};
    written.palette.memory_box = {11, 12};
    written.palette.pen_preset.colour = pack_colour(9, 9, 9);
    // mode_slot and level_slot give indexes into slot_values. Changing one slot in each preset
    // checks that individual slots survive the round trip.
    written.palette.pen_preset.slot_values[CustomPen::mode_slot(1)] = 31;
    written.palette.crayon_preset.slot_values[CustomPen::level_slot(2)] = 99;
    written.update_timing = {2, 1234};
    IniDocument doc;
    write_settings(written, doc);
    EXPECT_EQ(doc.get("PATH", "datapath"), "/d/");
    EXPECT_EQ(doc.get_int("COLOR_CUR1", "alpha"), 4);

    AppState read;
    reset_palette(read);
    read_settings(IniDocument::parse(doc.serialise()), read);
    EXPECT_EQ(read.brush.density, 11);
    EXPECT_EQ(read.brush.effective_density, 11);
    EXPECT_EQ(read.brush.paper_density, 12);
    EXPECT_EQ(read.brush.texture_strength, 13);
    EXPECT_EQ(read.brush.size, 14);
    EXPECT_EQ(read.brush.current_colour(), (Rgb{1, 2, 3}));
    EXPECT_EQ(read.brush.alpha_density, 4);
    EXPECT_EQ(read.palette.corner_colour, written.palette.corner_colour);
    EXPECT_EQ(read.palette.memory_box, written.palette.memory_box);
    EXPECT_EQ(read.palette.pen_preset.colour, written.palette.pen_preset.colour);
    EXPECT_EQ(read.palette.pen_preset.slot_values, written.palette.pen_preset.slot_values);
    EXPECT_EQ(read.palette.crayon_preset.slot_values, written.palette.crayon_preset.slot_values);
    EXPECT_EQ(read.update_timing.update_timing_mode, 2);
    EXPECT_EQ(read.update_timing.update_timing_count, 1234);
}

TEST(Settings, ResetPaletteRestoresColoursAndLevelsButNotPresetValues) {
    AppState state;
    reset_palette(state);
    read_settings(IniDocument{}, state);
    state.brush.size = 40;
    state.brush.density = 3;
    state.palette.memory_box[1] = 0x123456;
    state.palette.pen_preset.slot_values[CustomPen::alpha_slot] = 9;
    // The second reset_palette restores size 15, density 128 and the memory boxes, but leaves the
    // preset slot values alone.
    reset_palette(state);
    EXPECT_EQ(state.brush.size, 15);
    EXPECT_EQ(state.brush.density, 128);
    EXPECT_EQ(state.palette.memory_box[1], 0u);
    EXPECT_EQ(state.palette.pen_preset.slot_values[CustomPen::alpha_slot], 9);
}

TEST(CommandLine, QuotesAndKinds) {
    struct Case {
        const char* raw;
        const char* path;
        CommandLineKind kind;
    };
    const Case cases[] = {
        {"\"/home/a b/pic.PNG\"", "/home/a b/pic.PNG", CommandLineKind::standard_picture},
        {"/tmp/x.jpg", "/tmp/x.jpg", CommandLineKind::standard_picture},
        {"\"/pics/a.llt\" extra", "/pics/a.llt", CommandLineKind::layer_list},
        {"/pics/scan.raw", "/pics/scan.raw", CommandLineKind::headerless},
        {"", "", CommandLineKind::none},
    };
    for (const auto& c : cases) {
        // strip_command_line takes the text inside the first pair of quotes and drops anything
        // after them; an unquoted path is kept whole.
        const std::string path = strip_command_line(c.raw);
        EXPECT_EQ(path, c.path);
        // The kind is chosen by extension, whatever its letter case: ".PNG" and ".jpg" are
        // standard pictures, ".llt" is a layer list, ".raw" is headerless, and an empty path is
        // none.
        EXPECT_EQ(classify_command_line(path), c.kind) << c.raw;
    }
}

TEST(DataFolder, StartFolderProfileAndUserFallback) {
    struct Case {
        const char* has_zara;
        const char* profile;
        const char* expected;
        const char* kept;  // written back at shutdown
    };
    // A folder counts as holding data when Zara1.tn1 exists in it. The order is the start folder,
    // then the profile's folder, then the user folder. A profile path without a trailing slash
    // gains one. kept is the folder written back: the start folder when it was used, otherwise the
    // profile's path, even when that folder was missing this time.
    const Case cases[] = {
        {"/start/", "/elsewhere/", "/start/", "/start/"},
        {"/elsewhere/", "/elsewhere", "/elsewhere/", "/elsewhere/"},
        {"/user/", "", "/user/", ""},                    // start folder without data: built-in set
        {"/user/", "/missing/", "/user/", "/missing/"},  // profile names a folder missing this time
        {"", "", "/user/", ""},
    };
    for (const auto& c : cases) {
        DataFolderInputs in;
        in.start_folder = "/start";
        in.profile_data_path = c.profile;
        in.user_data_folder = "/user/";
        const std::string present = std::string(c.has_zara) + "Zara1.tn1";
        in.file_exists = [&](const std::string& p) { return p == present; };
        const DataFolderChoice choice = decide_data_path(in);
        EXPECT_EQ(choice.used, c.expected) << c.has_zara << " " << c.profile;
        EXPECT_EQ(choice.kept, c.kept) << c.has_zara << " " << c.profile;
    }
    EXPECT_EQ(decide_work_path("", "/start/"), "/start/");
    // decide_work_path falls back to the start folder when the given path is empty, and otherwise
    // appends a trailing slash.
    EXPECT_EQ(decide_work_path("/w", "/start/"), "/w/");
}

}  // namespace tav
