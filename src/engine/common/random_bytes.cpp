#include "common/random_bytes.hpp"

namespace tav {

void RandomBytes::fill(std::uint32_t seed) {
    // xorshift32: cheap, reproducible, and good enough for brush scatter.
    std::uint32_t state = seed ? seed : 0x9e3779b9u;
    for (auto& b : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    cursor = 0;
}

int RandomBytes::next() {
    const int value = bytes[cursor];
    cursor = (cursor + 1) % count;
    return value;
}

}  // namespace tav
