#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tav {

// The fixed tables read from the data folder. Each starts at zero; a missing or short file leaves
// the bytes it did not provide as they were.
struct DataTables {
    static constexpr int texture_count = 6;
    static constexpr int texture_side = 128;
    static constexpr int texture_bytes = texture_side * texture_side;
    static constexpr int texture_pitch = 16904;  // from one pattern's start to the next
    static constexpr int example_side = 40;
    static constexpr int copy_test_file_bytes = 100 * 100 * 3;  // RGB
    static constexpr int stamp_file_bytes = 100 * 100 * 4;
    static constexpr int copy_test_side = 101;
    static constexpr int stamp_positions = 101 * 101 * 4;
    static constexpr int stamp_count = 6;

    std::vector<std::uint8_t> textures = std::vector<std::uint8_t>(texture_pitch * texture_count);
    std::array<std::uint8_t, 60 * 60 * 3> filter_sample_rgb{};
    std::array<std::uint8_t, 60 * 60> filter_sample_alpha{};
    // Lay1..Lay7: pictures 1, 2, 5, 6, 7 hold RGB, 3 and 4 one byte per pixel.
    std::array<std::vector<std::uint8_t>, 7> layer_examples = make_examples();
    // Two identical RGBA tables of the copy brush's test source; alpha = red.
    std::array<std::vector<std::uint8_t>, 2> copy_test = {
        std::vector<std::uint8_t>(copy_test_side * copy_test_side * 4),
        std::vector<std::uint8_t>(copy_test_side* copy_test_side * 4)};
    std::array<std::array<std::uint8_t, texture_bytes>, 2> brush_tips{};
    // Entry (n, s) = byte n of stamp s.
    std::vector<std::array<std::uint32_t, stamp_count>> stamps =
        std::vector<std::array<std::uint32_t, stamp_count>>(stamp_positions);

    const std::uint8_t* texture(int index) const { return textures.data() + index * texture_pitch; }

private:
    static std::array<std::vector<std::uint8_t>, 7> make_examples() {
        std::array<std::vector<std::uint8_t>, 7> e;
        for (int i = 0; i < 7; ++i) e[i].resize(example_side * example_side * (i == 2 || i == 3 ? 1 : 3));
        return e;
    }
};

// Reads every data file from the folder (a name ending with '/'), in table order, stamps last.
void load_data_files(const std::string& data_path, DataTables& tables);

// Reads the six stamps again ("初期設定" of the random panel).
void load_stamp_files(const std::string& data_path, DataTables& tables);

}  // namespace tav
