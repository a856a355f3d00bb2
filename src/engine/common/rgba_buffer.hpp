#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tav {

// width x height x 4 bytes, rows top to bottom, no padding, bytes R, G, B, A.
struct RgbaBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;

    RgbaBuffer() = default;
    RgbaBuffer(int w, int h) : width(w), height(h), bytes(static_cast<std::size_t>(w) * h * 4, 0) {}

    bool empty() const { return bytes.empty(); }
    std::size_t offset(int x, int y) const { return (static_cast<std::size_t>(y) * width + x) * 4; }
    std::uint8_t* at(int x, int y) { return bytes.data() + offset(x, y); }
    const std::uint8_t* at(int x, int y) const { return bytes.data() + offset(x, y); }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

}  // namespace tav
