#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/rgba_buffer.hpp"

namespace tav {

// Many decoders drop the fourth byte of a 32-bit BMP. This reads the file's pixels again, bytes
// blue, green, red, alpha of its bottom-up rows, into `buffer` as red, green, blue, alpha. Only
// an uncompressed 32-bit file of exactly the buffer's size is used; anything else returns false
// and leaves the buffer alone.
bool reread_bmp32(std::span<const std::uint8_t> file, RgbaBuffer& buffer);
bool reread_bmp32_file(const std::string& path, RgbaBuffer& buffer);

// False when the file is a BMP whose uncompressed pixel rows, as its header states them, run past
// `file_size`: a decoder stops at the end and leaves the missing rows unwritten. `head` is the
// file's first bytes (54 suffice). Anything else, compressed rows included, gives true: whether
// it is whole is the decoder's to say.
bool bmp_rows_within(std::span<const std::uint8_t> head, std::uintmax_t file_size);

// A 32-bit BMP file image that keeps the alpha: the 54-byte header, then bottom-up rows of blue,
// green, red, alpha.
std::vector<std::uint8_t> encode_bmp32(const RgbaBuffer& buffer);

}  // namespace tav
