#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "shell/app_state.hpp"

namespace tav::fuzz {

// Takes bytes off the front of a fuzz input; past the end every value is 0.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : rest_(data, size) {}

    std::uint8_t byte() {
        if (rest_.empty()) return 0;
        const std::uint8_t b = rest_.front();
        rest_ = rest_.subspan(1);
        return b;
    }
    int u16() { return byte() | byte() << 8; }
    std::span<const std::uint8_t> take(std::size_t count) {
        count = std::min(count, rest_.size());
        const auto part = rest_.first(count);
        rest_ = rest_.subspan(count);
        return part;
    }
    std::span<const std::uint8_t> rest() const { return rest_; }

private:
    std::span<const std::uint8_t> rest_;
};

// A folder of this process's own for the files a reader is given, emptied before each input.
inline const std::filesystem::path& scratch_folder() {
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() / ("tav0_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

inline void empty_scratch_folder() {
    for (const auto& entry : std::filesystem::directory_iterator(scratch_folder()))
        std::filesystem::remove_all(entry.path());
}

inline void write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The application state with no window yet. It is large and slow to build (the brush tables), so
// one is built per process and what window creation and the file loads change starts afresh.
inline AppState& fresh_state() {
    static const AppState pristine;
    static AppState state;
    state.layer_table = LayerTable{};
    state.image_load_buffer = RgbaBuffer{};
    state.first_image_created = pristine.first_image_created;
    state.newdata_counter = pristine.newdata_counter;
    state.new_image_size = pristine.new_image_size;
    state.last_created_size = pristine.last_created_size;
    state.new_image = pristine.new_image;
    state.pending_file_name = pristine.pending_file_name;
    state.pending_file_path = pristine.pending_file_path;
    state.work_path = pristine.work_path;
    state.transfer = pristine.transfer;
    state.brush = pristine.brush;
    return state;
}

// A failed check: abort, so that libFuzzer keeps the input.
#define FUZZ_CHECK(condition)      \
    do {                           \
        if (!(condition)) abort(); \
    } while (false)

}  // namespace tav::fuzz
