#include "operations/layer_mirror.hpp"

#include <algorithm>
#include <cstdint>

#include "operations/pixel_words.hpp"

namespace tav {
namespace {

bool usable(const RgbaBuffer& pixels) {
    return pixels.width > 0 && pixels.height > 0 &&
           pixels.bytes.size() == static_cast<std::size_t>(pixels.width) * pixels.height * 4;
}

// Reverses the order of n pixels starting at first.
void reverse_pixels(std::uint8_t* first, std::size_t n) {
    std::uint8_t* last = first + 4 * n;
    for (std::size_t k = 0; k < n / 2; ++k) {
        last -= 4;
        swap_pixels(first, last);
        first += 4;
    }
}

}  // namespace

void mirror_left_right(RgbaBuffer& pixels) {
    if (!usable(pixels)) return;
    for (int y = 0; y < pixels.height; ++y) reverse_pixels(pixels.at(0, y), pixels.width);
}

void mirror_up_down(RgbaBuffer& pixels) {
    if (!usable(pixels)) return;
    const std::size_t row_bytes = static_cast<std::size_t>(pixels.width) * 4;
    for (int y = 0; y < pixels.height / 2; ++y)
        std::swap_ranges(pixels.at(0, y), pixels.at(0, y) + row_bytes, pixels.at(0, pixels.height - 1 - y));
}

void turn_half(RgbaBuffer& pixels) {
    if (!usable(pixels)) return;
    // Reversing the whole sequence exchanges i with n - 1 - i everywhere, the middle row included.
    reverse_pixels(pixels.bytes.data(), static_cast<std::size_t>(pixels.width) * pixels.height);
}

}  // namespace tav
