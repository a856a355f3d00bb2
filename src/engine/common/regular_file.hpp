#pragma once
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace tav {

// Every file this program reads from outside goes through these. Only a regular file is opened:
// a FIFO or a device would block the open or the read, or never end.

// The file at `path`, open for binary reading, or nothing when it is not a regular file or cannot
// be opened.
std::optional<std::ifstream> open_regular_file(const std::string& path);

// Reads at most `size` bytes of the file into `into`; returns how many arrived (0 when it is not
// a regular file or cannot be opened).
std::size_t read_regular_file(const std::string& path, std::uint8_t* into, std::size_t size);

// At most `limit` bytes of the file, or nothing when it is not a regular file or cannot be read.
std::optional<std::vector<std::uint8_t>> read_regular_file(const std::string& path, std::size_t limit);

}  // namespace tav
