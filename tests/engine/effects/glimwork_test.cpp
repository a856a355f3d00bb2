#include "effects/glimwork.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "common/blend.hpp"

namespace tav {

namespace {

// A picture whose pixels all differ, so a wrong sample position shows.
RgbaBuffer gradient(int w, int h) {
    RgbaBuffer b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = b.at(x, y);
            p[0] = static_cast<std::uint8_t>(x * 7 + y);
            p[1] = static_cast<std::uint8_t>(y * 5 + 3);
            p[2] = static_cast<std::uint8_t>(x * y);
            p[3] = static_cast<std::uint8_t>(200 + (x + y) % 50);
        }
    return b;
}

GlimTool tool_on(const RgbaBuffer& picture, int kind, int run_mode, std::array<double, 4> params) {
    GlimTool t;
    t.choices = {kind, run_mode, params};
    t.layer = t.before = t.result = picture;
    t.centre = {picture.width / 2, picture.height / 2};
    t.amount = 255;
    t.paper_density = 255;
    return t;
}

GlimTable ramps() {
    GlimTable t;
    fill_glim_ramps(t);
    return t;
}

// Every entry of the circle table distinct in R, so the entry read can be told from the colour.
GlimTable numbered() {
    GlimTable t;
    for (int i = 0; i < GlimTable::entries; ++i)
        t.first[i] = {static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>(i / 256), 7, 255};
    t.second = t.first;
    return t;
}

std::filesystem::path scratch(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / ("tav0_glim_" + std::string(name));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

TEST(GlimFocus, PerimeterPositionOfRays) {
    const GlimRect rect{0, 0, 100, 100};
    struct Case {
        double x, y, t;
    } cases[] = {
        {0, 0, 0},        // exactly through the top-left corner: the top side's start
        {25, 25, 0},      // the same ray, nearer the centre
        {50, 0, 128},     // straight up
        {100, 0, 256},    // the top-right corner counts for the top side
        {100, 50, 384},   // right side, halfway down
        {100, 100, 512},  // bottom-right corner: the bottom side's start
        {50, 100, 640},   // bottom side runs right to left
        {0, 50, 896},     // left side runs bottom to top
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(glim_focus_position(rect, 50, 50, c.x, c.y), c.t) << c.x << "," << c.y;
}

TEST(GlimFocus, ColourInterpolatesIn32StepsAndWraps) {
    GlimTable t;
    t.first[1] = {0, 0, 0, 0};
    t.first[2] = {64, 32, 255, 100};
    t.first[1023] = {100, 100, 100, 100};
    t.first[0] = {200, 0, 100, 100};
    EXPECT_EQ(glim_focus_colour(t, 1.5), (GlimTable::Entry{32, 16, 127, 50}));
    EXPECT_EQ(glim_focus_colour(t, 1 + 1.0 / 64), (GlimTable::Entry{0, 0, 0, 0}));    // below one step
    EXPECT_EQ(glim_focus_colour(t, 1023.25), (GlimTable::Entry{125, 75, 100, 100}));  // toward entry 0
    EXPECT_EQ(glim_focus_colour(t, -0.5), (GlimTable::Entry{0, 0, 0, 0}));
    EXPECT_EQ(glim_focus_colour(t, 1024), (GlimTable::Entry{0, 0, 0, 0}));
    EXPECT_EQ(glim_focus_colour(t, std::nan("")), (GlimTable::Entry{0, 0, 0, 0}));
}

TEST(GlimCircle, ReadsFromEitherEnd) {
    const GlimTable t = numbered();
    // The R channel names the circle entry read.
    EXPECT_EQ(glim_circle_colour(t, 0, false)[0], 0);
    EXPECT_EQ(glim_circle_colour(t, 10.5, false)[0], 10);  // halfway from 10 to 11 truncates to 10
    EXPECT_EQ(glim_circle_colour(t, 300, false)[0], 255);  // outside: the outer entry
    // param4 < 0: from the outer end inward.
    EXPECT_EQ(glim_circle_colour(t, 0, true)[0], 255);
    EXPECT_EQ(glim_circle_colour(t, 10, true)[0], 245);
    EXPECT_EQ(glim_circle_colour(t, 254.9, true)[0], 1);  // 28/32 of the way from 1 to 0
    EXPECT_EQ(glim_circle_colour(t, 300, true)[0], 0);
    EXPECT_EQ(glim_circle_colour(t, std::nan(""), true)[0], 0);
}

TEST(GlimCircle, KindTwoWithNegativeParam4ReadsTheTableBackwards) {
    const RgbaBuffer picture(41, 41);
    GlimTool tool = tool_on(picture, 2, 0, {0, 0, 0, -1});
    tool.size = 19;  // d = distance * 20 / 20 = distance
    const GlimTable t = numbered();
    glim_run(tool, t, nullptr, true, false);
    EXPECT_EQ(tool.result.at(20, 20)[0], 255);  // the centre takes the outer end
    EXPECT_EQ(tool.result.at(30, 20)[0], 245);
    tool.choices.params[3] = 1;
    tool.result = tool.before = picture;
    glim_run(tool, t, nullptr, true, false);
    EXPECT_EQ(tool.result.at(20, 20)[0], 0);
    EXPECT_EQ(tool.result.at(30, 20)[0], 10);
}

TEST(GlimFalloff, ByIntensity) {
    struct Case {
        double s, d;
        int value;
    } cases[] = {
        {-1, 0, 255},  {0, 0, 0},       {0, 1, 255}, {0.5, 200, 255}, {0.5, 51, 102},
        {1.5, 100, 0}, {1.5, 200, 145}, {2, 600, 0}, {3, 10, 0},      {1, 255, 255},
    };
    for (const Case& c : cases) EXPECT_EQ(glim_falloff(c.s, c.d), c.value) << c.s << " " << c.d;
}

TEST(GlimRunModes, CombineWithPaperAndAlpha) {
    RgbaBuffer picture(1, 1);
    const std::uint8_t before[4] = {100, 50, 200, 180};
    struct Case {
        const char* what;
        int mode;
        GlimTable::Entry effect;
        int paper_density;
        GlimTable::Entry expected;
    } cases[] = {
        {"data", 0, {10, 20, 30, 40}, 255, {10, 20, 30, 40}},
        {"black ground, Ea 0: black and clear", 1, {250, 250, 250, 0}, 255, {0, 0, 0, 0}},
        {"white ground, Ea 0", 2, {0, 0, 0, 0}, 255, {255, 255, 255, 0}},
        // paper byte 0 at density 128: t' = 128, m = 200 * 128 / 255 = 100
        {"mix by the paper's amount",
         3,
         {0, 250, 0, 0},
         128,
         {static_cast<std::uint8_t>(blend_toward(100, 0, 100)),
          static_cast<std::uint8_t>(blend_toward(50, 250, 100)),
          static_cast<std::uint8_t>(blend_toward(200, 0, 100)), 180}},
        {"mix + alpha, Ea 255: m itself",
         4,
         {0, 250, 0, 255},
         128,
         {static_cast<std::uint8_t>(blend_toward(100, 0, 100)),
          static_cast<std::uint8_t>(blend_toward(50, 250, 100)),
          static_cast<std::uint8_t>(blend_toward(200, 0, 100)), 180}},
        {"mix + alpha, Ea 0: nothing", 4, {0, 250, 0, 0}, 128, {100, 50, 200, 180}},
        {"light",
         5,
         {255, 0, 255, 0},
         255,
         {static_cast<std::uint8_t>(blend_toward(100, 255, 200)), 50,
          static_cast<std::uint8_t>(blend_toward(200, 255, 200)), 180}},
        {"dark",
         7,
         {0, 255, 255, 255},
         255,
         {static_cast<std::uint8_t>(blend_toward(100, 0, 200)), 50, 200, 180}},
    };
    const std::array<std::uint8_t, 128 * 128> paper{};
    for (const Case& c : cases) {
        GlimTool tool = tool_on(picture, 1, c.mode, {});
        tool.amount = 200;
        tool.paper_density = c.paper_density;
        std::uint8_t out[4] = {before[0], before[1], before[2], before[3]};
        glim_combine(tool, paper.data(), 3, 3, c.effect, before, before[3], out);
        // The RGB plane is shown: A changes only in mode 0.
        GlimTable::Entry expected = c.expected;
        if (c.mode != 0) expected[3] = before[3];
        EXPECT_EQ((GlimTable::Entry{out[0], out[1], out[2], out[3]}), expected) << c.what;
    }
}

TEST(GlimRunModes, AlphaPlaneWritesOnlyAlpha) {
    RgbaBuffer picture(1, 1);
    GlimTool tool = tool_on(picture, 1, 3, {});
    tool.plane = GlimPlane::alpha;
    const std::uint8_t before[4] = {1, 2, 3, 4};
    std::uint8_t out[4] = {1, 2, 3, 4};
    glim_combine(tool, nullptr, 0, 0, {255, 255, 255, 255}, before, 4, out);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[3], 255);
    // Black ground with a clear effect colour clears the alpha plane.
    tool.choices.run_mode = 1;
    glim_combine(tool, nullptr, 0, 0, {255, 255, 255, 0}, before, 4, out);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[3], 0);
}

TEST(GlimSwirl, HoleIsClearAndOutsideIsCopied) {
    const RgbaBuffer picture = gradient(61, 61);
    GlimTool tool = tool_on(picture, 8, 0, {5, 20, 3, 0});
    glim_run(tool, ramps(), nullptr, true, false);
    EXPECT_EQ(std::vector<std::uint8_t>(tool.result.at(32, 30), tool.result.at(32, 30) + 4),
              (std::vector<std::uint8_t>{0, 0, 0, 0}));  // 2 pixels from the centre, inside radius 5
    EXPECT_EQ(std::vector<std::uint8_t>(tool.result.at(30, 30), tool.result.at(30, 30) + 4),
              (std::vector<std::uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(tool.result.at(55, 55)[0], picture.at(55, 55)[0]);  // beyond radius 20
    // Between the hole and the radius the picture is pulled in from nearer the rim.
    EXPECT_NE(std::vector<std::uint8_t>(tool.result.at(40, 30), tool.result.at(40, 30) + 3),
              std::vector<std::uint8_t>(picture.at(40, 30), picture.at(40, 30) + 3));
}

TEST(GlimWaves, PositiveOffsetCountsFromTheFarSide) {
    EXPECT_EQ(glim_wave_offset(10, 100), -90);
    EXPECT_EQ(glim_wave_offset(100, 100), -100);
    EXPECT_EQ(glim_wave_offset(-7, 100), -7);
    EXPECT_EQ(glim_wave_offset(0, 100), 0);
    const RgbaBuffer picture = gradient(100, 30);
    const GlimTable table = ramps();
    // In mode 0 the table is indexed by x - X mod 256, so +10 and -90 differ from a plain +10.
    GlimTool plus = tool_on(picture, 10, 0, {16, 5, 10, 0});
    GlimTool minus = tool_on(picture, 10, 0, {16, 5, -90, 0});
    GlimTool naive = tool_on(picture, 10, 0, {16, 5, -10, 0});
    glim_run(plus, table, nullptr, true, false);
    glim_run(minus, table, nullptr, true, false);
    glim_run(naive, table, nullptr, true, false);
    EXPECT_EQ(plus.result.bytes, minus.result.bytes);
    EXPECT_NE(plus.result.bytes, naive.result.bytes);
}

TEST(GlimBlur, NoSamplesOrNoOffsetKeepsThePicture) {
    const RgbaBuffer picture = gradient(20, 20);
    for (const std::array<double, 4>& params : {std::array<double, 4>{0, 0, 0, 0},  // strength 0
                                                std::array<double, 4>{0, 0, 5, 0},  // across, k = 0
                                                std::array<double, 4>{1, 0, -3, 0}}) {
        GlimTool tool = tool_on(picture, 7, 3, params);
        glim_run(tool, ramps(), nullptr, true, false);
        EXPECT_EQ(tool.result.bytes, picture.bytes);
    }
    GlimTool moving = tool_on(picture, 7, 3, {3, 0, 5, 1});
    glim_run(moving, ramps(), nullptr, true, false);
    EXPECT_NE(moving.result.bytes, picture.bytes);
}

// Whatever is typed, every kind in every mode finishes and leaves the pixels outside the range
// alone.
TEST(GlimAbsurd, ParametersNeverBreakARun) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::array<double, 4> params[] = {
        {0, 0, 0, 0},   {nan, nan, nan, nan}, {inf, -inf, inf, -inf}, {1e300, -1e300, 1e300, 1e300},
        {-5, 0, 0, -1}, {3, 1e9, 1e9, 1e9},   {1, 0.0001, 2, 0},      {5, 360, 1e5, -1e5},
        {2, 2, 2, 2}};
    const RgbaBuffer picture = gradient(13, 11);
    const GlimTable table = ramps();
    for (int kind = 0; kind < 12; ++kind)
        for (const auto& p : params)
            for (int mode : {0, 4, 8}) {
                GlimTool tool = tool_on(picture, kind, mode, p);
                tool.range = GlimRange{2, 3, 9, 8};
                tool.range_reference = kind % 2 == 0;
                tool.size = kind == 9 ? 1020 : 0;
                glim_run(tool, table, nullptr, false, false);
                glim_run(tool, table, nullptr, true, true);
                for (int y = 0; y < picture.height; ++y)
                    for (int x = 0; x < picture.width; ++x)
                        if (x < 2 || x > 9 || y < 3 || y > 8) {
                            ASSERT_EQ(tool.result.at(x, y)[0], picture.at(x, y)[0])
                                << kind << " " << x << "," << y;
                        }
            }
}

TEST(GlimHole, DataModeFillsTheDiscOnce) {
    const RgbaBuffer picture = gradient(40, 40);
    GlimTool tool = tool_on(picture, 9, 0, {1, 0, 0, 1});
    tool.range = GlimRange{0, 0, 39, 39};
    tool.size = 128;  // radius = half the range's larger side
    const GlimTable table = numbered();
    glim_run(tool, table, nullptr, false, false);
    // The centre takes circle entry 0; a pixel near the rim one near the end of the table.
    EXPECT_EQ(tool.result.at(19, 19)[0], 0);
    EXPECT_EQ(tool.result.at(19, 19)[1], 4);
    EXPECT_GT(tool.result.at(19, 1)[0], 200);
    EXPECT_EQ(tool.result.at(19, 1)[1], 4);
    // Every pixel of the disc was reached and marked once.
    for (int y = 5; y < 35; ++y)
        for (int x = 5; x < 35; ++x)
            if (std::hypot(x - 19, y - 19) < 19) {
                ASSERT_EQ(tool.before.at(x, y)[3] & 1, 1) << x << "," << y;
            }
}

TEST(GlimTableFile, ReadsWritesAndKeepsWhatIsMissing) {
    const auto dir = scratch("file");
    const std::string path = (dir / glim_table_file_name(3)).string();
    EXPECT_EQ(glim_table_file_name(0), "glimdat0.raw");
    GlimTable t = ramps();
    const GlimTable start = t;
    EXPECT_FALSE(read_glim_table(path, t, true));
    EXPECT_EQ(t.first, start.first);

    GlimTable written = numbered();
    ASSERT_TRUE(write_glim_table(path, written));
    EXPECT_EQ(std::filesystem::file_size(path), 5120u);
    ASSERT_TRUE(read_glim_table(path, t, false));
    EXPECT_EQ(t.first, written.first);
    EXPECT_EQ(t.second, start.second);  // a preset leaves the second copies

    // A short file replaces only the bytes it holds; a long one only its first 5120 count.
    t = start;
    std::filesystem::resize_file(path, 6);
    ASSERT_TRUE(read_glim_table(path, t, true));
    EXPECT_EQ(t.first[0], written.first[0]);
    EXPECT_EQ(t.first[1][1], written.first[1][1]);
    EXPECT_EQ(t.first[1][2], start.first[1][2]);
    EXPECT_EQ(t.first[2], start.first[2]);
    std::filesystem::resize_file(path, 9000);
    EXPECT_TRUE(read_glim_table(path, t, true));
    // A folder under the name is not a table.
    const std::string folder = (dir / glim_table_file_name(4)).string();
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(read_glim_table(folder, t, true));
}

TEST(GlimTableFile, RampsOnlyOnFirstUse) {
    GlimTable r = ramps();
    EXPECT_EQ(r.first[200], (GlimTable::Entry{200, r.first[200][1], r.first[200][2], 200}));
    EXPECT_EQ(r.first[255][0], 255);
    EXPECT_EQ(r.first[1024], (GlimTable::Entry{255, 255, 255, 255}));  // block 4 inverted
    EXPECT_EQ(r.first[1024 + 100][1], 255 - 100);
    EXPECT_EQ(r.first[256 + 200][1], 200);

    const auto dir = scratch("open");
    const std::string folder = dir.string() + "/";
    GlimworkState state;
    const RgbaBuffer picture(600, 300);
    BrushSettings brush;
    GlimTool tool = glim_open(state, picture, brush, folder);
    EXPECT_EQ(state.table.first, r.first);
    EXPECT_EQ(tool.size, 4 * brush.size);
    EXPECT_EQ(tool.centre, (Point{300, 150}));
    EXPECT_EQ(tool.magnification, 3);
    // Changed tables stay when the file is missing at the next opening.
    state.table.first[5] = {1, 2, 3, 4};
    tool.choices.kind = 7;
    state.remembered = {};
    glim_open(state, picture, brush, folder);
    EXPECT_EQ(state.table.first[5], (GlimTable::Entry{1, 2, 3, 4}));
    // Closing keeps the choices and writes table file 0, which the next opening reads.
    ASSERT_TRUE(glim_close(state, tool, folder));
    EXPECT_EQ(state.remembered.kind, 7);
    GlimworkState next;
    EXPECT_EQ(glim_open(next, picture, brush, folder).choices.kind, 0);
    EXPECT_EQ(next.table.first[5], (GlimTable::Entry{1, 2, 3, 4}));
    EXPECT_EQ(next.table.second[5], (GlimTable::Entry{1, 2, 3, 4}));
}

TEST(GlimTableEditor, FrameAndStripPositions) {
    struct Case {
        int x, y, entry;
    } frame[] = {{20, 5, 0},      {275, 5, 255},   {276, 5, 256},  {285, 20, 256},
                 {285, 275, 511}, {276, 285, 512}, {21, 285, 767}, {20, 285, 767},
                 {5, 275, 769},   {5, 20, 1023},   {5, 5, 0},      {290, 290, 512}};
    for (const Case& c : frame) EXPECT_EQ(glim_frame_entry(c.x, c.y), c.entry) << c.x << "," << c.y;
    EXPECT_FALSE(glim_frame_entry(100, 100));  // the preview itself
    EXPECT_FALSE(glim_frame_entry(300, 100));
    EXPECT_EQ(glim_strip_entry(312, 270)->entry, 1024);
    EXPECT_EQ(glim_strip_entry(572, 270)->entry, 1279);
    EXPECT_FALSE(glim_strip_entry(312, 270)->alpha_part);
    EXPECT_TRUE(glim_strip_entry(400, 281)->alpha_part);
    EXPECT_FALSE(glim_strip_entry(400, 301));
}

TEST(GlimTableEditor, EditsByPlane) {
    GlimTable t = numbered();
    glim_write_entry(t, 5, {9, 9, 9, 9}, GlimPlane::rgb, true);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(t.first[s * 256 + 5], (GlimTable::Entry{9, 9, 9, 255}));
    glim_write_entry(t, 1100, {1, 1, 1, 1}, GlimPlane::alpha);
    EXPECT_EQ(t.first[1100], (GlimTable::Entry{76, 4, 7, 1}));
    glim_restore_entry(t, 1100, GlimPlane::alpha);
    EXPECT_EQ(t.first[1100][3], 255);

    // Turning: ">" moves every entry up, entry 0 takes the old 1023; only the plane in use.
    t = numbered();
    glim_turn_focus(t, 1, GlimPlane::rgb);
    EXPECT_EQ(t.first[0], numbered().first[1023]);
    EXPECT_EQ(t.first[10][0], 9);
    glim_turn_focus(t, -65, GlimPlane::rgb);
    EXPECT_EQ(t.first[0][0], 64);
    EXPECT_EQ(t.first[1023][0], 63);
    glim_turn_focus(t, 1, GlimPlane::alpha);
    EXPECT_EQ(t.first[0][0], 64);

    // Smoothing wraps in the focus table and repeats the ends of the circle table.
    t = numbered();
    glim_smooth_focus(t, GlimPlane::rgb);
    EXPECT_EQ(t.first[0][0], (255 + 0 + 1) / 3);
    EXPECT_EQ(t.first[10][0], 10);
    glim_smooth_circle(t, GlimPlane::rgb);
    EXPECT_EQ(t.first[1024][0], (0 + 0 + 1) / 3);
    EXPECT_EQ(t.first[1279][0], (254 + 255 + 255) / 3);

    // Two-point ramps: forward through 1023 in the focus table, in order in the circle table,
    // never across the two.
    t = GlimTable{};
    t.first[1020] = {0, 0, 0, 0};
    t.first[4] = {80, 80, 80, 80};
    ASSERT_TRUE(glim_ramp(t, 1020, 4, GlimPlane::rgb));
    EXPECT_EQ(t.first[1022][0], 20);
    EXPECT_EQ(t.first[0][0], 40);
    EXPECT_EQ(t.first[0][3], 0);
    t.first[1030] = {100, 0, 0, 0};
    ASSERT_TRUE(glim_ramp(t, 1030, 1025, GlimPlane::rgb));
    EXPECT_EQ(t.first[1027][0], 40);
    EXPECT_FALSE(glim_ramp(t, 10, 1030, GlimPlane::rgb));
}

TEST(GlimTableEditor, FixUndoAndRandomByEditMode) {
    GlimTable t = numbered();
    t.first[3] = t.first[1030] = {0, 0, 0, 0};
    glim_table_undo(t, glim_tables_of_mode(2), GlimPlane::rgb);
    EXPECT_EQ(t.first[3], (GlimTable::Entry{3, 0, 7, 0}));     // focus RGB back, A not
    EXPECT_EQ(t.first[1030], (GlimTable::Entry{0, 0, 0, 0}));  // circle not in mode 2
    glim_table_undo(t, glim_tables_of_mode(3), GlimPlane::alpha);
    EXPECT_EQ(t.first[3][3], 0);
    glim_table_fix(t, glim_tables_of_mode(5));
    EXPECT_EQ(t.second[1030], (GlimTable::Entry{0, 0, 0, 0}));

    RandomBytes random;
    random.fill(1);
    t = numbered();
    glim_randomise(t, 2, GlimPlane::alpha, {0, 0, 0, 0}, random);
    EXPECT_EQ(t.first[1030], numbered().first[1030]);
    int changed = 0;
    for (int i = 0; i < 1024; ++i) {
        EXPECT_EQ(t.first[i][0], numbered().first[i][0]);
        changed += t.first[i][3] != 255;
    }
    EXPECT_GT(changed, 900);
    // Toward a white pen every random colour is at least as light as its random byte.
    glim_randomise(t, 4, GlimPlane::rgb, {255, 255, 255, 0}, random);
    EXPECT_NE(t.first[1030], numbered().first[1030]);
    glim_randomise(t, 7, GlimPlane::rgb, {255, 255, 255, 0}, random);  // no table in range mode
}

TEST(GlimPreview, MagnificationScrollAndPlanes) {
    EXPECT_EQ(glim_start_magnification(256, 256), 1);
    EXPECT_EQ(glim_start_magnification(257, 10), 2);
    EXPECT_EQ(glim_start_magnification(100000, 10), 8);

    RgbaBuffer picture = gradient(300, 200);
    GlimTool tool = tool_on(picture, 0, 0, {});
    tool.magnification = glim_start_magnification(300, 200);
    RgbaBuffer shown = glim_preview(picture, 2, tool.scroll, GlimPlane::alpha);
    EXPECT_EQ(shown.at(10, 10)[0], picture.at(20, 20)[3]);
    EXPECT_EQ(shown.at(200, 10)[0], 64);  // beyond the picture
    // MAG1 at a picture narrower than the preview centres it.
    glim_change_magnification(tool, -1);
    EXPECT_EQ(tool.magnification, 1);
    EXPECT_EQ(tool.scroll, (Point{128, -28}));  // the centre stays; only the short side is centred
    EXPECT_EQ(glim_preview_point(tool, 20, 20), (Point{128, -28}));
    glim_change_magnification(tool, +1);
    glim_change_magnification(tool, +1);
    EXPECT_EQ(tool.magnification, 3);  // 150 and 100 preview pixels: one side was still 128 or more
    glim_change_magnification(tool, +1);
    EXPECT_EQ(tool.magnification, 3);  // both sides below 128 now
    glim_change_magnification(tool, -1);
    glim_change_magnification(tool, -1);
    glim_change_magnification(tool, -1);
    EXPECT_EQ(tool.magnification, 1);

    // A trial run draws only into the preview and leaves the result alone.
    GlimTool trial = tool_on(picture, 0, 3, {});
    trial.fill = {1, 2, 3, 255};
    trial.range = GlimRange{10, 10, 19, 19};
    glim_run(trial, ramps(), nullptr, false, true);
    EXPECT_EQ(trial.result.bytes, picture.bytes);
    EXPECT_EQ(trial.trial.at(15, 15)[0], 1);
    EXPECT_EQ(trial.trial.at(25, 15)[0], picture.at(25, 15)[0]);
    glim_execute(trial, ramps(), nullptr);
    EXPECT_EQ(trial.result.at(15, 15)[1], 2);
    EXPECT_EQ(trial.result.at(25, 15)[1], picture.at(25, 15)[1]);
    glim_undo(trial);
    EXPECT_EQ(trial.result.bytes, picture.bytes);
}

TEST(GlimPresets, SetChoicesAndReadTheirTable) {
    const auto dir = scratch("presets");
    GlimTable file = numbered();
    ASSERT_TRUE(write_glim_table((dir / "glimdat2.raw").string(), file));
    GlimTool tool;
    GlimTable table = ramps();
    glim_apply_preset(tool, table, 2, dir.string() + "/");
    EXPECT_EQ(tool.choices.kind, 3);
    EXPECT_EQ(tool.choices.run_mode, 1);
    EXPECT_EQ(tool.choices.params, (std::array<double, 4>{1.0, 1.2, 1.5, 1.0}));
    EXPECT_EQ(tool.edit_mode, 7);
    EXPECT_TRUE(tool.centre_follows && tool.square);
    EXPECT_EQ(tool.size, 127);
    EXPECT_EQ(table.first, file.first);
    EXPECT_EQ(table.second, ramps().second);
    glim_apply_preset(tool, table, 5, dir.string() + "/");  // missing file: tables stay
    EXPECT_EQ(tool.choices.run_mode, 2);
    EXPECT_EQ(tool.choices.kind, 5);
    EXPECT_EQ(table.first, file.first);
}

}  // namespace tav

namespace tav {

// The built-in set: table 0 is the ramps the tool starts from, the presets are whole files and
// all differ.
TEST(GlimBuiltInTables, FullAndDistinct) {
    GlimTable tables[6];
    for (int n = 0; n < 6; ++n) {
        const std::string path = std::string(TAV0_TEST_DATA_DIR) + glim_table_file_name(n);
        ASSERT_EQ(std::filesystem::file_size(path), 5120u) << path;
        ASSERT_TRUE(read_glim_table(path, tables[n], true));
    }
    EXPECT_EQ(tables[0].first, ramps().first);
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b) EXPECT_NE(tables[a].first, tables[b].first) << a << " " << b;
}

}  // namespace tav
