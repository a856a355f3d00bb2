#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "common/blend.hpp"
#include "common/work_progress.hpp"
#include "tone/tone_display_rows.hpp"
#include "tone/tone_engine.hpp"

namespace tav {

// What one window's (or layer's) tone display needs: its own 8 x 8 table copy and settings, and
// the process-wide custom table and pattern list.
struct ToneMapping {
    const ToneTable8* table8 = nullptr;
    const ToneEngine* engine = nullptr;
    ToneParams params;
    bool alpha_display = false;  // the window shows its alpha plane

    bool usable() const { return table8 != nullptr && engine != nullptr; }
};

// Coordinates wrap like positive ones for negative values as well.
constexpr int tone_cell(int v, int n) {
    const int m = v % n;
    return m < 0 ? m + n : m;
}

// The tone value of the table in use at (x, y) for a level.
struct ToneLookup {
    const ToneTable8* table8 = nullptr;
    const ToneTable128* table128 = nullptr;  // the custom table when it is the one in use
    int value8(int x, int y, int level) const {
        return table8->at(tone_cell(x, ToneTable8::side), tone_cell(y, ToneTable8::side), level);
    }
    int value128(int x, int y, int level) const {
        if (!table128 || !table128->ready()) return 255;
        return table128->at(tone_cell(x, ToneTable128::side), tone_cell(y, ToneTable128::side), level);
    }
    int operator()(int x, int y, int level) const {
        return table128 ? value128(x, y, level) : value8(x, y, level);
    }
};

// The display mapping of one pixel at composite position (x, y). Channels are 0 .. 255.
inline void tone_pixel(const ToneMapping& m, int x, int y, int& r, int& g, int& b, int& a) {
    if (!m.usable()) return;
    const ToneEngine& e = *m.engine;
    const ToneParams& p = m.params;
    if (p.extended) {
        const ToneLookup lookup{m.table8, &e.table128};
        if (b != 255) {
            const CTone1* tone = e.listed(b);
            const int byte = tone ? tone->pattern[tone_cell(y, tone_pattern_side) * tone_pattern_side +
                                                  tone_cell(x, tone_pattern_side)]
                                  : 255 - b;
            r = g = b = 255 - byte;
        } else if (g != 255) {
            r = g = b = lookup.value128(x, y, 255 - g);
        } else if (r != 255) {
            r = g = b = lookup.value8(x, y, 255 - r);
        } else {
            a = 255;
        }
        return;
    }
    const ToneLookup T{m.table8, p.custom ? &e.table128 : nullptr};
    const bool inv = p.invert;
    const auto masked = [&](int level) { return inv ? T(x, y, level) : 255 - T(x, y, level); };
    if (m.alpha_display) {
        if (!p.alpha_mask) return;
        a = masked(a);
        r = g = b = masked((r + g + b) / 3);
        return;
    }
    const int a0 = a;
    if (p.alpha_mask) a = masked(a0);
    switch (p.colour_mode) {
        case 1: {
            const int level = p.alpha_mask ? a0 : 255 - (r + g + b) / 3;
            const int c = T(x, y, level);
            const int w = inv ? c : 255 - c;
            r = blend_toward(255, r, w);
            g = blend_toward(255, g, w);
            b = blend_toward(255, b, w);
            break;
        }
        case 2: {
            if (p.alpha_mask) {
                const int k = inv ? 255 - a0 : a0;
                r = blend_toward(255, r, k);
                g = blend_toward(255, g, k);
                b = blend_toward(255, b, k);
            }
            const auto own = [&](int c) { return inv ? 255 - T(x, y, c) : T(x, y, 255 - c); };
            r = own(r);
            g = own(g);
            b = own(b);
            break;
        }
        case 3:
            break;
        default: {  // mono, and any number the record should not hold
            const int level = p.alpha_mask ? a0 : 255 - (r + g + b) / 3;
            int v = T(x, y, level);
            if (inv) v = 255 - v;
            r = g = b = v;
            break;
        }
    }
}

// tone_pixel over `count` RGBA pixels of one row starting at position (x, y).
void tone_convert_row(const ToneMapping& m, int x, int y, std::uint8_t* rgba, int count);

// Converts a whole RGBA picture whose (0, 0) sits at composite position (origin_x, origin_y),
// reporting the part of the rows done.
void tone_convert_picture(const ToneMapping& m, std::span<std::uint8_t> rgba, int width, int height,
                          int origin_x = 0, int origin_y = 0, const WorkProgress& progress = {});

// The fast display of the common case, mono without alpha mask tone or extended tone. With the
// 8 x 8 table: the grey of every sum R + G + B at every cell, so a pixel costs one load. With the
// custom table (16384 cells, too many for sum tables): the level of every sum, then the cell's
// value. Other settings have no plan (`ready` false) and go pixel by pixel.
struct ToneDisplayPlan {
    bool ready = false;
    int side = 8;
    // side x side cells (cell (x, y) at y * side + x) of tone_sums_per_cell sums each.
    std::vector<std::uint8_t> grey;
    const std::uint8_t* cell_row(int y) const {
        return grey.data() + static_cast<std::size_t>(tone_cell(y, side)) * side * tone_sums_per_cell;
    }
    // The custom table's display: the level 255 - sum / 3 of every sum, and the invert switch.
    const ToneTable128* custom = nullptr;
    std::array<std::uint8_t, tone_sums_per_cell> level_of_sum{};
    bool invert = false;
};
ToneDisplayPlan plan_tone_display(const ToneMapping& m);

// The display colours (B | G << 8 | R << 16) of `count` pixels through the plan; pixel i of
// `rgba` sits at position (x + i, y), or (x - i, y) when `reverse`.
void tone_display_colours(const ToneDisplayPlan& plan, int x, int y, const std::uint8_t* rgba,
                          std::uint32_t* out, int count, bool reverse);
// The same colours written straight into `count` B, G, R byte triples, left to right (the display
// row when it is not mirrored): the loads, the sum and the store are all a pixel costs.
enum class ToneRowVectors { allowed, plain_only };  // plain_only: the reference for tests
void tone_display_bgr(const ToneDisplayPlan& plan, int x, int y, const std::uint8_t* rgba, std::uint8_t* bgr,
                      int count, ToneRowVectors vectors = ToneRowVectors::allowed);

}  // namespace tav
