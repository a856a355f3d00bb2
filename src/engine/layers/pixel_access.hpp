#pragma once
#include <cstdint>

#include "common/switches.hpp"
#include "layers/layer_table.hpp"

namespace tav {

// Where a brush or the drafter reads and writes layer pixels. Resolved once per dab or
// operation, then used per pixel without further look-ups.
struct LayerTarget {
    CLayer2* layer = nullptr;
    int offset_x = 0;  // layer x = x + offset_x
    int offset_y = 0;
    bool write_rgb = false;
    bool write_alpha = false;

    bool valid() const { return layer != nullptr; }
    bool inside(int x, int y) const { return layer && layer->pixels.contains(x + offset_x, y + offset_y); }
};

// The select layer while compositing with use_select, else the caller's own layer.
LayerTarget resolve_read_target(LayerTable& table, CLayer2* own_layer, bool use_select);

// As for reading, plus which channels a write changes. rgb_target is 1 when the caller paints
// RGB and anything else when it paints alpha; resizing writes every channel.
LayerTarget resolve_write_target(LayerTable& table, const MaskSwitches& masks, CLayer2* own_layer,
                                 bool to_select, int rgb_target, bool resizing = false);

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Coordinates past the right or bottom edge read the last column or row; negative ones read 0.
Rgba read_layer_pixel(const LayerTarget& target, int x, int y);

// The caller's own layer; with canvas_coordinates its origin is subtracted first. Outside the
// layer it is (255, 0, 255, 0).
Rgba read_own_pixel(const CLayer2* own_layer, int x, int y, bool canvas_coordinates);

// Writes the chosen channels; a pixel outside the layer is ignored.
inline void write_layer_pixel(const LayerTarget& t, int x, int y, int r, int g, int b, int a) {
    const int lx = x + t.offset_x, ly = y + t.offset_y;
    if (!t.layer || !t.layer->pixels.contains(lx, ly)) return;
    std::uint8_t* p = t.layer->pixels.at(lx, ly);
    if (t.write_rgb) {
        p[0] = static_cast<std::uint8_t>(r);
        p[1] = static_cast<std::uint8_t>(g);
        p[2] = static_cast<std::uint8_t>(b);
    }
    if (t.write_alpha) p[3] = static_cast<std::uint8_t>(a);
}

}  // namespace tav
