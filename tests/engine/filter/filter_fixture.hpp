/*
 * Builds a filter target for the filter tests: a picture of random RGB pixels and, optionally, a
 * layer of random RGBA bytes. Both are wired into a FilterRunTarget that carries the layer's
 * offset. Pixel getters and setters work on layer coordinates. The free helpers build settings
 * from a numbered preset, or a filter that copies a single neighbour.
 */
#pragma once
#include <memory>
#include <random>

#include "filter/filter_presets.hpp"
#include "filter/filter_rect.hpp"
#include "layers/pixel_access.hpp"

namespace tav::testing {

// A window picture with an optional layer (picture point + offset = layer point), both filled
// with random pixels.
struct FilterWindow {
    CDIB picture;
    std::unique_ptr<CLayer2> layer;
    FilterRunTarget target;

    // One seeded generator fills the picture first and then the layer, so a given seed always
    // reproduces both. A layer size of 0 means the picture's size.
    FilterWindow(int w, int h, bool with_layer, unsigned seed = 1, int lw = 0, int lh = 0, int ox = 0,
                 int oy = 0) {
        picture.create(w, h, Background::white, {});
        std::mt19937 rng(seed);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) picture.set_pixel(x, y, rng() & 255, rng() & 255, rng() & 255);
        target.picture = &picture;
        // Without a layer, target.layer and its offsets are left as they are, so the filter works
        // on the picture alone.
        if (with_layer) {
            layer = std::make_unique<CLayer2>(lw ? lw : w, lh ? lh : h, 1);
            // Alpha gets random bytes as well, so tests see the layer's alpha varying.
            for (auto& b : layer->pixels.bytes) b = static_cast<std::uint8_t>(rng());
            target.layer = layer.get();
            target.offset_x = ox;
            target.offset_y = oy;
        }
    }

    Rect whole() const { return {0, 0, picture.width(), picture.height()}; }
    // x and y here are layer coordinates. Subtract the offset from a picture point to find the
    // matching layer pixel.
    Rgba layer_pixel(int x, int y) const {
        const std::uint8_t* p = layer->pixels.at(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    void set_layer_pixel(int x, int y, Rgba v) {
        std::uint8_t* p = layer->pixels.at(x, y);
        p[0] = static_cast<std::uint8_t>(v.r), p[1] = static_cast<std::uint8_t>(v.g);
        p[2] = static_cast<std::uint8_t>(v.b), p[3] = static_cast<std::uint8_t>(v.a);
    }
    Rgb picture_pixel(int x, int y) const { return picture.get_pixel(x, y); }
};

inline FilterSettings preset(int n) {
    FilterSettings s;
    apply_filter_preset(s, n);
    return s;
}

// Preset indices to pass to preset().
inline constexpr int blur = 0, negative = 5;

// A filter that copies one neighbour: weight 1 at `position` (0..8), base 0.
inline FilterSettings copy_neighbour(int position) {
    FilterSettings s;
    s.weights = {};
    s.weights[position] = 1;
    // With the base zeroed, nothing is added to the copied sample.
    s.base = {0, 0, 0, 0};
    return s;
}

}  // namespace tav::testing
