#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "common/rgba_buffer.hpp"
#include "layers/layer_creation.hpp"
#include "layers/layer_table.hpp"

namespace tav::testing {

// Every pixel tells where it came from: R = x, G = y, B and A mix both, for pictures below
// 256 x 256.
inline RgbaBuffer numbered(int w, int h) {
    RgbaBuffer buf(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = buf.at(x, y);
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(x * 31 + y * 17);
            p[3] = static_cast<std::uint8_t>(255 - x - y);
        }
    return buf;
}

inline RgbaBuffer random_picture(int w, int h, std::mt19937& rng) {
    RgbaBuffer buf(w, h);
    std::uniform_int_distribution<int> byte(0, 255);
    for (auto& v : buf.bytes) v = static_cast<std::uint8_t>(byte(rng));
    return buf;
}

inline std::uint32_t pixel(const RgbaBuffer& buf, int x, int y) {
    const std::uint8_t* p = buf.at(x, y);
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The layers only keep the window pointer; nothing here follows it.
inline CBitmapView* stand_in_window() {
    return reinterpret_cast<CBitmapView*>(0x1000);
}

inline int add_layer(LayerTable& table, int id, RgbaBuffer pixels, int origin_x = 0, int origin_y = 0) {
    const WindowLayerSource source{stand_in_window(), id, "layer" + std::to_string(id), origin_x, origin_y};
    return create_layer_from_window(table, pixels, source);
}

}  // namespace tav::testing
