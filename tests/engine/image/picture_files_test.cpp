/*
 * Checks the picture-file side of saving and loading: the 32-bit BMP encoder and its
 * bounds-checked reader, the header check for rows a file cannot hold, the choice of encoder by
 * extension, the state changes around a picture save, range copies, replacing a file through a
 * temporary, the save-failure messages and the choice of save route. Tests that touch the disk
 * each work in their own randomly named temporary folder and remove it at the end. The size-limit
 * test forks so that the limit binds only the child, which reports back through its exit status
 * alone.
 */
#include "image/picture_files.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "common/replacing_file.hpp"
#include "image/bmp32_alpha.hpp"
#include "image/image_state.hpp"
#include "image/window_render.hpp"
#include "image/window_setup.hpp"
#include "view_fixture.hpp"

namespace tav {

namespace fs = std::filesystem;

TEST(Bmp32, EncodedFileKeepsAlphaAndReadsBack) {
    const RgbaBuffer source = testing::random_rgba(3, 2, 5);
    const std::vector<std::uint8_t> file = encode_bmp32(source);
    // The 54-byte header is followed by unpadded rows of 4 bytes per pixel, so 54 + 3 * 2 * 4 = 78
    // bytes; offset 28 holds the bits per pixel.
    ASSERT_EQ(file.size(), 54u + 3 * 2 * 4);
    EXPECT_EQ(file[28], 32);
    // Bottom-up: the first stored pixel is (0, 1), as blue, green, red, alpha.
    const std::uint8_t* p = source.at(0, 1);
    EXPECT_EQ(std::vector<int>(file.begin() + 54, file.begin() + 58),
              (std::vector<int>{p[2], p[1], p[0], p[3]}));
    // Reading back into a buffer of the same size must return the exact bytes, the alpha channel
    // included.
    RgbaBuffer back(3, 2);
    ASSERT_TRUE(reread_bmp32(file, back));
    EXPECT_EQ(back.bytes, source.bytes);
}

TEST(Bmp32, TopDownRowsAreReadInTheirOrder) {
    const RgbaBuffer source = testing::random_rgba(2, 3, 9);
    std::vector<std::uint8_t> file = encode_bmp32(source);
    const std::int32_t minus_three = -3;
    // Offset 22 holds the height; a negative height marks top-down storage, so the same stored
    // rows now fill the picture from its top.
    std::memcpy(file.data() + 22, &minus_three, 4);
    RgbaBuffer back(2, 3);
    ASSERT_TRUE(reread_bmp32(file, back));
    // Stored row 0 (the picture's bottom row) is now the top.
    EXPECT_TRUE(std::equal(back.at(0, 0), back.at(0, 0) + 8, source.at(0, 2)));
}

TEST(Bmp32, AnythingButAFitting32BitFileIsLeftAlone) {
    const RgbaBuffer source = testing::random_rgba(4, 4, 1);
    const std::vector<std::uint8_t> good = encode_bmp32(source);
    // Each case changes one header field of a valid 4 x 4 file; every one must be refused and
    // leave the target untouched, still its 64 zero bytes.
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;  // written as 4 bytes at `at`; size: cut the file to `value` bytes
    };
    // For the offset cases the file is 54 + 64 = 118 bytes: an offset of 60 needs 124, an offset
    // of 20 points into the header. The smallest height is the most negative 32-bit value, which
    // has no positive counterpart.
    const Case cases[] = {
        {"24 bits", 28, 24},
        {"compressed", 30, 1},
        {"other width", 18, 5},
        {"huge height", 22, 0x7fffffff},
        {"smallest height", 22, 0x80000000},
        {"pixels past the end", 10, 60},
        {"pixels inside the header", 10, 20},
        {"offset far away", 10, 0xfffffff0},
        {"not BM", 0, 0x4d41},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> file = good;
        // The value is stored least significant byte first, the byte order of BMP fields.
        for (int i = 0; i < 4; ++i) file[c.at + i] = static_cast<std::uint8_t>(c.value >> (8 * i));
        RgbaBuffer target(4, 4);
        EXPECT_FALSE(reread_bmp32(file, target)) << c.what;
        EXPECT_EQ(target.bytes, std::vector<std::uint8_t>(64, 0)) << c.what;
    }
    RgbaBuffer target(4, 4);
    // A file one byte short of its pixel data is refused, as is one too short to hold the header;
    // the target is reused, as nothing was written to it.
    EXPECT_FALSE(reread_bmp32(std::span(good).first(good.size() - 1), target));
    EXPECT_FALSE(reread_bmp32(std::span(good).first(10), target));
}

