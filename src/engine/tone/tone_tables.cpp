/*
 * Builds the tone tables. tone_build_base turns one of the eight threshold matrices into hard 0 or
 * 255 values for every level of the 8 x 8 table, and records in the level map the level at which
 * each threshold is first reached. tone_complete_base then turns those jumps into ramps. The
 * custom 128 x 128 table is filled band by band with greys or patterns, then smoothed by
 * tone_complete_custom.
 */
#include "tone/tone_tables.hpp"

#include <algorithm>

namespace tav {

namespace {

// Set n is entry n - 1. Each entry's first number is the largest threshold in its grid.
constexpr std::array<ToneMatrix, 8> matrices = {{
    {44,
     {{{1, 2, 12, 40, 44, 38, 13, 5},
       {3, 4, 20, 28, 36, 32, 24, 7},
       {10, 16, 26, 15, 11, 17, 27, 19},
       {43, 35, 21, 9, 6, 8, 22, 30},
       {44, 39, 13, 5, 1, 2, 12, 41},
       {37, 31, 25, 7, 3, 4, 20, 34},
       {11, 18, 27, 19, 10, 14, 26, 15},
       {6, 8, 23, 33, 42, 29, 21, 9}}}},
    {9,
     {{{1, 2, 4, 8, 9, 8, 4, 2},
       {2, 3, 6, 7, 8, 7, 5, 3},
       {4, 5, 6, 5, 4, 6, 6, 6},
       {8, 7, 6, 3, 2, 3, 5, 7},
       {9, 8, 4, 2, 1, 2, 4, 8},
       {8, 7, 5, 3, 2, 3, 6, 7},
       {4, 6, 6, 6, 4, 5, 6, 5},
       {2, 3, 5, 7, 8, 7, 6, 3}}}},
    {20,
     {{{1, 4, 7, 16, 20, 19, 16, 7},
       {4, 4, 7, 16, 19, 19, 16, 7},
       {7, 7, 10, 13, 16, 16, 13, 10},
       {16, 16, 13, 10, 7, 7, 10, 13},
       {20, 19, 16, 7, 1, 4, 7, 16},
       {19, 19, 16, 7, 4, 4, 7, 16},
       {16, 16, 13, 10, 7, 7, 10, 13},
       {7, 7, 10, 13, 16, 16, 13, 10}}}},
    {20,
     {{{1, 4, 8, 17, 20, 19, 17, 8},
       {4, 4, 8, 17, 19, 19, 17, 8},
       {8, 8, 10, 13, 17, 17, 13, 10},
       {17, 17, 13, 10, 8, 8, 10, 13},
       {20, 19, 17, 8, 1, 4, 8, 17},
       {19, 19, 17, 8, 4, 4, 8, 17},
       {17, 17, 13, 10, 8, 8, 10, 13},
       {8, 8, 10, 13, 17, 17, 13, 10}}}},
    {20,
     {{{1, 4, 8, 17, 20, 19, 17, 8},
       {4, 4, 8, 17, 19, 19, 17, 8},
       {8, 8, 11, 14, 17, 17, 14, 11},
       {17, 17, 14, 11, 8, 8, 11, 14},
       {20, 19, 17, 8, 1, 4, 8, 17},
       {19, 19, 17, 8, 4, 4, 8, 17},
       {17, 17, 14, 11, 8, 8, 11, 14},
       {8, 8, 11, 14, 17, 17, 14, 11}}}},
    {8,
     {{{1, 4, 8, 4, 1, 4, 8, 4},
       {4, 6, 4, 6, 4, 6, 4, 6},
       {8, 4, 1, 4, 8, 4, 1, 4},
       {4, 6, 4, 6, 4, 6, 4, 6},
       {1, 4, 8, 4, 1, 4, 8, 4},
       {4, 6, 4, 6, 4, 6, 4, 6},
       {8, 4, 1, 4, 8, 4, 1, 4},
       {4, 6, 4, 6, 4, 6, 4, 6}}}},
    {8,
     {{{2, 4, 8, 4, 2, 4, 8, 4},
       {4, 6, 4, 6, 4, 6, 4, 6},
       {8, 4, 2, 4, 8, 4, 2, 4},
       {4, 6, 4, 6, 4, 6, 4, 6},
       {2, 4, 8, 4, 2, 4, 8, 4},
       {4, 6, 4, 6, 4, 6, 4, 6},
       {8, 4, 2, 4, 8, 4, 2, 4},
       {4, 6, 4, 6, 4, 6, 4, 6}}}},
    {8,
     {{{2, 5, 8, 5, 2, 5, 8, 5},
       {5, 7, 5, 7, 5, 7, 5, 7},
       {8, 5, 2, 5, 8, 5, 2, 5},
       {5, 7, 5, 7, 5, 7, 5, 7},
       {2, 5, 8, 5, 2, 5, 8, 5},
       {5, 7, 5, 7, 5, 7, 5, 7},
       {8, 5, 2, 5, 8, 5, 2, 5},
       {5, 7, 5, 7, 5, 7, 5, 7}}}},
}};

// Band 0 maps to block 15, so its 16 levels are 240 .. 255, while band 15 lands at levels 0 .. 15.
constexpr int block_of_band(int band) {
    return tone_band_count - 1 - band;
}

}  // namespace

const ToneMatrix& tone_matrix(int set) {
    return set >= 1 && set <= 8 ? matrices[set - 1] : matrices[0];
}

void tone_build_base(ToneTable8& table, ToneLevelMap& map, int set) {
    const ToneMatrix& m = tone_matrix(set);
    // The running sum is single precision on purpose: its rounding decides at which level each
    // threshold is first reached.
    const float step = static_cast<float>(m.maximum) / 255.0f;
    float v = 0.0f;
    map[0] = 0;
    for (int t = m.maximum + 1; t < 256; ++t) map[t] = 255;
    int last = 0;
    for (int i = 0; i < 256; ++i) {
        const int reached = static_cast<int>(v);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const int threshold = m.rows[y][x];
                table.at(x, y, i) = threshold <= reached && threshold != 0 ? 0 : 255;
            }
        // All maxima are at most 44, so the step stays below 1 and reached rises by at most one
        // per level; each threshold reached therefore gets its own first level.
        if (reached > last) {
            last = reached;
            map[reached] = i;
        }
        v += step;
    }
}

