// The window picture's BMP reader: any bytes either become a picture whose every pixel can be
// read and changed, or a message with the old picture left as it was.
#include <cstdlib>

#include "fuzz_input.hpp"
#include "image/cdib.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tav::CDIB dib;
    FUZZ_CHECK(dib.create(3, 2, tav::Background::white, {}));
    const std::vector<std::uint8_t> before = dib.block();
    if (dib.read_bmp_file({data, size})) {
        FUZZ_CHECK(dib.block() == before && dib.width() == 3 && dib.height() == 2);
        return 0;
    }
    FUZZ_CHECK(dib.width() >= 1 && dib.height() >= 1);
    FUZZ_CHECK(dib.width() <= tav::CDIB::max_side && dib.height() <= tav::CDIB::max_side);
    unsigned long long sum = 0;
    for (int y = 0; y < dib.height(); ++y)
        for (int x = 0; x < dib.width(); ++x) sum += dib.get_pixel(x, y).red;
    dib.set_pixel(dib.width() - 1, 0, 1, 2, 3);
    dib.invert();
    dib.fill(4, 5, 6);
    FUZZ_CHECK(sum <= 255ull * dib.width() * dib.height());
    return 0;
}
