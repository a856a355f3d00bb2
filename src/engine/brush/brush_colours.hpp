#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

#include "brush/copy_mapping.hpp"
#include "brush/copy_source_read.hpp"
#include "brush/dab.hpp"
#include "common/blend.hpp"
#include "filter/filter_neighbourhoods.hpp"
#include "filter/filter_pixel.hpp"
#include "layers/pixel_access.hpp"

namespace tav {

// Where the normal routine takes each pixel's brush colour from. at() gives the colour of the
// pixel at image point (x, y), dab index i, reading the target through `access` where it must, or
// returns false when the pixel is to be left as it is.

// The current colour and alpha density.
struct CurrentColour {
    Rgba colour;
    template <class Access>
    bool at(const Access&, int, int, int, Rgba& out) const {
        out = colour;
        return true;
    }
};

// The eraser's FIX picture, read by eraser_fill; -1 marks pixels without one.
struct FixColour {
    const std::int32_t* fix;
    template <class Access>
    bool at(const Access&, int, int, int i, Rgba& out) const {
        const std::int32_t* f = fix + 4 * i;
        if (f[0] < 0) return false;
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
};

// The mean of the eight neighbours.
struct LensColour {
    Rect clip;  // neighbours past the clip box read its edge
    Rect box;
    int size;
    template <class Access>
    bool at(const Access& access, int x, int y, int, Rgba& out) const {
        int r = 0, g = 0, b = 0, a = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            const int ny = std::clamp(y + dy, clip.y0, clip.y1 - 1);
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0) continue;
                const int nx = std::clamp(x + dx, clip.x0, clip.x1 - 1);
                const Rgba n = access.read(nx, ny, (ny - box.y0) * size + (nx - box.x0));
                r += n.r, g += n.g, b += n.b, a += n.a;
            }
        }
        out = {r / 8, g / 8, b / 8, a / 8};
        return true;
    }
};

// The copy source; nothing without a select layer. A drafter copy's mapping, when one is set,
// decides instead.
struct CopyColour {
    CopyReader reader;
    const CopyMapping* mapping = nullptr;
    template <class Access>
    bool at(const Access&, int x, int y, int, Rgba& out) const {
        if (mapping) return mapping->source_pixel(x, y, out);
        if (!reader.valid()) return false;
        out = reader.read(x, y);
        return true;
    }
};

// Stamp mode: the selected stamp stretched over the dab box. Each channel moves from the stamp
// colour curve's value (which bends toward the current colour at mid-grey) back toward the stamp's
// own value by its spread p1..p3, so a mid-grey stamp takes the current colour. The alpha of the
// colour handed out is the stamp's weight: its alpha, spread by p4 once it reaches 11.
struct StampColour {
    static constexpr int side = 100;
    const std::array<std::uint32_t, 6>* stamps;  // entry ((row * 100 + column) * 4 + channel)
    int stamp;
    int x0, y0;                                  // the dab box's top-left
    std::array<std::uint8_t, 64> columns, rows;  // stamp column / row of each dab column / row
    const std::array<std::array<std::uint8_t, 256>, 4>* curves;
    std::array<int, 4> spreads;

    template <class Access>
    bool at(const Access&, int x, int y, int, Rgba& out) const {
        const std::array<std::uint32_t, 6>* px = stamps + (rows[y - y0] * side + columns[x - x0]) * 4;
        const auto value = [&](int c) {
            return static_cast<int>(std::min<std::uint32_t>(px[c][stamp], 255));
        };
        const auto spread = [&](int c) { return blend_toward((*curves)[c][value(c)], value(c), spreads[c]); };
        const int a = value(3);
        out = {spread(0), spread(1), spread(2), a < 11 ? a : spread(3)};
        return true;
    }
};

// The picture around a dab as it was before the dab: the dab box with a one-pixel border, R, G,
// B, A per pixel, each point clamped into the picture. The two filter brushes sample it, so no
// pixel sees a neighbour the same dab has already changed.
struct DabNeighbourhood {
    const std::uint8_t* pixels;
    int x0, y0;  // image point of the first entry: the box's top-left less one
    int stride;  // entries per row: the dab size plus two
    // The nine samples of channel c (0 R, 1 G, 2 B, 3 A) around dab pixel (x, y).
    FilterSamples samples(int x, int y, int c) const {
        return rgba_samples(pixels + 4 * ((y - y0) * stride + (x - x0)), 4 * stride, c);
    }
};

// The relief brush: each pixel becomes the filter of the paper texture under it (or, with
// "alpha参照", of the pixel's alpha neighbourhood), its base the pixel moved toward the colour.
struct ReliefColour {
    FilterKernel kernel;
    FilterPixelRule rule;
    const std::uint8_t* paper;
    bool alpha_samples;
    DabNeighbourhood around;
    template <class Access>
    bool at(const Access& access, int x, int y, int i, Rgba& out) const {
        const Rgba t = access.read(x, y, i);
        const FilterSamples samples = alpha_samples ? around.samples(x, y, 3) : paper_samples(paper, x, y);
        out = filter_pixel_shared(kernel, rule, t, samples);
        return true;
    }
};

// The filter test brush: each pixel becomes the filter of the picture around it.
struct FilterTestColour {
    FilterKernel kernel;
    FilterPixelRule rule;
    bool alpha_samples;
    DabNeighbourhood around;
    template <class Access>
    bool at(const Access& access, int x, int y, int i, Rgba& out) const {
        const Rgba t = access.read(x, y, i);
        out = alpha_samples ? filter_pixel_shared(kernel, rule, t, around.samples(x, y, 3))
                            : filter_pixel(kernel, rule, t, [&](int c) { return around.samples(x, y, c); });
        return true;
    }
};

}  // namespace tav
