#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "layers/composite_correction.hpp"
#include "layers/layer_creation.hpp"
#include "layers/layer_table.hpp"

namespace tav::testing {

inline RgbaBuffer filled(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    RgbaBuffer buf(w, h);
    for (std::size_t i = 0; i < buf.bytes.size(); i += 4) {
        buf.bytes[i] = r;
        buf.bytes[i + 1] = g;
        buf.bytes[i + 2] = b;
        buf.bytes[i + 3] = a;
    }
    return buf;
}

inline RgbaBuffer random_pixels(int w, int h, std::mt19937& rng) {
    RgbaBuffer buf(w, h);
    std::uniform_int_distribution<int> byte(0, 255), pick(0, 9);
    for (auto& v : buf.bytes) {
        // Plenty of 0 and 255: the ends are where the mixing rules differ.
        const int p = pick(rng);
        v = static_cast<std::uint8_t>(p == 0 ? 0 : p == 1 ? 255 : byte(rng));
    }
    return buf;
}

// The window a layer of these tests is shown in. The layers only keep the pointer; nothing here
// follows it.
inline CBitmapView* stand_in_window() {
    return reinterpret_cast<CBitmapView*>(0x1000);
}

// A layer as a window would hand it over; ids are the window ids 100, 101, ...
inline int add_window_layer(LayerTable& table, RgbaBuffer pixels, int origin_x = 0, int origin_y = 0,
                            std::optional<LayerOptions> options = std::nullopt, bool with_window = true) {
    const int id = 100 + table.count();
    WindowLayerSource source{with_window ? stand_in_window() : nullptr, id, "layer" + std::to_string(id),
                             origin_x, origin_y};
    return create_layer_from_window(table, pixels, source, options);
}

// Layer ids in table order, from order_ids.
inline std::vector<int> order_of(const LayerTable& table) {
    return {table.order_ids.begin() + 1, table.order_ids.begin() + 1 + table.count()};
}

// Layer ids in table order, from the records; must always match order_of.
inline std::vector<int> records_of(const LayerTable& table) {
    std::vector<int> ids;
    for (const auto& layer : table.layers) ids.push_back(layer->layer_id);
    return ids;
}

// Correction tables far from the identity, so a layer that skips them shows.
inline CompositeCorrection uneven_correction() {
    CompositeCorrection c;
    for (int i = 0; i < 256; ++i) {
        c.density[i] = static_cast<std::uint8_t>(255 - i / 3);
        c.colour[i] = {static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * i / 255),
                       static_cast<std::uint8_t>(i / 2 + 64)};
    }
    return c;
}

}  // namespace tav::testing
