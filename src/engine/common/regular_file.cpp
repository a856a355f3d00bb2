/*
 * Opens and reads outside files only when they are regular files. Both read forms share
 * open_regular_file, and each reports a failed open as no data rather than as an exception.
 */
#include "common/regular_file.hpp"

#include <algorithm>
#include <filesystem>

namespace tav {

std::optional<std::ifstream> open_regular_file(const std::string& path) {
    std::error_code error;
    // The error_code overload does not throw; a path that does not exist also gives false.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return file;
}

std::size_t read_regular_file(const std::string& path, std::uint8_t* into, std::size_t size) {
    std::optional<std::ifstream> file = open_regular_file(path);
    if (!file) return 0;
    file->read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(size));
    // gcount is what actually arrived, fewer than size when the file ends early.
    return static_cast<std::size_t>(file->gcount());
}

std::optional<std::vector<std::uint8_t>> read_regular_file(const std::string& path, std::size_t limit) {
    std::optional<std::ifstream> file = open_regular_file(path);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::error_code error;
    // The size only sizes the reservation; if it cannot be taken, the read goes ahead without one.
    if (const std::uintmax_t size = std::filesystem::file_size(path, error); !error)
        bytes.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(size, limit)));
    // The file may have grown since its size was taken: the read itself stops at the limit.
    char piece[1 << 16];
    while (bytes.size() < limit) {
        file->read(piece, static_cast<std::streamsize>(std::min(sizeof piece, limit - bytes.size())));
        bytes.insert(bytes.end(), piece, piece + file->gcount());
        // A short read sets eof and fail, which ends the loop after its bytes are kept.
        if (!*file) break;
    }
    // End of file sets only eof and fail, so bad() is left for a real read error.
    if (file->bad()) return std::nullopt;
    return bytes;
}

}  // namespace tav
