// Runs the built tav0-batch with no display on small fixtures and checks what it writes against
// the engine's own results for the same pixels.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "brush/stroke_state.hpp"
#include "codecs/picture_codec.hpp"
#include "drafter/box_operations.hpp"
#include "drafter/copy_paint.hpp"
#include "effects/binarise.hpp"
#include "effects/curve_apply.hpp"
#include "effects/curve_dialog.hpp"
#include "effects/glimwork.hpp"
#include "effects/prism.hpp"
#include "filter/filter_presets.hpp"
#include "filter/filter_rect.hpp"
#include "filter/filter_run_plan.hpp"
#include "image/window_render.hpp"
#include "image/window_setup.hpp"
#include "layers/layer_creation.hpp"
#include "layers/layer_list_file.hpp"
#include "layers/layer_operations.hpp"
#include "operations/connected_fill.hpp"
#include "operations/fill_same_colour.hpp"
#include "operations/fill_whole.hpp"
#include "operations/layer_mirror.hpp"
#include "operations/layer_resize.hpp"
#include "operations/layer_turn.hpp"
#include "operations/repeat_copy.hpp"
#include "operations/wrap_scroll.hpp"
#include "pdf_probe.hpp"
#include "tone/tone_pixel.hpp"

namespace fs = std::filesystem;
using namespace tav;

