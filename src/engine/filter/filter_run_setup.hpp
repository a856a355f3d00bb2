#pragma once
// What a filter run keeps fixed, shared by the banded run and its reference.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "filter/filter_core.hpp"
#include "filter/filter_pixel.hpp"
#include "filter/filter_rect.hpp"
#include "image/render_layer.hpp"

namespace tav::filter_run {

inline int clamp_to(long long v, int lo, int hi) {
    return static_cast<int>(std::clamp<long long>(v, lo, hi));
}

// Where a run reads and writes, resolved once.
struct Source {
    CDIB* picture = nullptr;
    CLayer2* layer = nullptr;   // null when the window has none or it holds no pixels
    int width = 0, height = 0;  // of the picture
    int layer_width = 0, layer_height = 0;
    int ox = 0, oy = 0;

    // The layer pixel a picture point reads: clamped into the layer when it falls outside.
    int layer_x(int px) const { return clamp_to(static_cast<long long>(px) + ox, 0, layer_width - 1); }
    int layer_y(int py) const { return clamp_to(static_cast<long long>(py) + oy, 0, layer_height - 1); }

    // The pixel the filter sees at a picture point (inside the picture).
    Rgba read(int px, int py) const {
        if (layer) {
            const std::uint8_t* p = layer->pixels.at(layer_x(px), layer_y(py));
            return {p[0], p[1], p[2], p[3]};
        }
        const Rgb c = picture->get_pixel(px, py);
        return {c.red, c.green, c.blue, 0};
    }

    // The layer byte offset a result goes to, or nothing when the point is off the layer.
    std::optional<std::size_t> layer_write_offset(int px, int py) const {
        if (!layer) return std::nullopt;
        const long long lx = static_cast<long long>(px) + ox, ly = static_cast<long long>(py) + oy;
        if (lx < 0 || ly < 0 || lx >= layer_width || ly >= layer_height) return std::nullopt;
        return layer->pixels.offset(static_cast<int>(lx), static_cast<int>(ly));
    }
};

inline bool holds_pixels(const CLayer2* l) {
    return l && l->pixels.width > 0 && l->pixels.height > 0 &&
           l->pixels.bytes.size() >= static_cast<std::size_t>(l->pixels.width) * l->pixels.height * 4;
}

// Everything a run keeps fixed.
struct RunSetup {
    Rect rect;
    Source src;
    FilterKernel kernel;
    FilterPixelRule rule;
    const std::uint8_t* paper = nullptr;  // set when the paper variant runs
    bool alpha_ref = false;
    bool shows_alpha = false;
    // Set when results are drawn through the window's display mapping rather than in place.
    CBitmapView* shown = nullptr;
    RenderOptions display;
    bool test = false;
    int step = 1;
    bool mask_on = false;
    int mask_value = 0;

    bool writable(int alpha_before) const { return !mask_on || alpha_before == mask_value; }
    int plane(int c) const { return c < 3 && alpha_ref ? 3 : c; }

    // Writes the result `v` (RGBA) into the layer pixel `l`: its alpha on a window that shows
    // alpha, else its colour; the rest of the pixel stays.
    void store_layer_pixel(std::uint8_t* l, const std::uint8_t* v) const {
        if (shows_alpha) {
            l[3] = v[3];
        } else {
            l[0] = v[0];
            l[1] = v[1];
            l[2] = v[2];
        }
    }

    // Writes the result `v` (RGBA) into the picture pixel `q` (B, G, R) as the window shows it:
    // its colour, or its alpha as grey.
    void store_picture_pixel(std::uint8_t* q, const std::uint8_t* v) const {
        if (shows_alpha) {
            q[0] = q[1] = q[2] = v[3];
        } else {
            q[0] = v[2];
            q[1] = v[1];
            q[2] = v[0];
        }
    }

    // Draws the result `v` of picture point (x, y), whose pixel was `before`, for the eye. Through
    // the display it is shown as the layer pixel the run leaves (or would leave).
    void draw(int x, int y, const std::uint8_t* before, const std::uint8_t* v) const {
        if (shown) {
            std::uint8_t after[4]{before[0], before[1], before[2], before[3]};
            store_layer_pixel(after, v);
            show_pixel(*shown, x, y, after, display);
        } else if (shows_alpha) {
            src.picture->set_pixel(x, y, v[3], v[3], v[3]);
        } else {
            src.picture->set_pixel(x, y, v[0], v[1], v[2]);
        }
    }
};

// The run's setup, or nothing when there is nothing to run. Greys the panel's base under "Grey".
std::optional<RunSetup> prepare_run(FilterSettings& s, const FilterColours& c, const FilterRunTarget& t,
                                    const FilterRun& run);

}  // namespace tav::filter_run
