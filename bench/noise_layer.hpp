#pragma once
// A layer of random bytes for the composite benchmarks: every pixel differs, so no mode or mask
// takes a shortcut.
#include <cstdint>
#include <cstring>

#include "common/rgba_buffer.hpp"

namespace tav::bench {

inline RgbaBuffer noise(int width, int height, std::uint64_t seed) {
    RgbaBuffer buf(width, height);
    std::uint64_t s = seed * 0x9E3779B97F4A7C15ull + 1;
    for (std::size_t i = 0; i + 8 <= buf.bytes.size(); i += 8) {
        s ^= s << 13, s ^= s >> 7, s ^= s << 17;
        std::memcpy(&buf.bytes[i], &s, 8);
    }
    return buf;
}

}  // namespace tav::bench