// Damaged files must never be read outside their bytes; a sanitizer build checks every access.
TEST(Bmp32, RandomlyDamagedFilesAreReadSafely) {
    const std::vector<std::uint8_t> good = encode_bmp32(testing::random_rgba(5, 3, 2));
    std::mt19937 random(7);
    int accepted = 0;
    // Each round overwrites one to four header bytes with random values, then cuts the file to a
    // random length from 0 to its full size; the fixed seed makes every run the same.
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> file = good;
        for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n)
            file[random() % 54] = static_cast<std::uint8_t>(random());
        file.resize(random() % (file.size() + 1));
        RgbaBuffer target(5, 3);
        accepted += reread_bmp32(file, target);
    }
    EXPECT_GT(accepted, 0);  // damage to unused header fields is harmless
}

// Whether a BMP's header promises rows past the end of the file, which a decoder would leave
// unwritten.
TEST(BmpRows, MissingRowsAreFoundFromTheHeader) {
    const std::vector<std::uint8_t> bmp32 = encode_bmp32(testing::random_rgba(3, 4, 3));  // 54 + 48 bytes
    // Each case patches one field of a 3 x 4 32-bit header and gives a file size; only the first
    // 54 bytes are passed, so the size alone says where the file ends.
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;  // written as 4 bytes at `at` (none when `at` is 0)
        std::uintmax_t file_size;
        bool within;
    };
    // Rows are padded to 4 bytes: 32 bits give 12-byte rows, 24 bits give 9 padded to 12, 1 bit
    // gives 4; with 4 rows that is 48, 48 and 16 bytes after the header. A compression value of 1
    // leaves the answer to the decoder, while bit fields are judged.
    const Case cases[] = {
        {"whole", 0, 0, 102, true},
        {"trailing bytes", 0, 0, 500, true},
        {"half the rows", 0, 0, 54 + 24, false},
        {"one byte short", 0, 0, 101, false},
        {"top-down, short", 22, static_cast<std::uint32_t>(-4), 101, false},
        {"24 bits: rows of 12 bytes", 28, 24, 54 + 48, true},
        {"24 bits, short", 28, 24, 54 + 47, false},
        {"1 bit: rows of 4 bytes", 28, 1, 54 + 16, true},
        {"offset past the end", 10, 0xffffffff, 200, false},
        {"rows beyond any file", 22, 0x7fffffff, 1u << 30, false},
        {"compressed: the decoder's to say", 30, 1, 60, true},
        {"bit fields", 30, 3, 60, false},
        {"not a picture size", 18, 0, 60, true},
        {"not BM", 0, 0x4141, 60, true},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> file = bmp32;
        // A nonzero value with `at` 0 stands for the not-BM case, in which only the first byte is
        // replaced.
        if (c.at == 0 && c.value != 0) file[0] = 'A';
        for (int i = 0; c.at != 0 && i < 4; ++i)
            file[c.at + i] = static_cast<std::uint8_t>(c.value >> (8 * i));
        EXPECT_EQ(bmp_rows_within(std::span(file).first(54), c.file_size), c.within) << c.what;
    }
    EXPECT_TRUE(bmp_rows_within(std::span(bmp32).first(20), 20)) << "too short to tell";
}

TEST(PictureFiles, ExtensionChoosesTheEncoder) {
    // Only the last extension counts, in any letter case; a folder named like a picture and a
    // second extension after .png both give unknown.
    const std::pair<const char*, PictureFormat> cases[] = {
        {"/a/b.bmp", PictureFormat::bmp},     {"B.BMP", PictureFormat::bmp},
        {"x.png", PictureFormat::png},        {"x.PnG", PictureFormat::png},
        {"x.jpg", PictureFormat::jpg},        {"x.JPEG", PictureFormat::jpg},
        {"x.gif", PictureFormat::unknown},    {"x", PictureFormat::unknown},
        {"/a.png/x", PictureFormat::unknown}, {"x.png.txt", PictureFormat::unknown},
    };
    for (const auto& [path, format] : cases) EXPECT_EQ(picture_format_for(path), format) << path;
}

