// The re-read of a 32-bit BMP's alpha, into a buffer of the size the picture's header states (as
// after a decode) or of another size: it either fills the buffer whole or leaves it alone, and
// what it writes, encode_bmp32 writes back byte for byte. Also the check that a BMP holds every
// row its header states, on the input's header against every file size.
#include "image/bmp32_alpha.hpp"

#include <cstdlib>

#include "fuzz_input.hpp"

namespace {

std::int32_t i32(const std::uint8_t* data, std::size_t size, std::size_t at) {
    if (at + 4 > size) return 0;
    return static_cast<std::int32_t>(data[at] | data[at + 1] << 8 | data[at + 2] << 16 |
                                     static_cast<std::uint32_t>(data[at + 3]) << 24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    // A file that lacks rows lacks them still when shorter.
    if (!tav::bmp_rows_within(file, size)) FUZZ_CHECK(!tav::bmp_rows_within(file, size / 2));

    long long width = i32(data, size, 18), height = i32(data, size, 22);
    if (height < 0) height = -height;
    // The size the decoder would report, within what a fuzz run can hold; else a small one.
    if (width < 1 || height < 1 || width * height > (1 << 18)) width = 3, height = 2;
    tav::RgbaBuffer buffer(static_cast<int>(width), static_cast<int>(height));
    for (std::size_t i = 0; i < buffer.bytes.size(); ++i) buffer.bytes[i] = static_cast<std::uint8_t>(i * 7);
    const tav::RgbaBuffer before = buffer;
    if (!tav::reread_bmp32(file, buffer)) {
        FUZZ_CHECK(buffer.bytes == before.bytes);
        return 0;
    }
    tav::RgbaBuffer again(buffer.width, buffer.height);
    FUZZ_CHECK(tav::reread_bmp32(tav::encode_bmp32(buffer), again));
    FUZZ_CHECK(again.bytes == buffer.bytes);
    return 0;
}
