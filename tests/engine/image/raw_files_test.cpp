/*
 * Checks the headerless picture files: the 20-byte IPR text with width, height and origin, the
 * naming rules tying RAW, RGB and ALP files to their IPR sibling, saving a window's colour and
 * alpha, loading them back, and how new windows take up pending or companion files. The RawFiles
 * fixture gives each test a fresh temporary folder with helpers to write, read and list its files.
 * LayeredWindow builds a window through set_up_image_window and fills its layer so that each byte
 * tells its pixel. In these loads the IPR's size wins over the size given in the options, which
 * applies only when there is no IPR.
 */
#include "image/raw_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "image/image_state.hpp"
#include "image/window_render.hpp"
#include "image/window_setup.hpp"
#include "view_fixture.hpp"

namespace tav {

namespace fs = std::filesystem;

namespace {

// Copies every byte of the string, embedded zero bytes included, since std::string keeps its own
// length.
std::vector<std::uint8_t> bytes_of(const std::string& text) {
    return {text.begin(), text.end()};
}

// A folder of its own for each test, removed afterwards.
class RawFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // A random number in the name keeps concurrent or leftover runs from sharing a folder.
        folder_ = fs::temp_directory_path() / ("tav0_raw_" + std::to_string(random()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::uint8_t> read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Sorted so that a test can compare the folder's content with a fixed list regardless of
    // directory order.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

// A window with its layer, made as the program makes one, with recognisable pixels and alpha.
struct LayeredWindow {
    ImageState state;
    CBitmapDoc doc;
    CBitmapView view;
    // Each byte reveals its pixel: the first channel is x * 10, the second y * 10, the third x + y
    // and alpha 200 + x - y, so (1, 2) gives 10, 20, 3 and 199.
    LayeredWindow(int width, int height, int origin_x = 0, int origin_y = 0) {
        view.document = &doc;
        set_up_image_window(state, {WindowSource::new_data, width, height, origin_x, origin_y}, view);
        CLayer2& l = *layer();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = l.pixels.at(x, y);
                p[0] = static_cast<std::uint8_t>(x * 10);
                p[1] = static_cast<std::uint8_t>(y * 10);
                p[2] = static_cast<std::uint8_t>(x + y);
                p[3] = static_cast<std::uint8_t>(200 + x - y);
            }
    }
    CLayer2* layer() { return window_layer(state.layer_table, view); }
};

// Sets only what every load needs; the other RawLoadOptions members keep their defaults.
RawLoadOptions load_options(const std::string& path, int width, int height, int channels = 4) {
    RawLoadOptions o;
    o.path = path;
    o.width = width;
    o.height = height;
    o.raw_channel_count = channels;
    return o;
}

}  // namespace

TEST(IprFile, WritesTwentyBytesAndCutsOnlyBlanks) {
    struct Case {
        IprInfo info;
        std::string text;  // the bytes written, zero bytes included
    };
    // Each text is exactly what format_ipr must write, and parse_ipr must read it back to the same
    // values. The first three are 20 bytes; the last is 23, since no digit is dropped to fit.
    const Case cases[] = {
        {{1200, 900, 40, 60}, " 1200 900 40 60     "},                        // exactly 20, no zero
        {{3, 2, 0, 0}, std::string(" 3 2 0 0     ") + std::string(7, '\0')},  // zero and filler
        {{10000, 10000, 0, 0}, " 10000 10000 0 0    "},                       // a trailing blank cut
        {{10000, 10000, 1000, -1000}, " 10000 10000 1000 -1000"},             // numbers kept whole
    };
    for (const Case& c : cases) {
        const auto bytes = format_ipr(c.info);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.text) << c.info.width << "," << c.info.origin_x;
        const IprRead back = parse_ipr(bytes);
        EXPECT_EQ(back.status, IprStatus::found);
        EXPECT_EQ(back.info, c.info);
    }
}

TEST(IprFile, ReadsOnlySoundNumbers) {
    struct Case {
        std::string text;
        IprStatus status;
        IprInfo info;
    };
    // Blanks, tabs and line ends all separate; reading stops at a zero byte or after four numbers.
    // A width over 10000, a zero or negative size, three numbers, letters, hex, a six-digit
    // origin, an empty text or non-text bytes each make the file invalid.
    const Case cases[] = {
        {" 640 480 -5 7     ", IprStatus::found, {640, 480, -5, 7}},
        {"640\t480\r\n1 2", IprStatus::found, {640, 480, 1, 2}},
        {std::string(" 8 9 1 2") + '\0' + "77 77", IprStatus::found, {8, 9, 1, 2}},  // filler after the zero
        {" 640 480 1 2 999", IprStatus::found, {640, 480, 1, 2}},
        {" 10001 480 0 0", IprStatus::invalid, {}},
        {" 640 0 0 0", IprStatus::invalid, {}},
        {" -640 480 0 0", IprStatus::invalid, {}},
        {" 640 480 0", IprStatus::invalid, {}},
        {" 640 480 x 0", IprStatus::invalid, {}},
        {" 640 480 123456 0", IprStatus::invalid, {}},
        {" 0x10 480 0 0", IprStatus::invalid, {}},
        {"", IprStatus::invalid, {}},
        {std::string(20, '\xff'), IprStatus::invalid, {}},
    };
    for (const Case& c : cases) {
        const IprRead r = parse_ipr(bytes_of(c.text));
        EXPECT_EQ(r.status, c.status) << c.text;
        // Values are compared only for found files; the info of an invalid read is not checked.
        if (c.status == IprStatus::found) {
            EXPECT_EQ(r.info, c.info) << c.text;
        }
    }
}

TEST_F(RawFiles, ProbeTellsPicturesFromRawFiles) {
    write("scan.IPR", format_ipr({30, 20, 4, 5}));
    write("bad.IPR", bytes_of(" 20000 20 0 0"));
    // Only scan.IPR exists; the RAW name finds it through the shared base, giving kind 1 and the
    // IPR's values.
    const ProbeResult found = probe_file(path("scan.RAW"));
    EXPECT_EQ(found.kind, 1);
    EXPECT_EQ(found.info, (IprInfo{30, 20, 4, 5}));
    EXPECT_EQ(probe_file(path("scan.rgb")).kind, 1);  // the base name decides
    // Picture extensions give kind 2 though no such file was written.
    EXPECT_EQ(probe_file(path("photo.Png")).kind, 2);
    EXPECT_EQ(probe_file(path("photo.jpg")).kind, 2);
    // other.RAW has no IPR beside it, so it is no headerless picture.
    EXPECT_EQ(probe_file(path("other.RAW")).kind, 0);
    // bad.IPR exists but its width is over the limit: kind 0, flagged invalid.
    const ProbeResult bad = probe_file(path("bad.RAW"));
    EXPECT_EQ(bad.kind, 0);
    EXPECT_TRUE(bad.ipr_invalid);
    EXPECT_EQ(probe_file("").kind, 0);
}

TEST(RawName, BaseKindAndCase) {
    struct Case {
        const char* path;
        const char* base;
        RawKind kind;
        const char* ipr;
    };
    // In these cases the base drops only a three-letter extension, so .jpeg and .b stay in it; the
    // IPR sibling is lower case after a lower-case raw or bmp and upper case otherwise, .dat
    // included.
    const Case cases[] = {
        {"/p/pic.RAW", "/p/pic", RawKind::raw, "/p/pic.IPR"},
        {"/p/pic.raw", "/p/pic", RawKind::raw, "/p/pic.ipr"},
        {"/p/pic.Rgb", "/p/pic", RawKind::rgb, "/p/pic.IPR"},
        {"/p/pic.ALP", "/p/pic", RawKind::alpha, "/p/pic.IPR"},
        {"/p/pic.bmp", "/p/pic", RawKind::standard, "/p/pic.ipr"},
        {"/p/pic.dat", "/p/pic", RawKind::none, "/p/pic.IPR"},
        {"/p/picture", "/p/picture", RawKind::none, "/p/picture.IPR"},
        {"/p/pic.jpeg", "/p/pic.jpeg", RawKind::none, "/p/pic.jpeg.IPR"},
        {"a.b", "a.b", RawKind::none, "a.b.IPR"},
    };
    for (const Case& c : cases) {
        const RawName n = split_raw_name(c.path);
        EXPECT_EQ(n.base, c.base) << c.path;
        EXPECT_EQ(n.kind, c.kind) << c.path;
        EXPECT_EQ(n.sibling("IPR"), c.ipr) << c.path;
    }
}

TEST_F(RawFiles, RawNameWritesOneFourChannelFileAndOtherNamesThree) {
    LayeredWindow w(5, 3, 40, 60);
    // A .RAW name gives one four-channel file plus the IPR, which records the 5 x 3 size and the
    // (40, 60) origin.
    const RawSaveResult raw = save_colour_and_alpha(w.state, w.view, w.layer(), path("pic.RAW"));
    EXPECT_TRUE(raw.complete);
    EXPECT_EQ(files(), (std::vector<std::string>{"pic.IPR", "pic.RAW"}));
    const auto raw_bytes = read("pic.RAW");
    ASSERT_EQ(raw_bytes.size(), 5u * 3 * 4);
    // Pixel (1, 2): x * 10, y * 10, x + y, 200 + x - y.
    const std::size_t at = (2 * 5 + 1) * 4;
    EXPECT_EQ(std::vector<int>(raw_bytes.begin() + at, raw_bytes.begin() + at + 4),
              (std::vector<int>{10, 20, 3, 199}));
    EXPECT_EQ(read("pic.IPR"), format_ipr({5, 3, 40, 60}));
    // A RAW picture is named by its title; window, layer and title change together.
    EXPECT_EQ(w.state.pending_file_name, "pic");
    EXPECT_EQ(w.layer()->file_name, "pic");
    EXPECT_EQ(w.view.file_name, "pic");
    EXPECT_EQ(w.view.title_rgb.rfind("pic  -(RGB)-  5 x 3", 0), 0u) << w.view.title_rgb;
    EXPECT_EQ(w.view.file_path, path("pic.RAW"));

    fs::remove(path("pic.RAW"));
    fs::remove(path("pic.IPR"));
    // An RGB name splits each pixel into three colour bytes and one ALP byte; byte 35 is the third
    // channel of (1, 2), x + y = 3, and ALP byte 11 is its alpha 199.
    const RawSaveResult rgb = save_colour_and_alpha(w.state, w.view, w.layer(), path("pic.RGB"));
    EXPECT_TRUE(rgb.complete);
    EXPECT_EQ(files(), (std::vector<std::string>{"pic.ALP", "pic.IPR", "pic.RGB"}));
    const auto rgb_bytes = read("pic.RGB");
    ASSERT_EQ(rgb_bytes.size(), 5u * 3 * 3);
    EXPECT_EQ(rgb_bytes[(2 * 5 + 1) * 3 + 2], 3);
    const auto alp = read("pic.ALP");
    ASSERT_EQ(alp.size(), 5u * 3);
    EXPECT_EQ(alp[2 * 5 + 1], 199);
    // Unlike a RAW save, an RGB save names the window with its extension.
    EXPECT_EQ(w.state.pending_file_name, "pic.RGB");
    EXPECT_EQ(w.view.file_name, "pic.RGB");
    EXPECT_EQ(w.view.title_alpha.rfind("pic.RGB  -(ALP)-", 0), 0u) << w.view.title_alpha;

    // Any other name is saved as RGB + ALP under its base; the window then stands for its RGB file.
    save_colour_and_alpha(w.state, w.view, w.layer(), path("odd.dat"));
    EXPECT_TRUE(fs::exists(path("odd.RGB")) && fs::exists(path("odd.ALP")) && fs::exists(path("odd.IPR")));
    EXPECT_EQ(w.state.pending_file_name, "odd.RGB");
    EXPECT_EQ(w.layer()->file_name, "odd.RGB");
    EXPECT_EQ(w.view.file_path, path("odd.RGB"));

    // A save that fails renames nothing.
    const RawSaveResult failed = save_colour_and_alpha(w.state, w.view, w.layer(), path("gone/new.RAW"));
    EXPECT_FALSE(failed.complete);
    // The reason comes back in error, and all names stay those of the last successful save.
    EXPECT_EQ(failed.error, std::errc::no_such_file_or_directory);
    EXPECT_EQ(w.layer()->file_name, "odd.RGB");
    EXPECT_EQ(w.view.file_name, "odd.RGB");
    EXPECT_EQ(w.view.file_path, path("odd.RGB"));
}

TEST_F(RawFiles, SavingFixesAllChannelsFirst) {
    LayeredWindow w(4, 4);
    save_colour_and_alpha(w.state, w.view, w.layer(), path("pic.RGB"));
    // Before writing, the layer, alpha included, is copied into the undo buffer, so afterwards
    // both hold the same bytes.
    EXPECT_EQ(w.view.undo_buffer.bytes, w.layer()->pixels.bytes);
}

TEST_F(RawFiles, AlphaOnlyAndWindowsWithoutLayer) {
    LayeredWindow w(4, 2);
    // An ALP name writes only the alpha and its IPR.
    save_alpha(w.state, w.view, w.layer(), path("a.ALP"));
    EXPECT_EQ(files(), (std::vector<std::string>{"a.ALP", "a.IPR"}));
    save_alpha(w.state, w.view, w.layer(), path("m.raw"));
    EXPECT_EQ(read("m.raw").size(), 4u * 2);  // one byte per pixel under a RAW name
    // The IPR follows the lower-case raw extension.
    EXPECT_TRUE(fs::exists(path("m.ipr")));

    // Without a layer there is no alpha file.
    testing::TestWindow bare(4, 2);
    const RawSaveResult r = save_raw(bare.view, nullptr, {path("bare.RGB"), false});
    EXPECT_TRUE(r.complete);
    EXPECT_TRUE(fs::exists(path("bare.RGB")));
    EXPECT_FALSE(fs::exists(path("bare.ALP")));
}

TEST_F(RawFiles, RoundTripsOfEveryFormat) {
    struct Case {
        const char* name;
        int channels;  // the RAW channel count when loading
    };
    const Case cases[] = {{"p.RGB", 4}, {"p.RAW", 4}, {"p.rgb", 1}};
    for (const Case& c : cases) {
        LayeredWindow source(7, 5, 3, 9);
        ASSERT_TRUE(save_colour_and_alpha(source.state, source.view, source.layer(), path(c.name)).complete);
        testing::TestWindow target(7, 5);
        // The options' 1 x 1 is overridden by the IPR's 7 x 5, and the IPR's (3, 9) becomes the
        // view's origin.
        const RawLoadResult r = load_raw(target.view, load_options(path(c.name), 1, 1, c.channels));
        EXPECT_TRUE(r.colour_read && r.alpha_read) << c.name;
        EXPECT_EQ(target.view.origin_x, 3);
        EXPECT_EQ(target.view.origin_y, 9);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) {
                const std::uint8_t* p = source.layer()->pixels.at(x, y);
                ASSERT_EQ(target.view.picture().get_pixel(x, y), (Rgb{p[0], p[1], p[2]})) << c.name;
                // Colour ends up in the picture and alpha in the undo buffer's fourth byte.
                ASSERT_EQ(target.view.undo_buffer.at(x, y)[3], p[3]) << c.name;
            }
        // The folder is emptied between cases so that one case's IPR or ALP cannot feed the next.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
}

TEST_F(RawFiles, ThreeChannelRawTakesItsAlphaFromTheAlpFile) {
    write("t.RAW", {1, 2, 3, 4, 5, 6});
    write("t.ALP", {77, 88});
    testing::TestWindow w(2, 1);
    // Without an IPR the options' 2 x 1 sets the size; three channels put the second pixel at
    // bytes 3 to 5 and its alpha at t.ALP byte 1.
    const RawLoadResult r = load_raw(w.view, load_options(path("t.RAW"), 2, 1, 3));
    EXPECT_EQ(w.view.picture().get_pixel(1, 0), (Rgb{4, 5, 6}));
    EXPECT_TRUE(r.alpha_read);
    EXPECT_EQ(w.view.undo_buffer.at(1, 0)[3], 88);
    // colour_path reports which file the colour was read from, and the view is named after it.
    EXPECT_EQ(r.colour_path, path("t.RAW"));
    EXPECT_EQ(w.view.file_path, path("t.RAW"));
}

TEST_F(RawFiles, OneChannelRawIsGreyWithAlphaEqualToGrey) {
    write("g.RAW", {0, 60, 255, 128});
    write("g.IPR", format_ipr({2, 2, 0, 0}));
    for (int count : {1, 2}) {  // 2 is read as 1
        testing::TestWindow w(2, 2);
        // The IPR's 2 x 2 wins over 9 x 9; each byte is one pixel, so byte 1 is (1, 0), byte 2 is
        // (0, 1) and byte 3 is (1, 1).
        load_raw(w.view, load_options(path("g.RAW"), 9, 9, count));
        EXPECT_EQ(w.view.picture().get_pixel(1, 0), (Rgb{60, 60, 60}));
        EXPECT_EQ(w.view.picture().get_pixel(0, 1), (Rgb{255, 255, 255}));
        EXPECT_EQ(w.view.undo_buffer.at(1, 0)[3], 60);
        EXPECT_EQ(w.view.undo_buffer.at(1, 1)[3], 128);
    }
}

TEST_F(RawFiles, ShortOrNarrowFilesLeaveTheRestAtBackgroundAndTransparent) {
    // 3 x 2 RGB + ALP of which only four pixels arrived, into a 4 x 3 white picture.
    write("s.IPR", format_ipr({3, 2, 0, 0}));
    // Thirteen bytes: four whole pixels, the fourth at (0, 1) in the 3-wide file, then one lone
    // byte of the fifth.
    write("s.RGB", {10, 10, 10, 20, 20, 20, 30, 30, 30, 40, 40, 40, 50});
    write("s.ALP", {1, 2, 3, 4});
    testing::TestWindow w(4, 3);
    w.doc.dib.fill(255, 255, 255);
    // Alpha is preset to 99 so that a 0 afterwards shows that pixels without data are made
    // transparent, not left as they were.
    for (auto& b : w.view.undo_buffer.bytes) b = 99;
    load_raw(w.view, load_options(path("s.RGB"), 4, 3));
    EXPECT_EQ(w.view.picture().get_pixel(0, 1), (Rgb{40, 40, 40}));
    EXPECT_EQ(w.view.picture().get_pixel(1, 1), (Rgb{255, 255, 255}));  // its last byte alone
    EXPECT_EQ(w.view.picture().get_pixel(3, 0), (Rgb{255, 255, 255}));  // beside the file
    EXPECT_EQ(w.view.picture().get_pixel(0, 2), (Rgb{255, 255, 255}));  // below it
    EXPECT_EQ(w.view.undo_buffer.at(0, 1)[3], 4);
    // (1, 1) had only part of its colour, (3, 0) and (3, 2) lie right of the file, (0, 2) below
    // it.
    for (auto [x, y] : {std::pair{1, 1}, {3, 0}, {0, 2}, {3, 2}})
        EXPECT_EQ(w.view.undo_buffer.at(x, y)[3], 0);

    // A file wider than the picture: each row is read whole, its left part used.
    write("wide.IPR", format_ipr({3, 2, 0, 0}));
    write("wide.ALP", {1, 2, 3, 4, 5, 6});
    testing::TestWindow narrow(2, 2);
    load_raw(narrow.view, {path("wide.ALP"), 2, 2, 4, true, true});
    // Row 1 of the 3-wide file starts at byte 3, so the 2-wide picture takes 4 and 5 and skips 6.
    EXPECT_EQ(narrow.view.undo_buffer.at(0, 1)[3], 4);
    EXPECT_EQ(narrow.view.undo_buffer.at(1, 1)[3], 5);
}

TEST_F(RawFiles, MissingFilesChangeNothing) {
    testing::TestWindow w(2, 2);
    w.doc.dib.fill(1, 2, 3);
    for (auto& b : w.view.undo_buffer.bytes) b = 7;
    // A missing file counts neither as read nor as refused, and the preset colour and alpha stay.
    const RawLoadResult r = load_raw(w.view, load_options(path("none.RGB"), 2, 2));
    EXPECT_FALSE(r.colour_read || r.alpha_read || r.refused);
    EXPECT_EQ(w.view.picture().get_pixel(1, 1), (Rgb{1, 2, 3}));
    EXPECT_EQ(w.view.undo_buffer.at(1, 1)[3], 7);
}

TEST_F(RawFiles, HostileIprRefusesTheLoad) {
    const std::vector<std::uint8_t> rgb(300, 9);
    // A width over the limit, letters and too few numbers each make the IPR invalid; the load is
    // refused though h.RGB holds 300 bytes, more than the 2 x 2 picture needs.
    for (const char* text : {" 20000 2 0 0", " abc def 0 0", " 1 1"}) {
        write("h.IPR", bytes_of(text));
        write("h.RGB", rgb);
        testing::TestWindow w(2, 2);
        const RawLoadResult r = load_raw(w.view, load_options(path("h.RGB"), 2, 2));
        EXPECT_TRUE(r.refused) << text;
        EXPECT_FALSE(r.colour_read) << text;
        // The picture keeps its initial black, so nothing from h.RGB was copied.
        EXPECT_EQ(w.view.picture().get_pixel(0, 0), (Rgb{0, 0, 0})) << text;
    }
    // A folder where the ".IPR" would be is no ".IPR".
    fs::remove(path("h.IPR"));
    fs::create_directory(path("h.IPR"));
    testing::TestWindow w(2, 2);
    // With the folder in its place the load goes ahead using the options' size.
    EXPECT_TRUE(load_raw(w.view, load_options(path("h.RGB"), 2, 2)).colour_read);
}

TEST_F(RawFiles, AnUnwritableFolderWritesNothingAndSaysSo) {
    LayeredWindow w(2, 2);
    const RawSaveResult r = save_raw(w.view, w.layer(), {path("no/such/folder/p.RGB"), false});
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.error, std::errc::no_such_file_or_directory);
    // No file of the set was created.
    EXPECT_TRUE(r.written.empty());
}

