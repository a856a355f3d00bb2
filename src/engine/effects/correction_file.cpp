/*
 * Reads and writes the five curve store blocks as one fixed-size file named under data_path. The
 * file holds each entry's R, G, B and GRAY bytes side by side, but a block holds each channel's
 * 256 entries together. Parsing and serialising therefore transpose in the same order and must
 * stay mirrored.
 */
#include "effects/correction_file.hpp"

#include "common/regular_file.hpp"
#include "common/replacing_file.hpp"

namespace tav {

bool parse_correction_file(std::span<const std::uint8_t> bytes, CurveBlocks& blocks) {
    if (bytes.size() != correction_file_size) return false;
    std::size_t at = 0;
    for (auto& block : blocks)
        for (int i = 0; i < 256; ++i)
            for (int c = 0; c < curve_channel_count; ++c) block[c][i] = bytes[at++];
    return true;
}

std::vector<std::uint8_t> correction_file_bytes(const CurveBlocks& blocks) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(correction_file_size);
    for (const auto& block : blocks)
        for (int i = 0; i < 256; ++i)
            for (int c = 0; c < curve_channel_count; ++c) bytes.push_back(block[c][i]);
    return bytes;
}

bool read_correction_file(const std::string& data_path, CurveBlocks& blocks) {
    // One byte more than the size, so a longer file is told apart from an exact one.
    const auto bytes = read_regular_file(data_path + correction_file_name, correction_file_size + 1);
    return bytes && parse_correction_file(*bytes, blocks);
}

bool write_correction_file(const std::string& data_path, const CurveBlocks& blocks) {
    const std::vector<std::uint8_t> bytes = correction_file_bytes(blocks);
    return write_file_replacing(data_path + correction_file_name, bytes);
}

}  // namespace tav
