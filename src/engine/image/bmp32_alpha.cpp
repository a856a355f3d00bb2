/*
 * Reads and writes 32-bit BMP images by hand, using little-endian helpers at fixed header offsets.
 * reread_bmp32 checks the signature, depth, compression, size and pixel extent before it touches
 * the buffer, then turns each BGRA row into RGBA. The file variant caps how much is read.
 * bmp_rows_within compares a header's stated rows with a file size, and encode_bmp32 does the
 * reverse conversion of reread_bmp32.
 */
#include "image/bmp32_alpha.hpp"

#include "common/regular_file.hpp"
#include "image/cdib.hpp"

namespace tav {

namespace {

constexpr std::size_t file_header_bytes = 14;
constexpr std::size_t info_header_bytes = 40;

std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    // The top byte is widened to uint32 before the 24-bit shift, since a promoted int holding 255
    // shifted that far would overflow.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

bool reread_bmp32(std::span<const std::uint8_t> file, RgbaBuffer& buffer) {
    if (file.size() < file_header_bytes + info_header_bytes || file[0] != 'B' || file[1] != 'M') return false;
    const std::uint32_t pixel_offset = u32(file, 10);
    const std::uint32_t header_size = u32(file, 14);
    const auto width = static_cast<std::int32_t>(u32(file, 18));
    const auto signed_height = static_cast<std::int32_t>(u32(file, 22));
    // Offset 28 is the bit count and offset 30 the compression, so any compressed or bit-field
    // file is refused.
    if (header_size < info_header_bytes || u16(file, 28) != 32 || u32(file, 30) != 0) return false;
    // Negating INT32_MIN would overflow.
    if (signed_height == INT32_MIN) return false;
    const int height = signed_height < 0 ? -signed_height : signed_height;
    // The byte-count check keeps every buffer.at write below inside the buffer.
    if (width != buffer.width || height != buffer.height || width < 1 || height < 1 ||
        buffer.bytes.size() != static_cast<std::size_t>(width) * height * 4)
        return false;
    const std::size_t row_bytes = static_cast<std::size_t>(width) * 4;
    // The offset is bounded first so the subtraction cannot wrap. Rows of four-byte pixels need no
    // padding: width 3, height 2 needs 24 bytes after the offset.
    if (pixel_offset < file_header_bytes + header_size || pixel_offset > file.size() ||
        file.size() - pixel_offset < row_bytes * height)
        return false;
    // A positive height means bottom-up rows, so file row 0 lands in buffer row height - 1.
    const bool bottom_up = signed_height > 0;
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* src = file.data() + pixel_offset + row * row_bytes;
        std::uint8_t* dst = buffer.at(0, bottom_up ? height - 1 - row : row);
        for (int x = 0; x < width; ++x, src += 4, dst += 4) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            dst[3] = src[3];
        }
    }
    return true;
}

bool reread_bmp32_file(const std::string& path, RgbaBuffer& buffer) {
    // A 32-bit file of the buffer's size cannot be much larger than its pixels.
    const std::size_t limit = buffer.bytes.size() + (1u << 16);
    // Asking for one byte past the limit lets an oversized file show up as too large rather than
    // as a cut-off read.
    const std::optional<std::vector<std::uint8_t>> bytes = read_regular_file(path, limit + 1);
    if (!bytes || bytes->size() > limit) return false;
    return reread_bmp32(*bytes, buffer);
}

bool bmp_rows_within(std::span<const std::uint8_t> head, std::uintmax_t file_size) {
    // Input that is not a BMP is left for the decoder to judge.
    if (head.size() < file_header_bytes + info_header_bytes || head[0] != 'B' || head[1] != 'M') return true;
    constexpr std::uint32_t plain = 0, bit_fields = 3, alpha_bit_fields = 6;
    const std::uint32_t compression = u32(head, 30);
    if (compression != plain && compression != bit_fields && compression != alpha_bit_fields) return true;
    const std::uint64_t pixel_offset = u32(head, 10);
    const std::int64_t width = static_cast<std::int32_t>(u32(head, 18));
    const std::int64_t height = static_cast<std::int32_t>(u32(head, 22));
    const std::int64_t bits = u16(head, 28);
    if (width < 1 || height == 0 || bits < 1) return true;
    // Rows are padded to 32 bits: width 5 at 24 bits gives (120 + 31) / 32 * 4 = 16 bytes. The
    // 64-bit math holds any header's width times bits.
    const std::uint64_t row_bytes = static_cast<std::uint64_t>((width * bits + 31) / 32 * 4);
    const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
    if (pixel_offset > file_size) return false;
    // Dividing the remaining bytes by the row count avoids the overflow of row_bytes * rows. Rows
    // is never zero, because height 0 returned earlier. For example, 100 bytes over 7 rows gives
    // 14, less than 16, so the result is false.
    return row_bytes <= (file_size - pixel_offset) / rows;
}

std::vector<std::uint8_t> encode_bmp32(const RgbaBuffer& buffer) {
    const std::size_t pixel_bytes = buffer.bytes.size();
    std::vector<std::uint8_t> b(CDIB::header_bytes + pixel_bytes, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, CDIB::header_bytes);
    put32(b, 14, info_header_bytes);
    put32(b, 18, static_cast<std::uint32_t>(buffer.width));
    put32(b, 22, static_cast<std::uint32_t>(buffer.height));
    put16(b, 26, 1);
    put16(b, 28, 32);
    // Image size field; offsets 38 and 42 take the same resolution value CDIB writes.
    put32(b, 34, static_cast<std::uint32_t>(pixel_bytes));
    put32(b, 38, 2952);
    put32(b, 42, 2952);
    std::uint8_t* dst = b.data() + CDIB::header_bytes;
    // Buffer rows are written last to first, to match the positive height stored at offset 22.
    for (int y = buffer.height - 1; y >= 0; --y) {
        const std::uint8_t* src = buffer.at(0, y);
        for (int x = 0; x < buffer.width; ++x, src += 4, dst += 4) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            dst[3] = src[3];
        }
    }
    return b;
}

}  // namespace tav
