#pragma once
#include <cstdint>

#include "brush/dab.hpp"

namespace tav {

// Reads and writes of one dab's target, in image coordinates of the window. `i` is the dab index
// of the pixel; only the captured picture of a window without a layer is addressed by it.

struct CaptureAccess {  // a window without a layer: the copy of its picture, alpha 0
    const Dab& dab;
    Rgba read(int, int, int i) const {
        const std::uint8_t* c = dab.capture + 4 * i;
        return {c[0], c[1], c[2], 0};
    }
    void write(int, int, const Rgba&) const {}
};

struct ClampedLayerAccess {  // a layer the dab does not fit in: reads clamp, writes outside drop
    const Dab& dab;
    bool writes;
    Rgba read(int x, int y, int) const { return read_layer_pixel(dab.target, x + dab.ox, y + dab.oy); }
    void write(int x, int y, const Rgba& n) const {
        if (writes) write_layer_pixel(dab.target, x + dab.ox, y + dab.oy, n.r, n.g, n.b, n.a);
    }
};

struct DirectLayerAccess {  // the whole clip box lies inside the layer
    const Dab& dab;
    bool write_rgb, write_alpha;
    std::uint8_t* at(int x, int y) const {
        return dab.target.layer->pixels.at(x + dab.ox + dab.target.offset_x,
                                           y + dab.oy + dab.target.offset_y);
    }
    Rgba read(int x, int y, int) const {
        const std::uint8_t* p = at(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    void write(int x, int y, const Rgba& n) const {
        std::uint8_t* p = at(x, y);
        if (write_rgb) {
            p[0] = static_cast<std::uint8_t>(n.r);
            p[1] = static_cast<std::uint8_t>(n.g);
            p[2] = static_cast<std::uint8_t>(n.b);
        }
        if (write_alpha) p[3] = static_cast<std::uint8_t>(n.a);
    }
};

inline bool clip_inside_layer(const Dab& dab) {
    const LayerTarget& t = dab.target;
    const int dx = dab.ox + t.offset_x, dy = dab.oy + t.offset_y;
    return dab.clip.x0 + dx >= 0 && dab.clip.y0 + dy >= 0 && dab.clip.x1 + dx <= t.layer->pixels.width &&
           dab.clip.y1 + dy <= t.layer->pixels.height;
}

inline void put_stamp(std::uint8_t* out, const Rgba& c, int shown_alpha) {
    out[0] = static_cast<std::uint8_t>(c.r);
    out[1] = static_cast<std::uint8_t>(c.g);
    out[2] = static_cast<std::uint8_t>(c.b);
    out[3] = static_cast<std::uint8_t>(shown_alpha);
}

// Runs body(access) with the access that fits the dab: the captured picture, the layer directly
// when the clip box lies inside it, or clamped reads otherwise. `writes` false keeps the layer
// untouched (the drafter only previews).
template <class Body>
void with_dab_access(const Dab& dab, bool writes, Body&& body) {
    if (!dab.target.valid()) {
        body(CaptureAccess{dab});
    } else if (clip_inside_layer(dab)) {
        body(DirectLayerAccess{dab, writes && dab.target.write_rgb, writes && dab.target.write_alpha});
    } else {
        body(ClampedLayerAccess{dab, writes});
    }
}

// Dab pixels outside the picture carry nothing.
void clear_outside_clip(Dab& dab);

}  // namespace tav