TEST_F(RawFiles, NewWindowLoadsThePendingHeaderlessFile) {
    write("in.IPR", format_ipr({3, 2, 12, 34}));
    write("in.RAW",
          {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    ImageState state;
    // The first layer always sits at (0, 0); the loaded one is the second.
    CBitmapDoc first_doc;
    CBitmapView first;
    first.document = &first_doc;
    ASSERT_EQ(set_up_image_window(state, {WindowSource::new_data, 3, 2}, first), WindowResult::created);
    // The pending path and headerless_load make the next new window load in.RAW; the flag is
    // cleared once used, so later windows start blank.
    state.pending_file_path = path("in.RAW");
    state.pending_file_name = "in.RAW";
    state.new_image.headerless_load = true;
    CBitmapDoc doc;
    CBitmapView view;
    view.document = &doc;
    ASSERT_EQ(set_up_image_window(state, {WindowSource::new_data, 3, 2}, view), WindowResult::created);
    EXPECT_FALSE(state.new_image.headerless_load);  // loaded once
    EXPECT_EQ(view.file_name, "in.RAW");
    EXPECT_EQ(view.file_path, path("in.RAW"));
    // The second layer takes the IPR's (12, 34) for both view and layer.
    EXPECT_EQ(view.origin_x, 12);
    EXPECT_EQ(view.origin_y, 34);
    const CLayer2* layer = window_layer(state.layer_table, view);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->origin_x, 12);
    const std::uint8_t* p = layer->pixels.at(1, 0);
    // Pixel (1, 0) of the four-channel file is bytes 4 to 7: 50, 60, 70, 80.
    EXPECT_EQ(std::vector<int>(p, p + 4), (std::vector<int>{50, 60, 70, 80}));
    // The loaded layer is copied into the undo buffer as well.
    EXPECT_EQ(view.undo_buffer.bytes, layer->pixels.bytes);
}

TEST_F(RawFiles, PictureWindowPicksUpItsCompanionAlpha) {
    write("photo.ALP", {5, 6, 7, 8});
    write("photo.IPR", format_ipr({2, 2, 70, 80}));
    ImageState state;
    // The picture's own pixels come from image_load_buffer, every byte 200, alpha included.
    state.image_load_buffer = RgbaBuffer(2, 2);
    for (auto& b : state.image_load_buffer.bytes) b = 200;
    // The base layer never moves: its window keeps (0, 0) and only takes the alpha.
    CBitmapDoc base_doc;
    CBitmapView base;
    base.document = &base_doc;
    ASSERT_EQ(set_up_image_window(state, {WindowSource::file, 2, 2, 0, 0, path("photo.png")}, base),
              WindowResult::created);
    // ALP byte 3 is pixel (1, 1) of the 2 x 2 picture, value 8; the base window ignores the IPR's
    // origin.
    EXPECT_EQ(window_layer(state.layer_table, base)->pixels.at(1, 1)[3], 8);
    EXPECT_EQ(base.origin_x, 0);
    EXPECT_EQ(window_layer(state.layer_table, base)->origin_x, 0);

    CBitmapDoc doc;
    CBitmapView view;
    view.document = &doc;
    // A second window is no base layer, so the IPR's (70, 80) moves both view and layer; colour
    // stays 200 while alpha comes from the ALP.
    ASSERT_EQ(set_up_image_window(state, {WindowSource::file, 2, 2, 0, 0, path("photo.png")}, view),
              WindowResult::created);
    const CLayer2* layer = window_layer(state.layer_table, view);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->pixels.at(1, 1)[3], 8);
    EXPECT_EQ(layer->pixels.at(1, 1)[0], 200);
    EXPECT_EQ(view.undo_buffer.at(0, 1)[3], 7);
    EXPECT_EQ(layer->origin_x, 70);
    EXPECT_EQ(view.origin_y, 80);

    // An ".IPR" without an ".ALP" still places the picture; its own alpha stays.
    CBitmapDoc doc2;
    CBitmapView view2;
    view2.document = &doc2;
    write("lone.IPR", format_ipr({2, 2, 30, 20}));
    ASSERT_EQ(set_up_image_window(state, {WindowSource::file, 2, 2, 0, 0, path("lone.png")}, view2),
              WindowResult::created);
    const CLayer2* lone = window_layer(state.layer_table, view2);
    EXPECT_EQ(lone->pixels.at(1, 1)[3], 200);
    EXPECT_EQ(view2.origin_x, 30);
    EXPECT_EQ(view2.origin_y, 20);
    EXPECT_EQ(lone->origin_x, 30);
    EXPECT_EQ(lone->origin_y, 20);

    // Without either file nothing moves.
    CBitmapDoc doc3;
    CBitmapView view3;
    view3.document = &doc3;
    ASSERT_EQ(set_up_image_window(state, {WindowSource::file, 2, 2, 5, 6, path("none.png")}, view3),
              WindowResult::created);
    // Without companion files the origin given in the source, (5, 6), stays.
    EXPECT_EQ(view3.origin_x, 5);
    EXPECT_EQ(window_layer(state.layer_table, view3)->origin_y, 6);
}

}  // namespace tav