namespace {

using Environment = std::vector<std::pair<std::string, std::string>>;

// Result of one run of the tool. `status` stays -1 until `run` fills it; `out` and `err` hold
// everything the tool wrote to stdout and stderr.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads the whole file as raw bytes in binary mode, so PDF and picture bytes come back unchanged.
std::string read_all(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Creates or truncates the file and writes the bytes in binary mode, with no newline translation,
// so raw RGB and ALP planes keep their exact length.
void write_all(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Converts through QFile::decodeName so that the codec calls get the file name in Qt's local
// file-name encoding rather than a reinterpreted byte string.
QString qt_path(const fs::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

// Pixels that differ from their neighbours in every channel, alpha included.
RgbaBuffer noise(int width, int height, std::uint32_t seed) {
    // Each byte is the top 8 bits of a 32-bit linear congruential state, so the same seed always
    // gives the same pixels. The seed is scrambled once before the first step, and the +1 makes
    // seed 0 start from state 1.
    RgbaBuffer buffer(width, height);
    std::uint32_t s = seed * 2654435761u + 1;
    for (std::uint8_t& byte : buffer.bytes) {
        s = s * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(s >> 24);
    }
    return buffer;
}

// Encodes the buffer as PNG through the engine's own codec. On failure the assertion message
// carries the codec's error text.
void write_png(const fs::path& path, const RgbaBuffer& pixels) {
    std::error_code reason;
    ASSERT_TRUE(codecs::encode_picture(qt_path(path), PictureFormat::png, pixels, reason))
        << reason.message();
}

// A failed decode is recorded as a non-fatal failure that names the path, and the test carries on
// with the comparison.
RgbaBuffer read_picture(const fs::path& path) {
    RgbaBuffer pixels;
    EXPECT_EQ(codecs::decode_picture(qt_path(path), pixels), codecs::DecodeResult::decoded) << path;
    return pixels;
}

// "" when equal, else where they first differ.
std::string difference(const RgbaBuffer& got, const RgbaBuffer& expected) {
    // Sizes are compared first, so the pixel loop below never indexes past either buffer.
    if (got.width != expected.width || got.height != expected.height)
        return "size " + std::to_string(got.width) + "x" + std::to_string(got.height) + ", expected " +
               std::to_string(expected.width) + "x" + std::to_string(expected.height);
    // Scans row by row and checks all four channels, alpha included, then reports only the first
    // mismatch. For example, got alpha 10 at (2, 0) where 11 was expected gives "pixel (2, 0)
    // channel 3: 10, expected 11".
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x)
            for (int c = 0; c < 4; ++c)
                if (got.at(x, y)[c] != expected.at(x, y)[c])
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") channel " +
                           std::to_string(c) + ": " + std::to_string(got.at(x, y)[c]) + ", expected " +
                           std::to_string(expected.at(x, y)[c]);
    return "";
}

// Each test gets a fresh folder from mkdtemp. The tool reads and writes only in `work_`, while the
// stdout and stderr captures sit one level up in `root_`, so `files()` sees only what the tool and
// the fixtures write.
class BatchTool : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place, so it needs the string's writable buffer;
        // the string then holds the created folder's name.
        std::string pattern = (fs::temp_directory_path() / "tav0_batch_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        work_ = root_ / "work";
        fs::create_directory(work_);
    }
    // Removes the whole tree, captures included, even when the test failed part way.
    void TearDown() override { fs::remove_all(root_); }

    fs::path at(const std::string& name) const { return work_ / name; }

    // Lists top-level names only. The refusal tests compare this set before and after a run to
    // prove that no output, companion file or folder appeared.
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(work_))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Runs the tool with no display: DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset
    // before `environment` is applied.
    ToolRun run(std::vector<std::string> arguments, const Environment& environment = {}) const {
        // The same two capture files serve every run of a test; O_TRUNC in the child empties them
        // each time, so a run never sees an earlier run's text.
        const fs::path out = root_ / "stdout", err = root_ / "stderr";
        const pid_t pid = ::fork();
        // Only the forked child changes its environment and file descriptors, so the test process
        // keeps its own display settings and output.
        if (pid == 0) {
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::unsetenv("QT_QPA_PLATFORM");
            // Applied after the unsets, so a test can put QT_QPA_PLATFORM back with a value of its
            // own.
            for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
            ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
            ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
            // TAV0_BATCH_PATH is both argv[0] and the program executed. `arguments` is taken by
            // value, so its strings are writable and stay alive until execv. If execv fails, the
            // child leaves with _exit(127) and skips the test process's exit handlers.
            std::vector<char*> argv{const_cast<char*>(TAV0_BATCH_PATH)};
            for (std::string& a : arguments) argv.push_back(a.data());
            // execv needs the argument array to end in a null pointer.
            argv.push_back(nullptr);
            ::execv(TAV0_BATCH_PATH, argv.data());
            ::_exit(127);
        }
        // Blocks until the child ends, so the capture files are complete before they are read.
        int status = 0;
        ::waitpid(pid, &status, 0);
        ToolRun result;
        // A normal exit gives its exit code; death by a signal gives 128 plus the signal number,
        // so a crash with signal 11 reads as 139 and can never pass for the statuses 0 to 3 that
        // the tests expect.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.out = read_all(out);
        result.err = read_all(err);
        return result;
    }

    fs::path root_;
    fs::path work_;
};

// ---- composite ----

struct CompositeCase {
    // `base` and `top` are the layer options given to each layer, and `keep_alpha` adds --alpha to
    // the command line and keeps alpha in the expected picture.
    const char* name;
    LayerOptions base;
    LayerOptions top;
    bool keep_alpha;
};

// Lets gtest print a case by its name instead of as raw bytes.
void PrintTo(const CompositeCase& c, std::ostream* os) {
    *os << c.name;
}

// Gives each parameterised case the fixture's temp folder and `run`.
class Composite : public BatchTool, public ::testing::WithParamInterface<CompositeCase> {};

// A PNG base layer and a raw RGB + ALP layer placed inside it, listed by the engine's own list
// writer; the tool's picture must be the engine's composite of the same pixels.
TEST_P(Composite, EqualsTheEngineCompositeOfTheSameLayers) {
    const CompositeCase& c = GetParam();
    // The buffer sizes differ, so the second layer covers only part of the first.
    const RgbaBuffer base = noise(9, 7, 1);
    const RgbaBuffer top = noise(5, 4, 2);
    write_png(at("base.png"), base);
    std::string colour, alpha;
    // Steps one 4-byte pixel at a time: the first three bytes go to the colour plane and the
    // fourth to the alpha plane, giving 3 and 1 bytes per pixel in the raw files.
    for (std::size_t i = 0; i < top.bytes.size(); i += 4) {
        colour.append(reinterpret_cast<const char*>(&top.bytes[i]), 3);
        alpha.push_back(static_cast<char>(top.bytes[i + 3]));
    }
    write_all(at("top.RGB"), colour);
    write_all(at("top.ALP"), alpha);

    LayerTable table;
    // Both layers are added to one table with the case's options, so the list file and the
    // expected composite come from the same layer settings.
    create_layer_from_window(table, base, {nullptr, 0, "base.png", 0, 0}, c.base);
    create_layer_from_window(table, top, {nullptr, 1, "top.RGB", 3, 2}, c.top);
    // Set before `layer_list_bytes` reads the table.
    table.composite_on = 1;
    const LayerListBytes list = layer_list_bytes(table, BrushListRows{});
    ASSERT_TRUE(list.ok());
    write_all(at("two.LLT"), list.bytes);
    // The engine's composite is built only after the list bytes were taken, and it uses the
    // identity correction; the result is the reference picture.
    ASSERT_TRUE(set_composite_on(table, 1, identity_correction));
    RgbaBuffer expected = table.composite;
    // Without --alpha the tool's output must be opaque, so every fourth byte, starting at index 3,
    // is forced to 255.
    if (!c.keep_alpha)
        for (std::size_t i = 3; i < expected.bytes.size(); i += 4) expected.bytes[i] = 255;

    std::vector<std::string> arguments{"composite", at("two.LLT").string(), "-o", at("out.png").string()};
    if (c.keep_alpha) arguments.push_back("--alpha");
    // Runs with the environment cleared of any display.
    const ToolRun r = run(arguments);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(difference(read_picture(at("out.png")), expected), "");
}

// Each case name becomes part of the test name through the lambda, so names use only letters,
// digits and underscores as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Modes, Composite,
    ::testing::Values(CompositeCase{"alpha_over_unmasked_base", {0, 0, 0, 255}, {1, 0, 0, 255}, true},
                      CompositeCase{
                          "white_add_inverted_over_masking_base", {1, 0, 0, 255}, {2, 2, 0, 200}, false},
                      CompositeCase{"black_subtract_half_density", {0, 0, 0, 255}, {1, 1, 0, 128}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- convert ----

struct RoundTrip {
    const char* name;
    const char* middle;                   // the file converted to and back from
    std::vector<std::string> companions;  // written beside it
};

void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

class ConvertRoundTrip : public BatchTool, public ::testing::WithParamInterface<RoundTrip> {};

// A PNG is converted to the middle form and back. The final PNG must match the noise exactly,
// alpha included, which proves that the middle files carry all four channels.
TEST_P(ConvertRoundTrip, GivesBackEveryByteWithAlpha) {
    const RoundTrip& c = GetParam();
    const RgbaBuffer pixels = noise(11, 6, 3);
    write_png(at("in.png"), pixels);
    const ToolRun there = run({"convert", at("in.png").string(), at(c.middle).string()});
    ASSERT_EQ(there.status, 0) << there.err;
    // EXPECT rather than ASSERT, so a missing companion is reported and the conversion back is
    // still tried.
    for (const std::string& name : c.companions) EXPECT_TRUE(fs::exists(at(name))) << name;
    const ToolRun back = run({"convert", at(c.middle).string(), at("out.png").string()});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(difference(read_picture(at("out.png")), pixels), "");
}

// The RGB form needs ALP and IPR files beside it, RAW needs only an IPR, and BMP needs none.
INSTANTIATE_TEST_SUITE_P(Kinds, ConvertRoundTrip,
                         ::testing::Values(RoundTrip{"rgb_alp_ipr", "mid.RGB", {"mid.ALP", "mid.IPR"}},
                                           RoundTrip{"raw", "mid.RAW", {"mid.IPR"}},
                                           RoundTrip{"bmp", "mid.bmp", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// 4 x 3 pixels at 3 bytes each makes 36 colour bytes. The values i*7 run from 0 to 245, all
// distinct, so a misplaced byte shows.
TEST_F(BatchTool, RawInputWithoutIprNeedsItsSize) {
    std::string colour;
    for (int i = 0; i < 4 * 3 * 3; ++i) colour.push_back(static_cast<char>(i * 7));
    write_all(at("plain.RGB"), colour);

    // With no IPR beside it and no --size, the tool cannot know the picture's shape. It must
    // refuse with status 2, name --size in its message, and write nothing.
    const ToolRun refused = run({"convert", at("plain.RGB").string(), at("out.png").string()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("--size"), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(at("out.png")));

    const ToolRun sized = run({"convert", at("plain.RGB").string(), at("out.png").string(), "--size", "4x3"});
    ASSERT_EQ(sized.status, 0) << sized.err;
    const RgbaBuffer out = read_picture(at("out.png"));
    ASSERT_EQ(out.width, 4);
    ASSERT_EQ(out.height, 3);
    // Pixel i, channel c sits at 3*i+c in the input and at 4*i+c in the decoded output. Alpha is
    // not checked here.
    for (int i = 0; i < 12; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(out.bytes[4 * i + c], static_cast<std::uint8_t>(colour[3 * i + c]));
}

// ---- filter ----

struct FilterCase {
    // `flags` go to the tool. `panel` makes the same choices on the engine's settings, and
    // `display_channel` is set on the view before the reference run.
    const char* name;
    std::vector<std::string> flags;
    std::function<void(FilterSettings&, BrushSettings&)> panel;  // the same choices made in the panel
    int display_channel;
};

void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

class Filter : public BatchTool, public ::testing::WithParamInterface<FilterCase> {};

// The tool's result against the engine's reference run on a window opened from the same file.
TEST_P(Filter, EqualsThePanelRunOnTheSameWindow) {
    // The reference path opens a window from the same pixels as a file load, runs the panel's
    // filter on that window's layer in place, and takes the layer's pixels as the expected
    // picture.
    const FilterCase& c = GetParam();
    const RgbaBuffer pixels = noise(40, 33, 4);
    write_png(at("in.png"), pixels);

    ImageState state;
    state.image_load_buffer = pixels;
    CBitmapDoc document;
    CBitmapView view;
    view.document = &document;
    // Anything other than `created` would leave no layer to filter, so this must hold before
    // `window_layer` is called.
    ASSERT_EQ(set_up_image_window(state, {WindowSource::file, pixels.width, pixels.height}, view),
              WindowResult::created);
    view.display_channel = c.display_channel;
    FilterSettings settings;
    BrushSettings brush;
    c.panel(settings, brush);
    // Looks up the layer that belongs to this view in the state's layer table.
    CLayer2* layer = window_layer(state.layer_table, view);
    ASSERT_NE(layer, nullptr);
    // Filters the layer's pixels in place, with colours taken from the brush settings and a run
    // plan built without a selection mask.
    filter_rect_reference(settings, filter_colours(brush), filter_run_target(state, view, layer),
                          plan_filter_panel_run(state.masks, nullptr, view, false));

    // The case's flags follow the input and output paths.
    std::vector<std::string> arguments{"filter", at("in.png").string(), at("out.png").string()};
    arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
    const ToolRun r = run(arguments);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(difference(read_picture(at("out.png")), layer->pixels), "");
}

// The number given to --preset is one more than the index given to apply_filter_preset: "1" pairs
// with 0, "5" with 4 and "3" with 2.
INSTANTIATE_TEST_SUITE_P(
    Panel, Filter,
    ::testing::Values(FilterCase{"blur_preset",
                                 {"--preset", "1"},
                                 [](FilterSettings& s, BrushSettings&) { apply_filter_preset(s, 0); },
                                 1},
                      FilterCase{"emboss_preset_grey_weak",
                                 {"--preset", "5", "--grey", "--strength", "90"},
                                 [](FilterSettings& s, BrushSettings& b) {
                                     // --strength on the command line pairs with the brush's
                                     // texture_strength, not with a filter setting.
                                     apply_filter_preset(s, 4);
                                     s.grey = true;
                                     b.texture_strength = 90;
                                 },
                                 1},
                      FilterCase{"own_weights_folded_inverted",
                                 {"--weights", "1 -2 1 0 3 0 -1 2 -1", "--divisor", "2", "--base",
                                  "10 200 128 60", "--fold", "--invert", "--own-base"},
                                 [](FilterSettings& s, BrushSettings&) {
                                     // --weights takes all nine numbers as one argument; eight
                                     // numbers are refused in WrongCommandLinesGiveStatusOne.
                                     s.weights = {1, -2, 1, 0, 3, 0, -1, 2, -1};
                                     s.divisor = 2;
                                     s.base = {10, 200, 128, 60};
                                     // --fold, --invert and --own-base each pair with one flag set
                                     // here.
                                     s.fold = s.invert = s.own_base = true;
                                 },
                                 1},
                      FilterCase{"alpha_plane_from_alpha_reference",
                                 {"--preset", "3", "--alpha-ref", "--alpha-plane"},
                                 [](FilterSettings& s, BrushSettings&) {
                                     // --alpha-plane has no counterpart in the settings; it pairs
                                     // with display_channel 2, while the other cases use 1.
                                     apply_filter_preset(s, 2);
                                     s.alpha_ref = true;
                                 },
                                 2}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- failures ----

struct BadInput {
    // `make` writes the case's fixture files into the work folder before the run.
    const char* name;
    std::function<void(const fs::path& folder)> make;
    std::vector<std::string> arguments;  // "@" stands for the work folder
};

void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.name;
}

class Refused : public BatchTool, public ::testing::WithParamInterface<BadInput> {};

// Every bad input must be refused with status 2 and a message that starts with the tool's name,
// and the work folder must hold the same names afterwards.
TEST_P(Refused, WithStatusTwoAndWritesNothing) {
    const BadInput& c = GetParam();
    c.make(work_);
    const std::set<std::string> before = files();
    std::vector<std::string> arguments;
    for (const std::string& a : c.arguments)
        arguments.push_back(a.starts_with("@/") ? at(a.substr(2)).string() : a);
    const ToolRun r = run(arguments);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("tav0-batch: "), std::string::npos) << r.err;
    EXPECT_EQ(files(), before);
}

// Fixture maker for cases that need no files at all.
void nothing(const fs::path&) {}

INSTANTIATE_TEST_SUITE_P(
    Inputs, Refused,
    ::testing::Values(
        BadInput{"absent_picture", nothing, {"convert", "@/absent.png", "@/out.png"}},
        BadInput{"not_a_picture",
                 [](const fs::path& f) { write_all(f / "junk.png", "not a picture at all"); },
                 {"convert", "@/junk.png", "@/out.RGB"}},
        BadInput{"picture_too_wide",
                 [](const fs::path& f) { write_png(f / "wide.png", RgbaBuffer(CDIB::max_side + 1, 1)); },
                 {"filter", "@/wide.png", "@/out.png", "--preset", "1"}},
        BadInput{"unusable_ipr",
                 [](const fs::path& f) {
                     // 12 bytes fit a 2 x 2 RGB picture exactly, so the colour file matches the
                     // given --size and only the IPR beside it is out of the ordinary.
                     write_all(f / "bad.RGB", std::string(12, 'x'));
                     write_all(f / "bad.IPR", " 20000 1 0 0     ");
                 },
                 {"convert", "@/bad.RGB", "@/out.png", "--size", "2x2"}},
        BadInput{"absent_list", nothing, {"composite", "@/absent.LLT", "-o", "@/out.png"}},
        BadInput{"list_of_absent_pictures",
                 [](const fs::path& f) {
                     // The engine's list writer names gone.png, but that file is never written, so
                     // only the pictures the list names are absent.
                     LayerTable table;
                     create_layer_from_window(table, RgbaBuffer(2, 2), {nullptr, 0, "gone.png", 0, 0});
                     write_all(f / "gone.LLT", layer_list_bytes(table, BrushListRows{}).bytes);
                 },
                 {"composite", "@/gone.LLT", "-o", "@/out.png"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- copy ----

struct CopyCase {
    // `flags` go to the tool, and the remaining fields are the same geometry given to
    // DrafterCopy::duplicate for the expected picture.
    const char* name;
    std::vector<std::string> flags;
    Point from0, from1;
    Rect to;
    int orientation;
    bool mirror_x, mirror_y;
};

void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << c.name;
}

class Copy : public BatchTool, public ::testing::WithParamInterface<CopyCase> {};

// The tool's picture against the drafter's copy run on the same pixels.
TEST_P(Copy, EqualsTheDrafterCopyOfTheSamePixels) {
    // The expected picture starts as the untouched input, and the copy is written into it only
    // inside `c.to`, so everything outside the target must match the input.
    const CopyCase& c = GetParam();
    const RgbaBuffer pixels = noise(40, 30, 9);
    write_png(at("in.png"), pixels);
    RgbaBuffer expected = pixels;
    const DrafterCopy copy =
        DrafterCopy::duplicate({pixels.bytes.data(), pixels.width, pixels.height, 0, 0}, c.from0, c.from1,
                               c.to, c.orientation, c.mirror_x ? -1 : 1, c.mirror_y ? -1 : 1, {});
    write_copy_pixels(copy, expected, c.to);

    std::vector<std::string> arguments{"copy", at("in.png").string(), at("out.png").string()};
    arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
    const ToolRun r = run(arguments);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(difference(read_picture(at("out.png")), expected), "");
}

INSTANTIATE_TEST_SUITE_P(
    Drafter, Copy,
    ::testing::Values(CopyCase{"same_size",
                               {"--from", "2,3,12,9", "--to", "20,20,30,26"},
                               {2, 3},
                               {12, 9},
                               Rect{20, 20, 30, 26},
                               0,
                               false,
                               false},
                      CopyCase{"enlarged_mirrored",
                               {"--from", "0,0,8,6", "--to", "10,5,35,28", "--mirror", "1,1"},
                               {0, 0},
                               {8, 6},
                               Rect{10, 5, 35, 28},
                               0,
                               true,
                               true},
                      CopyCase{"turned_overlapping",
                               {"--from", "5,5,20,15", "--to", "10,8,20,23", "--orientation", "2"},
                               {5, 5},
                               {20, 15},
                               Rect{10, 8, 20, 23},
                               2,
                               false,
                               false},
                      CopyCase{"reaching_off_the_picture",
                               {"--from", "30,20,50,40", "--to", "30,0,10,20"},
                               {30, 20},
                               {50, 40},
                               Rect{10, 0, 30, 20},
                               0,
                               false,
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

// At scale 1 the copy moves pixels unchanged: the mirrored row is the source row read backwards.
TEST_F(BatchTool, SameSizeMirroredCopyReadsTheSourceBackwards) {
    // The source is 6 x 4 pixels and so is the target, so the scale is 1. With --mirror 1,0 target
    // column u reads source column 5 - u: u = 0 takes x = 5, and u = 5 takes x = 0.
    const RgbaBuffer pixels = noise(16, 8, 3);
    write_png(at("in.png"), pixels);
    const ToolRun r = run({"copy", at("in.png").string(), at("out.png").string(), "--from", "0,0,6,4", "--to",
                           "8,2,14,6", "--mirror", "1,0"});
    ASSERT_EQ(r.status, 0) << r.err;
    const RgbaBuffer out = read_picture(at("out.png"));
    for (int v = 0; v < 4; ++v)
        for (int u = 0; u < 6; ++u)
            for (int ch = 0; ch < 4; ++ch)
                EXPECT_EQ(out.at(8 + u, 2 + v)[ch], pixels.at(5 - u, v)[ch]) << u << "," << v;
    // Column 7 lies just left of the target, which starts at x = 8.
    EXPECT_EQ(out.at(7, 2)[0], pixels.at(7, 2)[0]);  // outside the range: unchanged
}

// The parent folder "missing" does not exist, so the output cannot be written. Both the
// single-file PNG form and the multi-file RGB form must give status 3 and the "not written"
// message.
TEST_F(BatchTool, AnOutputThatCannotBeWrittenGivesStatusThree) {
    write_png(at("in.png"), noise(3, 3, 7));
    for (const char* name : {"out.png", "out.RGB"}) {
        const ToolRun r = run({"convert", at("in.png").string(), (work_ / "missing" / name).string()});
        EXPECT_EQ(r.status, 3) << name;
        EXPECT_NE(r.err.find("not written"), std::string::npos) << r.err;
    }
    // Only in.png remains, so no partial output, companion file or "missing" folder was created.
    EXPECT_EQ(files(), std::set<std::string>{"in.png"});
}

// ---- tone ----

// The tool's picture against the tone mapping of the engine on the same pixels.
TEST_F(BatchTool, ToneEqualsTheEngineMapping) {
    // `set` and `completion` are copied into the engine's switches, and `params` is given to the
    // conversion call.
    struct Case {
        std::vector<std::string> flags;
        int set;
        ToneParams params;
        bool completion;
    };
    // The --mode names pair with the first ToneParams field: colour with 1, colour2 with 2, keep
    // with 3, and no --mode with the default. --invert pairs with the last of the five fields.
    const Case cases[] = {
        {{"--set", "1"}, 1, {}, false},
        {{"--set", "3", "--complete"}, 3, {}, true},
        {{"--set", "10", "--mode", "colour", "--invert"}, 10, {1, false, false, false, true}, false},
        {{"--set", "6", "--mode", "colour2", "--complete"}, 6, {2}, true},
        {{"--set", "2", "--mode", "keep"}, 2, {3}, false},
    };
    const RgbaBuffer pixels = noise(21, 13, 4);
    write_png(at("in.png"), pixels);
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"tone", at("in.png").string(), at("out.png").string()};
        arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
        const ToolRun r = run(arguments);
        ASSERT_EQ(r.status, 0) << r.err;
        // A fresh engine for each case, so switches from the previous case cannot carry over;
        // tone_rebuild must follow the switch changes to build the table used below.
        ToneEngine tones;
        tones.switches.set = c.set;
        tones.switches.completion = c.completion;
        tone_rebuild(tones);
        RgbaBuffer expected = pixels;
        tone_convert_picture({&tones.table8, &tones, c.params, false}, expected.bytes, expected.width,
                             expected.height);
        // flags[1] is the set number, which names the failing case.
        EXPECT_EQ(difference(read_picture(at("out.png")), expected), "") << c.flags[1];
    }
}

// ---- fill ----

// A maze of two colours with a little noise: the tool's fill against the engine's on the same pixels.
TEST_F(BatchTool, FillEqualsTheEngineFill) {
    // A 9 x 7 grid. Walls are dark and opaque; open cells are near-white with red varying as 200 +
    // (x + y) % 3 and alpha as 100 + 10y. For example, (1, 1) has red 202 and alpha 110.
    RgbaBuffer pixels(9, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
            // Column 4 is a wall except at row 3, which leaves a gap; row 5 is a wall left of
            // column 4, which closes off the bottom-left corner.
            const bool wall = (x == 4 && y != 3) || (y == 5 && x < 4);
            std::uint8_t* p = pixels.at(x, y);
            p[0] = static_cast<std::uint8_t>(wall ? 20 : 200 + (x + y) % 3);
            p[1] = p[2] = wall ? 20 : 200;
            p[3] = static_cast<std::uint8_t>(wall ? 255 : 100 + 10 * y);
        }
    write_png(at("in.png"), pixels);
    struct Case {
        std::vector<std::string> flags;
        FillMode mode;
        FillThresholds thresholds;
        bool alpha;
        Point at;
    };
    // Open cells differ in red by at most 2 and in alpha by 10 per row, which the thresholds are
    // set against. The last case's point (9, 0) lies outside the 9 columns.
    const Case cases[] = {
        {{"--at", "1,1", "--mode", "connected"}, FillMode::connected, {}, false, {1, 1}},
        {{"--at", "1,1", "--mode", "connected", "--threshold", "2,0,0,0"},
         FillMode::connected,
         {2, 0, 0, 0},
         false,
         {1, 1}},
        {{"--at", "0,6", "--mode", "same", "--threshold", "3,0,0,0"},
         FillMode::same_colour,
         {3, 0, 0, 0},
         false,
         {0, 6}},
        {{"--at", "2,2", "--mode", "connected", "--alpha", "--threshold", "0,0,0,10"},
         FillMode::connected,
         {0, 0, 0, 10},
         true,
         {2, 2}},
        {{"--at", "8,6", "--mode", "whole"}, FillMode::whole, {}, false, {8, 6}},
        {{"--at", "9,0", "--mode", "whole"}, FillMode::whole, {}, false, {9, 0}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"fill", at("in.png").string(), at("out.png").string(), "--colour",
                                           "255,0,0,7"};
        arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
        const ToolRun r = run(arguments);
        ASSERT_EQ(r.status, 0) << r.err;
        RgbaBuffer expected = pixels;
        FillRule rule;
        rule.channel = c.alpha ? FillChannel::alpha : FillChannel::rgb;
        rule.colour = {255, 0, 0, 7};
        rule.thresholds = c.thresholds;
        // For the point outside the picture, no engine fill runs, so the expected picture is the
        // unchanged input, yet the tool must still finish with status 0.
        if (expected.contains(c.at.x, c.at.y)) {
            if (c.mode == FillMode::connected) connected_fill(expected, c.at, rule);
            if (c.mode == FillMode::same_colour) fill_same_colour(expected, expected, {}, c.at, rule);
            if (c.mode == FillMode::whole) fill_whole(expected, rule);
        }
        // flags[1] and flags[3] are the point and the mode, which name the failing case.
        EXPECT_EQ(difference(read_picture(at("out.png")), expected), "") << c.flags[1] << " " << c.flags[3];
    }
}

// Each malformed line must give status 1, mention --help on stderr, print nothing on stdout and
// write no file. The lines cover no command, an unknown command, missing or extra operands, an
// unknown extension, sizes of 0 and 10001, unknown flags and flags that belong to another command.
TEST_F(BatchTool, WrongCommandLinesGiveStatusOne) {
    write_png(at("in.png"), noise(3, 3, 5));
    const std::string in = at("in.png").string(), out = at("out.png").string();
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"paint", in, out},
        {"convert", in},
        {"convert", in, out, "extra"},
        {"convert", in, at("out.txt").string()},
        {"convert", in, out, "--size", "0x5"},
        {"convert", in, out, "--size", "10001x5"},
        {"convert", in, out, "--bogus"},
        {"convert", in, out, "--alpha"},
        {"composite", in},
        {"composite", in, "-o", at("out.RGB").string()},
        {"filter", in, out},
        {"filter", in, out, "--preset", "9"},
        {"filter", in, out, "--preset", "1", "--weights", "1 1 1 1 1 1 1 1 1"},
        {"filter", in, out, "--weights", "1 2 3 4 5 6 7 8"},
        {"filter", in, out, "--preset", "1", "--base", "1 2 3 256"},
        {"filter", in, out, "--preset", "1", "--strength"},
        {"copy", in, out, "--from", "0,0,2,2"},
        {"copy", in, out, "--from", "0,0,2,2", "--to", "0,0,2"},
        {"copy", in, out, "--from", "0,0,2,2", "--to", "0,0,2,2", "--orientation", "9"},
        {"copy", in, out, "--from", "0,0,2,2", "--to", "0,0,2,2", "--mirror", "2,0"},
        {"filter", in, out, "--preset", "1", "--from", "0,0,2,2"},
        {"tone", in, out, "--set", "11"},
        {"tone", in, out, "--set", "0"},
        {"tone", in, out, "--mode", "sepia"},
        {"tone", in, out, "--preset", "1"},
        {"fill", in, out, "--mode", "connected"},
        {"fill", in, out, "--at", "1,1"},
        {"fill", in, out, "--at", "1,1", "--mode", "flood"},
        {"fill", in, out, "--at", "1", "--mode", "whole"},
        {"fill", in, out, "--at", "1,1", "--mode", "same", "--threshold", "1,2,3"},
        {"fill", in, out, "--at", "1,1", "--mode", "same", "--threshold", "1,2,3,256"},
    };
    const std::set<std::string> before = files();
    for (const auto& arguments : cases) {
        const ToolRun r = run(arguments);
        std::string line;
        // Joins the arguments so a failure shows the whole line.
        for (const std::string& a : arguments) line += a + " ";
        EXPECT_EQ(r.status, 1) << line;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << line << r.err;
        EXPECT_TRUE(r.out.empty()) << line;
    }
    EXPECT_EQ(files(), before);
}

// Help for a command and the version both go to stdout with status 0.
TEST_F(BatchTool, HelpAndVersionGoToStdout) {
    const ToolRun help = run({"convert", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: tav0-batch")) << help.out;
    EXPECT_NE(help.out.find("--size WxH"), std::string::npos);
    const ToolRun version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("tav0-batch ")) << version.out;
}

// A program that asked for a window system would stop here: none is reachable, and the one
// named does not exist.
TEST_F(BatchTool, RunsWithoutAnyWindowSystem) {
    // QT_QPA_PLATFORM is set to a platform that does not exist, after DISPLAY and WAYLAND_DISPLAY
    // were removed, and the conversion to JPEG must still succeed.
    write_png(at("in.png"), noise(6, 5, 6));
    const ToolRun r = run({"convert", at("in.png").string(), at("out.jpg").string()},
                          {{"QT_QPA_PLATFORM", "no-such-platform"}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(at("out.jpg")));
}

// ---- box ----

struct BoxCase {
    // `panel` sets on the state the same choices that `flags` give the tool.
    const char* name;
    std::vector<std::string> flags;
    std::function<void(DraftState&)> panel;  // the same choices made in the drafter and brush panels
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class Box : public BatchTool, public ::testing::WithParamInterface<BoxCase> {};

// The tool's result against the drafter's own run on a window opened from the same file.
TEST_P(Box, EqualsTheDrafterRunOnTheSameWindow) {
    const BoxCase& c = GetParam();
    const RgbaBuffer pixels = noise(40, 33, 9);
    write_png(at("in.png"), pixels);

    // The same window setup as the filter test, but on a DraftState, whose drafter and brush
    // settings the operation reads.
    DraftState state;
    state.image_load_buffer = pixels;
    CBitmapDoc document;
    CBitmapView view;
    view.document = &document;
    ASSERT_EQ(set_up_image_window(state, {WindowSource::file, pixels.width, pixels.height}, view),
              WindowResult::created);
    CLayer2* layer = window_layer(state.layer_table, view);
    ASSERT_NE(layer, nullptr);
    DrafterState& d = state.drafter;
    // Both the last range and the drawn corners are set to the box that --range gives the tool.
    d.last_range_start = d.drawn_start = {3, 4};
    d.last_range_end = d.drawn_end = {37, 30};
    c.panel(state);
    StrokeState stroke;
    PenTablet tablet;
    // A fresh stroke and tablet state, so no earlier input affects the run.
    run_draft_operation(state, view, layer, stroke, tablet);
    // The operation must change the pixels, otherwise equal output would prove nothing.
    ASSERT_NE(layer->pixels.bytes, pixels.bytes);

    std::vector<std::string> arguments{"box", at("in.png").string(), at("out.png").string(), "--range",
                                       "3,4,37,30"};
    arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
    const ToolRun r = run(arguments);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(difference(read_picture(at("out.png")), layer->pixels), "");
}

INSTANTIATE_TEST_SUITE_P(
    Drafter, Box,
    ::testing::Values(
        BoxCase{"boxfill_circle",
                {"--op", "boxfill", "--colour", "200,100,50", "--flare", "circle"},
                [](DraftState& s) {
                    // No operation is set here, so this case relies on DraftState's starting
                    // operation for boxfill.
                    s.brush.red = 200, s.brush.green = 100, s.brush.blue = 50;
                    s.drafter.circle_flare = true;
                }},
        BoxCase{"grabox_square",
                {"--op", "grabox", "--colour", "9,80,250", "--density", "200", "--flare", "square"},
                [](DraftState& s) {
                    // grabox takes its colour from the four palette corner colours, all set to one
                    // value, not from the brush's red, green and blue.
                    s.palette.corner_colour = {0xfa5009, 0xfa5009, 0xfa5009, 0xfa5009};
                    s.brush.density = 200;
                    s.drafter.operation = DraftOperation::grabox;
                    s.drafter.square_flare = true;
                }},
        BoxCase{"fog_alpha_flare",
                {"--op", "fog", "--radius", "5", "--flare", "alpha"},
                [](DraftState& s) {
                    // --radius pairs with the brush size and --density with the brush density.
                    s.brush.size = 5;
                    s.drafter.operation = DraftOperation::fog;
                    s.drafter.alpha_flare = true;
                }},
        BoxCase{"bump",
                {"--op", "bump", "--radius", "40", "--density", "255"},
                [](DraftState& s) {
                    s.brush.size = 40;
                    s.brush.density = 255;
                    s.drafter.operation = DraftOperation::bump;
                }},
        BoxCase{"filter_circle", {"--op", "filter", "--preset", "1", "--flare", "circle"}, [](DraftState& s) {
                    // --preset 1 pairs with index 0, as in the filter cases.
                    apply_filter_preset(s.filter, 0);
                    s.drafter.operation = DraftOperation::filter;
                    s.drafter.circle_flare = true;
                }}));

// in.png is never written in this test, so status 1 must come from checking the command line
// before any input is read. The lines lack --range or --op, give three range numbers or two colour
// numbers, name an unknown op or flare, or leave the filter op without a preset.
TEST_F(BatchTool, BoxRefusesIncompleteCommandLines) {
    const std::string in = at("in.png").string(), out = at("out.png").string();
    const std::vector<std::vector<std::string>> lines = {
        {"box", in, out, "--op", "fog"},
        {"box", in, out, "--range", "1,2,3,4"},
        {"box", in, out, "--range", "1,2,3", "--op", "fog"},
        {"box", in, out, "--range", "1,2,3,4", "--op", "line"},
        {"box", in, out, "--range", "1,2,3,4", "--op", "filter"},
        {"box", in, out, "--range", "1,2,3,4", "--op", "fog", "--flare", "oval"},
        {"box", in, out, "--range", "1,2,3,4", "--op", "boxfill", "--colour", "1,2"},
    };
    // line[3] is the first flag, which names the failing line.
    for (const auto& line : lines) EXPECT_EQ(run(line).status, 1) << line[3];
}

// ---- glim ----

struct GlimCase {
    // `flags` go to the tool, and `dialog` makes the same choices on the tool state and table.
    const char* name;
    std::vector<std::string> flags;
    // The same choices made in the dialog; `table_file` is the fixture's table file.
    std::function<void(GlimTool&, GlimTable&, const std::string& table_file)> dialog;
};

void PrintTo(const GlimCase& c, std::ostream* os) {
    *os << c.name;
}

class Glim : public BatchTool, public ::testing::WithParamInterface<GlimCase> {};

// The tool's result against the engine's "実行" on the same pixels.
TEST_P(Glim, EqualsTheToolRunOnTheSamePixels) {
    const GlimCase& c = GetParam();
    const RgbaBuffer pixels = noise(45, 31, 4);
    write_png(at("in.png"), pixels);
    // Each entry's four bytes are derived from its index, so the entries differ and a table read
    // with the wrong layout would change the result.
    GlimTable written;
    for (int i = 0; i < GlimTable::entries; ++i)
        written.first[i] = {static_cast<std::uint8_t>(i * 3), static_cast<std::uint8_t>(255 - i % 256),
                            static_cast<std::uint8_t>(i / 5), static_cast<std::uint8_t>(i % 200 + 40)};
    ASSERT_TRUE(write_glim_table(at("table.raw").string(), written));

    GlimTool tool;
    // `before` and `result` both start as the input. The centre (22, 15) is the integer half of 45
    // x 31, and the cases without --centre expect the tool to use that same point.
    tool.before = tool.result = pixels;
    tool.fill = {255, 255, 255, 255};
    tool.centre = {22, 15};
    GlimTable table;
    // The default ramps, which the first case replaces by reading the written table file.
    fill_glim_ramps(table);
    c.dialog(tool, table, at("table.raw").string());
    glim_execute(tool, table, nullptr);
    // The run must change the pixels, otherwise equal output would prove nothing.
    ASSERT_NE(tool.result.bytes, pixels.bytes);

    std::vector<std::string> arguments{"glim", at("in.png").string(), at("out.png").string()};
    for (const std::string& flag : c.flags)
        arguments.push_back(flag == "table.raw" ? at(flag).string() : flag);
    const ToolRun r = run(arguments);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(difference(read_picture(at("out.png")), tool.result), "");
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, Glim,
    ::testing::Values(GlimCase{"focus_and_circle_from_a_table",
                               {"--kind", "3", "--mode", "3", "--params", "1,0.3,0.7,1", "--range",
                                "2,3,40,27", "--table", "table.raw"},
                               [](GlimTool& t, GlimTable& table, const std::string& table_file) {
                                   // --kind, --mode and --params pair with the three parts of
                                   // `choices`, and --range pairs with `range` together with
                                   // `range_reference`.
                                   t.choices = {3, 3, {1, 0.3, 0.7, 1}};
                                   t.range = GlimRange{2, 3, 40, 27};
                                   t.range_reference = true;
                                   t.size = 60;
                                   // Reads the same file the tool will read, so both runs use
                                   // identical table contents.
                                   ASSERT_TRUE(read_glim_table(table_file, table, true));
                               }},
                      GlimCase{"rotating_blur_about_the_centre",
                               {"--kind", "7", "--mode", "0", "--params", "4,90,4,0", "--centre", "10,8"},
                               [](GlimTool& t, GlimTable&, const std::string&) {
                                   t.choices = {7, 0, {4, 90, 4, 0}};
                                   t.centre = {10, 8};
                               }},
                      GlimCase{"across_wave_with_an_offset",
                               {"--kind", "10", "--mode", "3", "--params", "12,6,10,-3"},
                               [](GlimTool& t, GlimTable&, const std::string&) {
                                   t.choices = {10, 3, {12, 6, 10, -3}};
                               }}));

// Kinds 7 to 11 must accept NaN, infinities and huge values without failing. Malformed glim lines
// give status 1, and an absent table file gives status 2 with no output written.
TEST_F(BatchTool, GlimTakesAbsurdNumbersAndRefusesBadLines) {
    write_png(at("in.png"), noise(12, 9, 2));
    const std::string in = at("in.png").string(), out = at("out.png").string();
    for (const char* params : {"nan,inf,-inf,1e300", "0,0,0,0", "-1e9,1e9,-1e9,1e9"})
        for (const char* kind : {"7", "8", "9", "10", "11"})
            EXPECT_EQ(run({"glim", in, out, "--kind", kind, "--mode", "4", "--params", params}).status, 0)
                << kind << " " << params;
    const std::vector<std::vector<std::string>> lines = {
        {"glim", in, out, "--mode", "0", "--params", "1,2,3,4"},
        {"glim", in, out, "--kind", "12", "--mode", "0", "--params", "1,2,3,4"},
        {"glim", in, out, "--kind", "1", "--mode", "9", "--params", "1,2,3,4"},
        {"glim", in, out, "--kind", "1", "--mode", "0", "--params", "1,2,3"},
        {"glim", in, out, "--kind", "1", "--mode", "0", "--params", "1,2,x,4"},
        {"glim", in, out, "--kind", "1", "--mode", "0", "--params", "1,2,3,4", "--centre", "5"},
    };
    for (const auto& line : lines) EXPECT_EQ(run(line).status, 1) << line[3] << " " << line[4];
    // Removes the output left by the successful runs above, so the final check proves that the
    // refused run wrote nothing.
    fs::remove(at("out.png"));
    EXPECT_EQ(run({"glim", in, out, "--kind", "1", "--mode", "0", "--params", "1,2,3,4", "--table",
                   at("none.raw").string()})
                  .status,
              2);
    EXPECT_FALSE(fs::exists(at("out.png")));
}

}  // namespace

// ---- image effects ----

// Each effect command against the engine routine run on the same pixels.
TEST_F(BatchTool, EffectsEqualTheEngineOnTheSamePixels) {
    const RgbaBuffer pixels = noise(23, 9, 4);
    write_png(at("in.png"), pixels);
    // Builds the expected change for a curve preset: the fill is applied to each channel of a
    // fresh dialog state in turn, then the resulting curves are applied to the given plane.
    const auto curve = [](auto fill, CurvePlane plane) {
        return [=](RgbaBuffer& p) {
            CurveDialogState d;
            for (int c = 0; c < curve_channel_count; ++c) {
                curve_select_channel(d, c);
                fill(d);
            }
            // `plane` chooses whether the colour channels or the alpha channel are changed.
            curve_apply(p, d.curves, plane);
        };
    };
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::function<void(RgbaBuffer&)> expected;
    };
    const Case cases[] = {
        {"contrast1",
         {"curve", "--preset", "contrast1"},
         curve([](CurveDialogState& d) { curve_preset(d, CurvePreset::contrast1); }, CurvePlane::rgb)},
        {"invert alpha",
         {"curve", "--preset", "invert", "--alpha"},
         curve([](CurveDialogState& d) { curve_preset(d, CurvePreset::invert); }, CurvePlane::alpha)},
        {"points",
         {"curve", "--points", "G:0,255 255,0", "GRAY:0,0 100,200 255,255"},
         [](RgbaBuffer& p) {
             CurveSet set;
             const CurvePoint g[] = {{0, 255}, {255, 0}};
             curve_spline(g, set.maps[curve_green]);
             curve_apply(p, set, CurvePlane::rgb);
         }},
        {"prism",
         {"prism", "--red", "1,0", "--blue", "-3,2"},
         [](RgbaBuffer& p) {
             // Red is offset by (1, 0), green by nothing and blue by (-3, 2).
             prism_apply(p, {PrismOffset{1, 0}, PrismOffset{}, PrismOffset{-3, 2}});
         }},
        {"binarise", {"binarise", "--threshold", "100"}, [](RgbaBuffer& p) { binarise(p, 100, true); }},
    };
    for (const Case& c : cases) {
        // The command name comes first, then the input and output, then the rest of the case's
        // arguments.
        std::vector<std::string> arguments{c.arguments[0], at("in.png").string(), at("out.png").string()};
        arguments.insert(arguments.end(), c.arguments.begin() + 1, c.arguments.end());
        const ToolRun r = run(arguments);
        ASSERT_EQ(r.status, 0) << c.name << r.err;
        RgbaBuffer expected = pixels;
        c.expected(expected);
        EXPECT_EQ(difference(read_picture(at("out.png")), expected), "") << c.name;
    }
}

// Each line must give status 1. The lines cover a missing or unknown preset, a preset combined
// with points, an unknown channel, incomplete points, a one-number offset, a flag prism does not
// take, and a missing or out-of-range threshold.
TEST_F(BatchTool, EffectsRefuseIncompleteCommandLines) {
    write_png(at("in.png"), noise(3, 3, 5));
    const std::string in = at("in.png").string(), out = at("out.png").string();
    const std::vector<std::vector<std::string>> cases = {
        {"curve", in, out},
        {"curve", in, out, "--preset", "3"},
        {"curve", in, out, "--preset", "invert", "--points", "R:0,0 255,255"},
        {"curve", in, out, "--points", "A:0,0"},
        {"curve", in, out, "--points", "R:0,0 1"},
        {"curve", in, out, "--points", "R:"},
        {"prism", in, out, "--red", "1"},
        {"prism", in, out, "--alpha"},
        {"binarise", in, out},
        {"binarise", in, out, "--threshold", "256"},
    };
    for (const auto& arguments : cases) {
        const ToolRun r = run(arguments);
        std::string line;
        for (const std::string& a : arguments) line += a + " ";
        EXPECT_EQ(r.status, 1) << line << r.err;
    }
    // The input is the only file, so no refused effect wrote anything.
    EXPECT_EQ(files(), std::set<std::string>{"in.png"});
}

namespace {

// ---- geometry ----

struct GeometryCase {
    const char* name;
    std::vector<std::string> flags;
    // A plain function pointer: the captureless lambdas in the cases convert to it.
    RgbaBuffer (*expected)(const RgbaBuffer&);
};

void PrintTo(const GeometryCase& c, std::ostream* os) {
    *os << c.name;
}

class Geometry : public BatchTool, public ::testing::WithParamInterface<GeometryCase> {};

// Takes the pixels by value, so the in-place operation changes a copy that is then returned.
RgbaBuffer changed(RgbaBuffer pixels, void (*change)(RgbaBuffer&)) {
    change(pixels);
    return pixels;
}

// Resizes the whole picture as one part that spans its full width and height from (0, 0).
RgbaBuffer resized_whole(const RgbaBuffer& pixels, const ResizeChoice& choice) {
    return resized_part({pixels.bytes.data(), pixels.width, pixels.height, 0, 0},
                        {0, 0, pixels.width, pixels.height}, choice);
}

// The tool's picture against the engine's operation on the same odd-sized pixels.
TEST_P(Geometry, EqualsTheEngineOnTheSamePixels) {
    const GeometryCase& c = GetParam();
    const RgbaBuffer pixels = noise(13, 9, 21);
    write_png(at("in.png"), pixels);
    std::vector<std::string> arguments = c.flags;
    // The input and output paths are inserted right after the command name, ahead of the case's
    // flags.
    arguments.insert(arguments.begin() + 1, {at("in.png").string(), at("out.png").string()});
    const ToolRun r = run(arguments);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(difference(read_picture(at("out.png")), c.expected(pixels)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Operations, Geometry,
    ::testing::Values(
        GeometryCase{"flip_horizontal",
                     {"flip", "--horizontal"},
                     [](const RgbaBuffer& p) { return changed(p, mirror_left_right); }},
        GeometryCase{"flip_vertical",
                     {"flip", "--vertical"},
                     [](const RgbaBuffer& p) { return changed(p, mirror_up_down); }},
        GeometryCase{"turn_right",
                     {"turn", "--right"},
                     [](const RgbaBuffer& p) { return turned_quarter(p, QuarterTurn::right); }},
        GeometryCase{"turn_left",
                     {"turn", "--left"},
                     [](const RgbaBuffer& p) { return turned_quarter(p, QuarterTurn::left); }},
        GeometryCase{
            "turn_half", {"turn", "--half"}, [](const RgbaBuffer& p) { return changed(p, turn_half); }},
        GeometryCase{"scroll_wrapped",
                     {"scroll", "--by", "-20,4"},
                     [](const RgbaBuffer& p) { return wrap_shift_reference(p, -20, 4); }},
        GeometryCase{"scroll_stretched",
                     {"scroll", "--by", "3,1", "--stretch", "5,-2"},
                     [](const RgbaBuffer& p) {
                         // The stretched scroll works on a copy, with the --by and --stretch
                         // numbers in the same order.
                         RgbaBuffer out = p;
                         apply_scroll(out, {3, 1, 5, -2});
                         return out;
                     }},
        GeometryCase{"resize_larger",
                     {"resize", "--size", "30,20"},
                     [](const RgbaBuffer& p) {
                         // Only the new width and height are given; the remaining choices keep
                         // their defaults.
                         return resized_whole(p, {30, 20});
                     }},
        GeometryCase{"resize_mirror_turned_mosaic",
                     {"resize", "--size", "20,27", "--orientation", "6", "--mosaic"},
                     [](const RgbaBuffer& p) {
                         // --orientation 6 pairs with mirror_turn_right, and --mosaic with the
                         // choices that follow it.
                         return resized_whole(p, {20, 27, ResizeOrientation::mirror_turn_right, true, true});
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// select.png is laid repeatedly over active.png starting from the top-left corner of each, and the
// output keeps the active picture's size.
TEST_F(BatchTool, RepeatTilesTheFirstPictureOverTheSecond) {
    const RgbaBuffer select = noise(5, 4, 31), active = noise(12, 9, 32);
    write_png(at("select.png"), select);
    write_png(at("active.png"), active);
    const ToolRun r =
        run({"repeat", at("select.png").string(), at("active.png").string(), at("out.png").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    RgbaBuffer expected = active;
    repeat_copy(select, {0, 0}, expected, {0, 0});
    EXPECT_EQ(difference(read_picture(at("out.png")), expected), "");
}

// Each line must give status 1 and write nothing. The lines cover a missing or doubled direction,
// sizes of 0 or 10001, a size written as 5x5 where commas are needed, orientations 0 and 9, a
// one-number shift, a stretch of 10001, and the wrong number of pictures for repeat.
TEST_F(BatchTool, GeometryRefusesIncompleteCommandLines) {
    write_png(at("in.png"), noise(3, 3, 5));
    const std::string in = at("in.png").string(), out = at("out.png").string();
    const std::vector<std::vector<std::string>> cases = {
        {"flip", in, out},
        {"flip", in, out, "--horizontal", "--vertical"},
        {"turn", in, out},
        {"turn", in, out, "--right", "--left"},
        {"turn", in, out, "--horizontal"},
        {"resize", in, out},
        {"resize", in, out, "--size", "0,5"},
        {"resize", in, out, "--size", "5,10001"},
        {"resize", in, out, "--size", "5x5"},
        {"resize", in, out, "--size", "5,5", "--orientation", "0"},
        {"resize", in, out, "--size", "5,5", "--orientation", "9"},
        {"scroll", in, out},
        {"scroll", in, out, "--by", "1"},
        {"scroll", in, out, "--by", "1,1", "--stretch", "10001,0"},
        {"repeat", in, out},
        {"repeat", in, in, in, out},
    };
    const std::set<std::string> before = files();
    for (const auto& arguments : cases) {
        const ToolRun r = run(arguments);
        std::string line;
        for (const std::string& a : arguments) line += a + " ";
        EXPECT_EQ(r.status, 1) << line << r.err;
    }
    EXPECT_EQ(files(), before);
}

}  // namespace

// ---- print ----

namespace {

// Every byte, alpha included, gets the same value, so the picture is a uniform half-transparent
// grey.
RgbaBuffer flat(int width, int height, std::uint8_t grey) {
    RgbaBuffer buffer(width, height);
    std::fill(buffer.bytes.begin(), buffer.bytes.end(), grey);
    return buffer;
}

// Drops alpha and keeps three bytes per pixel, in the same row order as the PDF's image samples.
std::string rgb_bytes(const RgbaBuffer& pixels) {
    std::string bytes;
    for (std::size_t i = 0; i < pixels.bytes.size(); i += 4)
        bytes.append(reinterpret_cast<const char*>(&pixels.bytes[i]), 3);
    return bytes;
}

}  // namespace

// The page's size follows the paper and orientation; the picture sits at the page's top left corner
// and measures trunc(pixels x 100 / dpi) hundredths of an inch (72 points to the inch).
TEST_F(BatchTool, PrintPlacesThePictureAtItsResolutionOnThePaper) {
    // The page and picture sizes are in points.
    struct Case {
        int width, height, dpi;
        std::vector<std::string> paper;
        double page_width, page_height, picture_width, picture_height;
    };
    // 3000 pixels at 300 dpi gives trunc(3000 x 100 / 300) = 1000 hundredths, or 720 points; 2000
    // pixels gives trunc(666.67) = 666, or 479.52 points. At 10000 dpi, 201 pixels gives 2
    // hundredths, or 1.44 points, and 99 pixels gives 0.
    const Case cases[] = {
        {3000, 2000, 300, {"--paper", "a4"}, 595, 842, 720, 479.52},  // 10 x 6.66 inches
        {3000, 2000, 600, {"--paper", "a4", "--landscape"}, 842, 595, 360, 239.76},
        {300, 150, 50, {}, 842, 1191, 432, 216},  // A3 portrait when not given
        {150, 201, 10000, {"--paper", "postcard"}, 283, 420, 0.72, 1.44},
        {99, 99, 10000, {"--paper", "a5"}, 420, 595, 0, 0},  // under a hundredth: an empty page
        {10, 10, 1, {"--paper", "b5", "--landscape"}, 729, 516, 720, 720},  // beyond the paper
    };
    for (const Case& c : cases) {
        write_png(at("in.png"), flat(c.width, c.height, 90));
        std::vector<std::string> arguments{"print", at("in.png").string(), at("out.pdf").string(), "--dpi",
                                           std::to_string(c.dpi)};
        arguments.insert(arguments.end(), c.paper.begin(), c.paper.end());
        const ToolRun r = run(arguments);
        ASSERT_EQ(r.status, 0) << r.err;
        // Parses the page size and the placed pictures from the written PDF bytes.
        const auto page = test::read_pdf_page(read_all(at("out.pdf")));
        ASSERT_TRUE(page) << c.width << " at " << c.dpi;
        EXPECT_NEAR(page->width, c.page_width, 1) << c.width << " at " << c.dpi;
        EXPECT_NEAR(page->height, c.page_height, 1) << c.width << " at " << c.dpi;
        // A picture width of zero marks a case where the page must hold no picture at all.
        if (c.picture_width == 0) {
            EXPECT_TRUE(page->pictures.empty());
            continue;
        }
        ASSERT_EQ(page->pictures.size(), 1u) << c.width << " at " << c.dpi;
        const test::PdfPicture& picture = page->pictures[0];
        EXPECT_EQ(picture.pixels_wide, c.width);
        EXPECT_EQ(picture.pixels_high, c.height);
        EXPECT_NEAR(picture.left, 0, 0.01);
        EXPECT_NEAR(picture.top, 0, 0.01);
        EXPECT_NEAR(picture.width, c.picture_width, 0.01) << c.width << " at " << c.dpi;
        EXPECT_NEAR(picture.height, c.picture_height, 0.01) << c.height << " at " << c.dpi;
    }
}

// The printed pixels are the window's colours, exactly: no lossy compression, no alpha.
TEST_F(BatchTool, PrintKeepsThePicturesColoursExactly) {
    // The noise has varied alpha, but only its RGB bytes must appear in the PDF samples.
    const RgbaBuffer pixels = noise(40, 30, 11);
    write_png(at("in.png"), pixels);
    const ToolRun r = run({"print", at("in.png").string(), at("out.pdf").string(), "--dpi", "72"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto page = test::read_pdf_page(read_all(at("out.pdf")));
    ASSERT_TRUE(page);
    ASSERT_EQ(page->pictures.size(), 1u);
    // Byte-for-byte equality rules out any lossy compression or blending with alpha.
    EXPECT_EQ(page->pictures[0].samples, rgb_bytes(pixels));
}

// Command-line errors give 1, including unknown paper, a non-PDF output and --alpha. An absent
// input gives 2, and an output in a folder that does not exist gives 3. None of them may leave a
// file behind.
TEST_F(BatchTool, PrintRefusalsWriteNothing) {
    write_png(at("in.png"), noise(3, 3, 5));
    const std::string in = at("in.png").string(), out = at("out.pdf").string();
    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    const Case cases[] = {
        {{"print", in, out}, 1},
        {{"print", in, out, "--dpi", "0"}, 1},
        {{"print", in, out, "--dpi", "10001"}, 1},
        {{"print", in, out, "--dpi", "-300"}, 1},
        {{"print", in, out, "--dpi", "300", "--paper", "letter"}, 1},
        {{"print", in, at("out.png").string(), "--dpi", "300"}, 1},
        {{"print", in, out, "--dpi", "300", "--alpha"}, 1},
        {{"print", at("none.png").string(), out, "--dpi", "300"}, 2},
        {{"print", in, (work_ / "missing" / "out.pdf").string(), "--dpi", "300"}, 3},
    };
    for (const Case& c : cases) {
        const ToolRun r = run(c.arguments);
        std::string line;
        for (const std::string& a : c.arguments) line += a + " ";
        // The joined line and stderr name the failing case.
        EXPECT_EQ(r.status, c.status) << line << r.err;
    }
    EXPECT_EQ(files(), std::set<std::string>{"in.png"});
}