void tone_complete_base(ToneTable8& table, const ToneLevelMap& map) {
    int index = map[0];
    if (index < 0 || index > 255) return;
    for (int t = 1; t < 256; ++t) {
        const int end = map[t];
        if (end > 255) break;
        // A map entry behind the current index (never made by a build) would only step back.
        if (end <= index) continue;
        bool differed = false;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                const int from = table.at(x, y, index), to = table.at(x, y, end);
                if (from == to) continue;
                differed = true;
                // Take a cell that is white at level index 0 and black at end 6. Then grow is
                // -42.5, and after truncation levels 0 .. 5 become 255, 212, 170, 127, 85, 42;
                // level end keeps its own value.
                const float grow = static_cast<float>(to - from) / static_cast<float>(end - index);
                float d = static_cast<float>(from);
                for (int level = index; level < end; ++level, d += grow)
                    table.at(x, y, level) = static_cast<int>(d);
            }
        // When no cell changed, index stays put, so the next threshold's ramp starts from the same
        // level and covers the longer span.
        if (differed) index = end;
    }
}

void tone_complete_custom(ToneTable128& table) {
    if (!table.ready()) return;
    constexpr int side = ToneTable128::side;
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) {
            std::int32_t* cell = &table.values[ToneTable128::index(x, y, 0)];
            for (int n = 1; n < 16; ++n) {
                const int low = 16 * n - 8;
                // This ramps levels 16n - 8 .. 16n + 7 from the middle of block n - 1 toward the
                // value at the end of block n. For example, a white block 0 and a black block 1
                // give grow -16, so levels 8 .. 23 run 255, 239 down to 15. Each pass reads only
                // levels that earlier passes have not written.
                const float grow = static_cast<float>(cell[16 * n + 15] - cell[low]) / 15.9375f;
                float d = static_cast<float>(cell[low]);
                for (int level = low; level <= 16 * n + 7; ++level, d += grow)
                    cell[level] = static_cast<int>(d);
            }
            float d = 255.0f;
            // Levels 0 .. 7 fade from white toward level 8; when level 8 is black, the step is
            // -32.
            float grow = static_cast<float>(cell[8] - 255) / 7.96875f;
            for (int level = 0; level < 8; ++level, d += grow) cell[level] = static_cast<int>(d);
            d = static_cast<float>(cell[248]);
            // No ramp wrote level 248, so this fade starts from block 15's own value and runs
            // toward 0.
            grow = static_cast<float>(0 - cell[248]) / 7.96875f;
            for (int level = 248; level < 256; ++level, d += grow) cell[level] = static_cast<int>(d);
            // Pins the ends: level 0 is white and level 255 is black, whatever the fades left.
            cell[0] = 255;
            cell[255] = 0;
        }
}

void tone_fill_grey(ToneTable128& table, ToneBands& bands, int band, int grey) {
    if (band < 0 || band >= tone_band_count || !table.ready()) return;
    // Greys outside 0 .. 255 are clamped first, so 300 becomes 255 and is recorded as 1255.
    grey = std::clamp(grey, 0, 255);
    bands[band] = grey_band_base + grey;
    const int first = 16 * block_of_band(band);
    for (int x = 0; x < ToneTable128::side; ++x)
        for (int y = 0; y < ToneTable128::side; ++y)
            std::fill_n(&table.values[ToneTable128::index(x, y, first)], 16, grey);
}

void tone_place_pattern(ToneTable128& table, ToneBands& bands, int band, int identifier,
                        const std::uint8_t* pattern) {
    if (band < 0 || band >= tone_band_count || !table.ready() || !pattern) return;
    bands[band] = identifier;
    const int first = 16 * block_of_band(band);
    // pattern is read row-major with a 128-byte stride, so it must hold 128 x 128 bytes. Each cell
    // gets 255 minus its byte in all 16 levels of the band.
    for (int x = 0; x < ToneTable128::side; ++x)
        for (int y = 0; y < ToneTable128::side; ++y)
            std::fill_n(&table.values[ToneTable128::index(x, y, first)], 16,
                        255 - pattern[y * ToneTable128::side + x]);
}

}  // namespace tav
