/*
 * Builds and loads the BMP file image that CDIB keeps in memory. make_block writes a 24-bit header
 * over zeroed rows. create and read_bmp_file replace block_ only once the new bytes exist, then
 * set the size fields, so a failure leaves the old picture. fill, invert and swap_size work
 * through row(), which maps a screen row onto bottom-up storage using pixel_offset_ and
 * row_bytes_.
 */
#include "image/cdib.hpp"

#include <algorithm>
#include <cstring>
#include <new>

namespace tav {

namespace {

void put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t get16(const std::uint8_t* p) {
    return p[0] | p[1] << 8;
}
std::int32_t get32(const std::uint8_t* p) {
    // The top byte is widened before the shift so a value of 255 does not overflow int.
    return static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

constexpr int resolution_pixels_per_metre = 2952;

}  // namespace

std::vector<std::uint8_t> CDIB::make_block(int width, int height) {
    const int rb = row_bytes_for(width);
    // With width 5, row_bytes_for gives (15 + 3) & ~3 = 16; at height 2 the block is 54 + 32 = 86
    // bytes.
    const std::size_t size = header_bytes + static_cast<std::size_t>(rb) * height;
    std::vector<std::uint8_t> block(size, 0);
    std::uint8_t* h = block.data();
    h[0] = 'B';
    h[1] = 'M';
    put32(h + 2, static_cast<std::uint32_t>(size));
    put32(h + 10, header_bytes);
    // The compression field at 30 and the image size at 34 stay zero from the vector's initial
    // fill.
    put32(h + 14, 40);
    put32(h + 18, static_cast<std::uint32_t>(width));
    put32(h + 22, static_cast<std::uint32_t>(height));
    put16(h + 26, 1);
    put16(h + 28, 24);
    put32(h + 38, resolution_pixels_per_metre);
    put32(h + 42, resolution_pixels_per_metre);
    return block;
}

bool CDIB::create(int width, int height, Background background, Rgb current_colour) {
    // The max_side bound keeps 3 * width and the block size well within int and size_t.
    if (width < 1 || height < 1 || width > max_side || height > max_side) return false;
    try {
        // If make_block throws, block_ is not assigned and the other fields are not yet touched.
        block_ = make_block(width, height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    width_ = width;
    height_ = height;
    row_bytes_ = row_bytes_for(width);
    pixel_offset_ = header_bytes;
    bytes_per_pixel_ = 3;
    switch (background) {
        case Background::white:
            fill(255, 255, 255);
            break;
        case Background::black:
            fill(0, 0, 0);
            break;
        case Background::current_colour:
            fill(current_colour.red, current_colour.green, current_colour.blue);
            break;
    }
    return true;
}

std::optional<std::string> CDIB::read_bmp_file(std::span<const std::uint8_t> file) {
    if (file.size() < header_bytes || file[0] != 'B' || file[1] != 'M') return not_bmp_message();
    const std::int32_t declared_size = get32(file.data() + 2);
    const std::int32_t offset = get32(file.data() + 10);
    const std::int32_t width = get32(file.data() + 18);
    const std::int32_t height = get32(file.data() + 22);
    const int bits = static_cast<int>(get16(file.data() + 28));
    // The file must be read completely: its declared size has to be there.
    if (declared_size < header_bytes || static_cast<std::size_t>(declared_size) > file.size())
        return not_bmp_message();
    if (width < 1 || height < 1 || width > max_side || height > max_side) return unsupported_size_message();
    // Every pixel routine addresses three bytes per pixel; other depths would read past the rows.
    if (bits != 24) return not_bmp_message();
    // Always 3 here, since only 24 bits gets this far.
    const int bpp = (bits + 7) / 8;
    // The 64-bit row width and product keep offset + rb * height exact; a negative offset fails
    // the lower bound.
    const std::int64_t rb = (static_cast<std::int64_t>(bpp) * width + 3) & ~std::int64_t{3};
    // With width 5 and height 2, rb is 16, so the rows need offset + 32 within declared_size.
    if (offset < header_bytes || offset + rb * height > declared_size) return not_bmp_message();
    std::vector<std::uint8_t> block;
    try {
        block.assign(file.begin(), file.begin() + declared_size);
    } catch (const std::bad_alloc&) {
        return unsupported_size_message();
    }
    // The fields change only after the copy has succeeded.
    block_ = std::move(block);
    width_ = width;
    height_ = height;
    bytes_per_pixel_ = bpp;
    row_bytes_ = static_cast<int>(rb);
    pixel_offset_ = static_cast<std::size_t>(offset);
    return std::nullopt;
}

void CDIB::fill(int r, int g, int b) {
    // A picture never created has height 0 and no rows to write.
    if (height_ < 1) return;
    // One row is built by doubling, then copied: the fill runs at memory speed.
    std::uint8_t* first = row(0);
    const std::size_t used = static_cast<std::size_t>(width_) * 3;
    first[0] = static_cast<std::uint8_t>(b);
    first[1] = static_cast<std::uint8_t>(g);
    first[2] = static_cast<std::uint8_t>(r);
    // Each pass copies what is already done: with width 5 (15 bytes) done grows 3, 6, 12, then by
    // a final step of min(12, 3) = 3 to 15.
    for (std::size_t done = 3; done < used;) {
        const std::size_t step = std::min(done, used - done);
        std::memcpy(first + done, first, step);
        done += step;
    }
    // The row padding bytes are never written.
    for (int y = 1; y < height_; ++y) std::memcpy(row(y), first, used);
}

void CDIB::invert() {
    const std::size_t used = static_cast<std::size_t>(width_) * 3;
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* p = row(y);
        // Only the used bytes of each row are inverted; the padding is skipped.
        for (std::size_t i = 0; i < used; ++i) p[i] = static_cast<std::uint8_t>(255 - p[i]);
    }
}

void CDIB::swap_size() {
    std::swap(width_, height_);
    row_bytes_ = row_bytes_for(width_);
    // The new block is zeroed, so the old pixels are gone after this; the caller must keep them
    // before the call.
    block_ = make_block(width_, height_);
    pixel_offset_ = header_bytes;
    bytes_per_pixel_ = 3;
}

}  // namespace tav
