#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "effects/curve_dialog.hpp"

namespace tav {

// "correct1.raw": the five store blocks in order, each 256 entries of R, G, B, GRAY bytes.
inline constexpr const char* correction_file_name = "correct1.raw";
inline constexpr std::size_t correction_file_size = 5120;

// The blocks from the file's bytes; false (blocks untouched) unless there are exactly 5120.
bool parse_correction_file(std::span<const std::uint8_t> bytes, CurveBlocks& blocks);
std::vector<std::uint8_t> correction_file_bytes(const CurveBlocks& blocks);

// Start-up: the file in the data folder, read only when it is a regular file of exactly 5120
// bytes; otherwise the blocks stay as they are. Returns whether it was read.
bool read_correction_file(const std::string& data_path, CurveBlocks& blocks);
// Shutdown: the blocks written whole through a temporary file, so a failed write leaves the old
// file.
bool write_correction_file(const std::string& data_path, const CurveBlocks& blocks);

}  // namespace tav
