/*
 * Checks CDIB's in-memory BMP and the operations on it. Rows hold three bytes per pixel padded to
 * four, the 54-byte header is checked byte for byte, and rows are stored bottom-up with blue
 * first. Further tests cover filling and inverting the whole picture, the size limits, swapping
 * sides, and reading a BMP back, with the refusal message for each kind of damage. Each test
 * builds a picture with create and reads it through get_pixel or the raw block.
 */
#include "image/cdib.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace tav {

namespace {
// Reads a little-endian 32-bit field; the top byte is cast first because, promoted to int, a byte
// of 0x80 or more shifted by 24 would overflow.
std::uint32_t u32(const std::vector<std::uint8_t>& b, int off) {
    return b[off] | b[off + 1] << 8 | b[off + 2] << 16 | static_cast<std::uint32_t>(b[off + 3]) << 24;
}
}  // namespace

TEST(CDIB, RowBytesArePaddedToFour) {
    struct Case {
        int width, row_bytes;
    };
    // Three bytes per pixel rounded up to four, e.g. width 5 gives 15, then 16.
    for (const Case c : {Case{1, 4}, Case{2, 8}, Case{4, 12}, Case{5, 16}, Case{3, 12}}) {
        CDIB dib;
        ASSERT_TRUE(dib.create(c.width, 1, Background::white, {}));
        EXPECT_EQ(dib.row_bytes(), c.row_bytes) << c.width;
    }
}

TEST(CDIB, HeadersByteForByte) {
    CDIB dib;
    ASSERT_TRUE(dib.create(5, 3, Background::black, {}));
    const auto& b = dib.block();
    // A 14-byte file header and a 40-byte info header, then 3 rows of 16 bytes (5 * 3 = 15,
    // padded).
    ASSERT_EQ(b.size(), 54u + 16 * 3);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(u32(b, 2), 54u + 16 * 3);
    EXPECT_EQ(u32(b, 6), 0u);
    // Offset 10 is where the pixel data starts and offset 14 is the info header's size; the
    // positive height at 22 goes with the bottom-up rows checked below.
    EXPECT_EQ(u32(b, 10), 54u);
    EXPECT_EQ(u32(b, 14), 40u);
    EXPECT_EQ(u32(b, 18), 5u);
    EXPECT_EQ(u32(b, 22), 3u);
    EXPECT_EQ(b[26] | b[27] << 8, 1);
    EXPECT_EQ(b[28] | b[29] << 8, 24);
    EXPECT_EQ(u32(b, 30), 0u);
    EXPECT_EQ(u32(b, 34), 0u);
    // Both resolution fields hold the same value; the compression, image size and colour count
    // fields are zero.
    EXPECT_EQ(u32(b, 38), 2952u);
    EXPECT_EQ(u32(b, 42), 2952u);
    EXPECT_EQ(u32(b, 46), 0u);
    EXPECT_EQ(u32(b, 50), 0u);
}

TEST(CDIB, TopLeftPixelIsFirstPixelOfLastRowInMemory) {
    CDIB dib;
    ASSERT_TRUE(dib.create(3, 4, Background::white, {}));
    dib.set_pixel(0, 0, 1, 2, 3);
    const auto& b = dib.block();
    // Row y = 0 is stored last, so it starts at 54 + 3 * 12.
    const std::size_t last_row = 54 + 3 * dib.row_bytes();
    EXPECT_EQ(b[last_row + 0], 3);  // blue first
    EXPECT_EQ(b[last_row + 1], 2);
    EXPECT_EQ(b[last_row + 2], 1);
    EXPECT_EQ(dib.get_pixel(0, 0), (Rgb{1, 2, 3}));
    // The first stored byte belongs to pixel (0, 3), which is still white.
    EXPECT_EQ(b[54], 255);
}

TEST(CDIB, CurrentColourBackgroundFillsEveryRow) {
    CDIB dib;
    ASSERT_TRUE(dib.create(5, 4, Background::current_colour, {10, 20, 30}));
    EXPECT_EQ(dib.row_bytes(), 16);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) ASSERT_EQ(dib.get_pixel(x, y), (Rgb{10, 20, 30}));
}

TEST(CDIB, FillAndInvertTouchEveryPixel) {
    CDIB dib;
    ASSERT_TRUE(dib.create(7, 5, Background::white, {}));
    dib.fill(1, 100, 250);
    // invert maps each channel c to 255 - c, so fill(1, 100, 250) becomes 254, 155, 5.
    dib.invert();
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) ASSERT_EQ(dib.get_pixel(x, y), (Rgb{254, 155, 5}));
}

TEST(CDIB, RefusesSizesOutsideLimits) {
    CDIB dib;
    EXPECT_FALSE(dib.create(0, 5, Background::white, {}));
    EXPECT_FALSE(dib.create(10001, 5, Background::white, {}));
    EXPECT_FALSE(dib.valid());
}

TEST(CDIB, SwapSizeExchangesSidesAndRowBytes) {
    CDIB dib;
    ASSERT_TRUE(dib.create(5, 2, Background::white, {}));
    dib.swap_size();
    EXPECT_EQ(dib.width(), 2);
    EXPECT_EQ(dib.height(), 5);
    EXPECT_EQ(dib.row_bytes(), 8);
    // 54 header bytes plus row_bytes * height, here 8 * 5.
    EXPECT_EQ(dib.total_size(), 54u + 8 * 5);
    EXPECT_EQ(u32(dib.block(), 18), 2u);
}

TEST(CDIB, ReadBmpFileRoundTripsAndRejectsDamage) {
    CDIB source;
    ASSERT_TRUE(source.create(3, 2, Background::white, {}));
    source.set_pixel(2, 1, 9, 8, 7);
    const std::vector<std::uint8_t> good = source.block();

    CDIB read;
    // nullopt means the read succeeded; a failure returns a message.
    EXPECT_EQ(read.read_bmp_file(good), std::nullopt);
    EXPECT_EQ(read.width(), 3);
    EXPECT_EQ(read.get_pixel(2, 1), (Rgb{9, 8, 7}));

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    auto not_bm = good;
    not_bm[0] = 'X';
    auto short_file = good;
    short_file.resize(good.size() - 1);
    auto huge = good;
    // Bytes 18 and 19 make the width 0xFFFF, which is reported as an unsupported size, not as a
    // non-BMP.
    huge[18] = 0xff;
    huge[19] = 0xff;
    auto eight_bit = good;
    eight_bit[28] = 8;
    auto tiny_declared = good;
    // A declared file size of 0 is refused even though every byte is present.
    std::memset(tiny_declared.data() + 2, 0, 4);
    const Case cases[] = {
        {"not BM", not_bm, CDIB::not_bmp_message()},
        {"short", short_file, CDIB::not_bmp_message()},
        {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 20), CDIB::not_bmp_message()},
        {"absurd width", huge, CDIB::unsupported_size_message()},
        {"declared size 0", tiny_declared, CDIB::not_bmp_message()},
        {"8 bits per pixel", eight_bit, CDIB::not_bmp_message()},
    };
    for (const auto& c : cases) {
        CDIB target;
        ASSERT_TRUE(target.create(1, 1, Background::black, {}));
        const auto message = target.read_bmp_file(c.bytes);
        ASSERT_TRUE(message.has_value()) << c.what;
        EXPECT_EQ(*message, c.message) << c.what;
        EXPECT_EQ(target.width(), 1) << c.what;  // the picture it had is kept
    }
}

}  // namespace tav
