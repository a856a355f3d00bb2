/*
 * Checks how load_data_files fills DataTables from raw files in a folder. The fixture makes a
 * fresh temporary folder per test and writes byte files into it, and path() passes that folder
 * with a trailing slash. The tests cover where each file's bytes land and how short files behave.
 * They also cover missing files, non-regular entries, and the sizes of the generated data set.
 */
#include "common/data_files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

namespace tav {

namespace {

class DataFiles : public ::testing::Test {
protected:
    // The folder name joins the random seed and test name, so tests never share a folder; removing
    // it first guarantees it starts empty.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tav0_data_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    std::string path() const { return dir_.string() + "/"; }
    std::filesystem::path dir_;
};

}  // namespace

// Texture 1 begins at byte 16904 and spans 16384 bytes, so the byte before it and the byte after
// it stay 0. The 6-byte copy-test file becomes 4-byte entries whose fourth byte repeats the red:
// 10,20,30,10.
TEST_F(DataFiles, TexturesLieAtTheirPitchAndCopyTestAlphaIsRed) {
    write("Zara2.tn1", std::vector<std::uint8_t>(16384, 7));
    write("COPYTES1.raw", {10, 20, 30, 40, 50, 60});
    DataTables t;
    load_data_files(path(), t);
    EXPECT_EQ(t.textures[16904 - 1], 0);
    EXPECT_EQ(t.textures[16904], 7);
    EXPECT_EQ(t.texture(1)[16383], 7);
    EXPECT_EQ(t.texture(1)[16384], 0);
    for (const auto& table : t.copy_test) {
        EXPECT_EQ(std::vector<std::uint8_t>(table.begin(), table.begin() + 8),
                  (std::vector<std::uint8_t>{10, 20, 30, 10, 40, 50, 60, 40}));
    }
}

// Each stamp byte goes to index 2 of its entry; entry 40000, past the file, and index 0 stay 0.
// The 2-byte HOSAKI1 file replaces only the first two bytes of a tip already filled with 9.
TEST_F(DataFiles, StampsSpreadOneBytePerEntryAndShortFilesKeepOldBytes) {
    std::vector<std::uint8_t> stamp(40000, 3);
    stamp[0] = 200;
    write("STAMP3.raw", stamp);
    DataTables t;
    t.brush_tips[0].fill(9);
    write("HOSAKI1.raw", {1, 2});
    load_data_files(path(), t);
    EXPECT_EQ(t.stamps[0][2], 200u);
    EXPECT_EQ(t.stamps[39999][2], 3u);
    EXPECT_EQ(t.stamps[40000][2], 0u);
    EXPECT_EQ(t.stamps[0][0], 0u);
    EXPECT_EQ(t.brush_tips[0][0], 1);
    EXPECT_EQ(t.brush_tips[0][2], 9);  // beyond the short file: as before
}

TEST_F(DataFiles, EmptyFolderLeavesEverythingBlank) {
    DataTables t;
    load_data_files(path(), t);
    for (auto b : t.textures) ASSERT_EQ(b, 0);
    for (auto b : t.brush_tips[1]) ASSERT_EQ(b, 0);
}

// A FIFO, a device or a folder where a data file should be is not read: the start goes on with
// the bytes of that table left as they were.
TEST_F(DataFiles, OnlyRegularFilesAreRead) {
    const std::string fifo = (dir_ / "Zara1.tn1").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir_ / "Filt1.raw");
    std::error_code error;
    // The error_code overload does not throw, so the test goes on even where the link cannot be
    // made.
    std::filesystem::create_symlink("/dev/zero", dir_ / "STAMP1.raw", error);
    write("HOSAKI1.raw", std::vector<std::uint8_t>(16384, 9));

    DataTables t;
    // The load runs on its own thread, so a read blocked on the FIFO stalls only that thread; the
    // test waits up to five seconds.
    auto load = std::async(std::launch::async, [&] { load_data_files(path(), t); });
    const bool finished = load.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!finished) {
        // A writer that comes and goes lets a reader stuck in the FIFO see its end.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    // Waiting whatever the outcome keeps the thread from outliving t and the folder.
    load.wait();
    ASSERT_TRUE(finished) << "the load waited on the FIFO";
    EXPECT_EQ(t.texture(0)[0], 0);
    EXPECT_EQ(t.filter_sample_rgb[0], 0);
    EXPECT_EQ(t.stamps[0][0], 0u);
    // A regular HOSAKI1 beside the odd entries still loads in full.
    EXPECT_EQ(t.brush_tips[0][16383], 9);
}

TEST(DataTablesBuiltIn, GeneratedSetHasEveryFileAtItsSize) {
    // TAV0_TEST_DATA_DIR comes from the build; each generated file must have exactly the listed
    // byte count.
    const std::string dir = TAV0_TEST_DATA_DIR;
    const std::pair<const char*, std::uintmax_t> files[] = {
        {"Zara1.tn1", 16384},    {"Zara6.tn1", 16384},   {"Filt1.raw", 10800},   {"Filt2.raw", 3600},
        {"Lay1.raw", 4800},      {"Lay3.raw", 1600},     {"Lay4.raw", 1600},     {"Lay7.raw", 4800},
        {"COPYTES1.raw", 30000}, {"HOSAKI1.raw", 16384}, {"HOSAKI2.raw", 16384}, {"STAMP1.raw", 40000},
        {"STAMP6.raw", 40000}};
    for (const auto& [name, size] : files) EXPECT_EQ(std::filesystem::file_size(dir + name), size) << name;
}

}  // namespace tav