TEST(PictureFiles, SaveFixesTakesTheNameAndAsksForTheAlpha) {
    ImageState state;
    CBitmapDoc doc;
    CBitmapView view;
    view.document = &doc;
    ASSERT_EQ(set_up_image_window(state, {WindowSource::new_data, 3, 3}, view), WindowResult::created);
    CLayer2* layer = window_layer(state.layer_table, view);
    layer->pixels.at(2, 2)[3] = 123;
    // Preparing copies the layer, alpha included, into the undo buffer and the image load buffer
    // before anything is encoded.
    prepare_picture_save(state, view, layer);
    EXPECT_EQ(view.undo_buffer.at(2, 2)[3], 123);
    EXPECT_EQ(state.image_load_buffer.bytes, layer->pixels.bytes);
    // The path splits into the working folder, kept with its trailing slash, and the file name;
    // the name is padded with blanks, and the title pads it further before the channel tag and the
    // size.
    finish_picture_save(state, view, layer, "/pics/out/cat.png");
    EXPECT_EQ(state.work_path, "/pics/out/");
    EXPECT_EQ(view.file_path, "/pics/out/cat.png");
    EXPECT_EQ(view.file_name, "cat.png      ");
    EXPECT_EQ(layer->file_name, view.file_name);
    EXPECT_TRUE(view.title_rgb.starts_with("cat.png        -(RGB)-  3 x 3"));
    EXPECT_TRUE(view.ask_alpha_save);
}

TEST(PictureFiles, CopyTakesThePartOfTheRangeInsideThePicture) {
    ImageState state;
    CBitmapDoc doc;
    CBitmapView view;
    view.document = &doc;
    ASSERT_EQ(set_up_image_window(state, {WindowSource::new_data, 4, 3}, view), WindowResult::created);
    CLayer2* layer = window_layer(state.layer_table, view);
    layer->pixels = testing::random_rgba(4, 3, 3);
    RgbaBuffer out;
    // The range is clipped to the 4 x 3 picture: starting at (2, 1) it keeps 2 x 2 pixels, so its
    // row 1 is picture row 2.
    ASSERT_TRUE(copy_range_to_load_buffer(view, layer, {2, 1, 10, 10}, out));
    EXPECT_EQ(out.width, 2);
    EXPECT_EQ(out.height, 2);
    EXPECT_TRUE(std::equal(out.at(0, 1), out.at(0, 1) + 8, layer->pixels.at(2, 2)));
    // A range starting left of or past the picture, or whose end does not lie past its start in x,
    // is refused rather than clipped.
    for (Rect refused :
         {Rect{-1, 0, 2, 2}, Rect{4, 0, 5, 2}, Rect{0, 3, 2, 4}, Rect{1, 1, -1, 2}, Rect{1, 1, 1, 2}})
        EXPECT_FALSE(copy_range_to_load_buffer(view, layer, refused, out));

    // Without a layer the picture is copied, opaque.
    doc.dib.set_pixel(1, 0, 9, 8, 7);
    ASSERT_TRUE(copy_range_to_load_buffer(view, nullptr, {0, 0, 4, 3}, out));
    EXPECT_EQ(std::vector<int>(out.at(1, 0), out.at(1, 0) + 4), (std::vector<int>{9, 8, 7, 255}));
}

TEST(ReplacingFile, OldFileSurvivesAFailedWriteAndNoTemporaryStays) {
    std::random_device random;
    const fs::path folder = fs::temp_directory_path() / ("tav0_replace_" + std::to_string(random()));
    fs::create_directories(folder);
    const std::string target = (folder / "f.bin").string();
    const std::vector<std::uint8_t> first{1, 2, 3}, second{4, 5};
    ASSERT_TRUE(write_file_replacing(target, first));
    {
        // The unfinished writer goes out of scope without a commit; the entry count at the end
        // shows that no temporary file is left behind.
        ReplacingFile unfinished(target);
        unfinished.write(second);
    }  // never committed
    ASSERT_TRUE(write_file_replacing(target, second));
    EXPECT_EQ(fs::file_size(target), 2u);
    // A target that is a folder cannot be replaced; the folder and its content stay.
    fs::create_directory(folder / "d");
    std::ofstream(folder / "d" / "keep") << "x";
    // The folder and its file must survive the failed replacement.
    EXPECT_FALSE(write_file_replacing((folder / "d").string(), first));
    EXPECT_TRUE(fs::exists(folder / "d" / "keep"));
    // A target whose parent folder does not exist fails.
    EXPECT_FALSE(write_file_replacing((folder / "missing" / "f.bin").string(), first));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, 2u);  // f.bin and d
    fs::remove_all(folder);
}

