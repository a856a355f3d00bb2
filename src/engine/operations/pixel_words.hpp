#pragma once
#include <cstdint>
#include <cstring>

namespace tav {

// One RGBA pixel moved as a single 32-bit word; memcpy keeps the byte buffer's type rules and
// compiles to one load or store.
inline std::uint32_t load_pixel(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void store_pixel(std::uint8_t* p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
}

inline void swap_pixels(std::uint8_t* a, std::uint8_t* b) {
    const std::uint32_t va = load_pixel(a), vb = load_pixel(b);
    store_pixel(a, vb);
    store_pixel(b, va);
}

}  // namespace tav
