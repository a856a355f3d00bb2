/*
 * Fills DataTables from fixed-name files in a data folder. Every read goes through
 * read_regular_file, so a missing or short file leaves the bytes it did not supply as they were.
 * Most tables take the file's bytes as they are. The copy-test picture is widened from RGB to RGBA
 * into both copy tables, and each stamp file is spread one byte per row into its own column of the
 * stamps table. Names are appended straight to data_path, which must therefore end with '/'.
 */
#include "common/data_files.hpp"

#include "common/regular_file.hpp"

namespace tav {

namespace {

// Reads up to `size` bytes into `into`; returns how many arrived (0 for a missing file).
std::size_t read_file(const std::string& path, std::uint8_t* into, std::size_t size) {
    return read_regular_file(path, into, size);
}

void read_copy_test(const std::string& path, DataTables& t) {
    std::vector<std::uint8_t> rgb(DataTables::copy_test_file_bytes);
    // A trailing partial pixel is dropped: with got = 29999, pixel 9999 would need byte 29999 for
    // its blue, so the loop stops after pixel 9998.
    const std::size_t got = read_file(path, rgb.data(), rgb.size());
    for (std::size_t p = 0; 3 * p + 2 < got; ++p)
        for (auto& table : t.copy_test) {
            std::uint8_t* e = table.data() + 4 * p;
            e[0] = rgb[3 * p];
            e[1] = rgb[3 * p + 1];
            e[2] = rgb[3 * p + 2];
            e[3] = rgb[3 * p];
        }
}

void read_stamp(const std::string& path, int s, DataTables& t) {
    std::vector<std::uint8_t> bytes(DataTables::stamp_file_bytes);
    const std::size_t got = read_file(path, bytes.data(), bytes.size());
    // Only the first `got` rows of column s change; a shorter file on a reload leaves the rest of
    // that column holding earlier bytes.
    for (std::size_t n = 0; n < got; ++n) t.stamps[n][s] = bytes[n];
}

}  // namespace

void load_data_files(const std::string& data_path, DataTables& t) {
    for (int i = 0; i < DataTables::texture_count; ++i)
        read_file(data_path + "Zara" + std::to_string(i + 1) + ".tn1",
                  t.textures.data() + i * DataTables::texture_pitch, DataTables::texture_bytes);
    read_file(data_path + "Filt1.raw", t.filter_sample_rgb.data(), t.filter_sample_rgb.size());
    read_file(data_path + "Filt2.raw", t.filter_sample_alpha.data(), t.filter_sample_alpha.size());
    for (int i = 0; i < 7; ++i)
        read_file(data_path + "Lay" + std::to_string(i + 1) + ".raw", t.layer_examples[i].data(),
                  t.layer_examples[i].size());
    read_copy_test(data_path + "COPYTES1.raw", t);
    read_file(data_path + "HOSAKI1.raw", t.brush_tips[0].data(), DataTables::texture_bytes);
    read_file(data_path + "HOSAKI2.raw", t.brush_tips[1].data(), DataTables::texture_bytes);
    load_stamp_files(data_path, t);
}

void load_stamp_files(const std::string& data_path, DataTables& t) {
    for (int s = 0; s < DataTables::stamp_count; ++s)
        read_stamp(data_path + "STAMP" + std::to_string(s + 1) + ".raw", s, t);
}

}  // namespace tav