TEST(ReplacingFile, ASizeLimitSaysWhyAndKeepsTheOldFile) {
    std::random_device random;
    const fs::path folder = fs::temp_directory_path() / ("tav0_limit_" + std::to_string(random()));
    fs::create_directories(folder);
    const std::string target = (folder / "f.bin").string();
    const std::vector<std::uint8_t> old(100, 7);
    ASSERT_TRUE(write_file_replacing(target, old));
    // The limit is set in a child so that the test program itself is not bound by it.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // 4096 bytes is far below the 100000 written, so the write must run into the limit.
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        // Unignored, SIGXFSZ would end the child at the first write past the limit; ignored, the
        // write fails with EFBIG, which std::errc::file_too_large matches.
        signal(SIGXFSZ, SIG_IGN);
        std::error_code reason;
        const bool written = write_file_replacing(target, std::vector<std::uint8_t>(100000, 1), &reason);
        // _exit leaves without running the test framework's cleanup in the child: 0 means refused
        // for the right reason, 10 written anyway, 11 another reason.
        _exit(written ? 10 : reason == std::errc::file_too_large ? 0 : 11);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: written anyway, 11: another reason";
    // The old 100 bytes must be intact and the folder must hold only the target, with no temporary
    // left over.
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), old);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, 1u);
    fs::remove_all(folder);

    std::error_code reason;
    // The folder was just removed, so a file inside a subfolder of it cannot be created and the
    // reason says so.
    EXPECT_FALSE(write_file_replacing((folder / "gone" / "f.bin").string(), old, &reason));
    EXPECT_EQ(reason, std::errc::no_such_file_or_directory);
}

TEST(SaveFailure, NamesTheCause) {
    struct Case {
        std::error_code reason;
        const char* text;
    };
    // Each known cause adds its own second line to the same first line; an empty error code gives
    // the first line alone.
    const Case cases[] = {
        {std::make_error_code(std::errc::no_space_on_device),
         "保存できませんでした。\nディスクの空きがありません。"},
        {std::make_error_code(std::errc::file_too_large),
         "保存できませんでした。\nファイルの大きさの上限を超えました。"},
        {std::make_error_code(std::errc::permission_denied),
         "保存できませんでした。\n書き込みが許されていないフォルダです。"},
        {std::make_error_code(std::errc::read_only_file_system),
         "保存できませんでした。\n読み取り専用の場所です。"},
        {std::error_code(ENOENT, std::system_category()),
         "保存できませんでした。\nフォルダが見つかりません。"},
        {std::error_code(EDQUOT, std::system_category()),
         "保存できませんでした。\nディスクの使用量の上限に達しました。"},
        {{}, "保存できませんでした。"},
    };
    for (const Case& c : cases) EXPECT_EQ(save_failure_text(c.reason), c.text) << c.reason.message();
    // Anything else in the system's own words.
    const std::error_code io = std::make_error_code(std::errc::io_error);
    // Without a text of its own, io_error's message() follows the first line, closed with the same
    // ideographic full stop as the others.
    EXPECT_EQ(save_failure_text(io), "保存できませんでした。\n" + io.message() + "。");
}

TEST(PictureFiles, SaveRouteFollowsTheFileThatExists) {
    std::random_device random;
    const fs::path folder = fs::temp_directory_path() / ("tav0_route_" + std::to_string(random()));
    fs::create_directories(folder);
    for (const char* name : {"a.png", "a.BMP", "a.RGB", "a.raw", "a.ALP", "a.txt"})
        std::ofstream(folder / name) << "x";
    fs::create_directory(folder / "d.png");
    struct Case {
        const char* name;
        SaveRoute route;
    };
    // Existing files decide: a picture extension goes to the picture encoder and RGB or RAW to raw
    // saving, in any letter case, while ALP, other extensions, a missing file and a folder named
    // like a picture all ask.
    const Case cases[] = {
        {"a.png", SaveRoute::picture}, {"a.BMP", SaveRoute::picture}, {"a.RGB", SaveRoute::raw},
        {"a.raw", SaveRoute::raw},     {"a.ALP", SaveRoute::ask},     {"a.txt", SaveRoute::ask},
        {"b.png", SaveRoute::ask},     {"d.png", SaveRoute::ask},
    };
    for (const Case& c : cases) EXPECT_EQ(save_route((folder / c.name).string()), c.route) << c.name;
    EXPECT_EQ(save_route(""), SaveRoute::ask);
    fs::remove_all(folder);
}

TEST(PictureFiles, UnreadablePictureMessageNamesTheFile) {
    const std::string text = unreadable_picture_text("/pics/broken cat.png");
    // rfind at position 0 tests that the text begins with the message, which names the file
    // without its folder.
    EXPECT_EQ(text.rfind("画像ファイル「broken cat.png」を読み込めませんでした。", 0), 0u) << text;
}

}  // namespace tav
