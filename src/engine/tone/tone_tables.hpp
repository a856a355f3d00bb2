#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace tav {

// One 8 x 8 cell tone table: for each cell (x, y) and grey level the tone value, 0 black,
// 255 white. Held on the heap so that every window and layer can keep its own copy cheaply.
struct ToneTable8 {
    static constexpr int side = 8;
    static constexpr int levels = 256;
    std::vector<std::int32_t> values = std::vector<std::int32_t>(side * side * levels, 255);

    static constexpr int index(int x, int y, int level) { return (x * side + y) * levels + level; }
    std::int32_t& at(int x, int y, int level) { return values[index(x, y, level)]; }
    std::int32_t at(int x, int y, int level) const { return values[index(x, y, level)]; }
    friend bool operator==(const ToneTable8&, const ToneTable8&) = default;
};

// The custom table: 128 x 128 cells, 256 levels in 16 blocks of 16 levels. Empty until the tone
// engine is set up (it is 16 MB).
struct ToneTable128 {
    static constexpr int side = 128;
    static constexpr int levels = 256;
    std::vector<std::int32_t> values;

    bool ready() const { return !values.empty(); }
    void allocate() { values.assign(static_cast<std::size_t>(side) * side * levels, 255); }
    static constexpr std::size_t index(int x, int y, int level) {
        return (static_cast<std::size_t>(x) * side + y) * levels + level;
    }
    std::int32_t& at(int x, int y, int level) { return values[index(x, y, level)]; }
    std::int32_t at(int x, int y, int level) const { return values[index(x, y, level)]; }
};

// Entry t (1 .. the matrix maximum) is the first level at which threshold t is reached.
using ToneLevelMap = std::array<std::int32_t, 256>;
inline ToneLevelMap initial_level_map() {
    ToneLevelMap map;
    map.fill(255);
    return map;
}

// Band b of the custom table occupies level block 15 - b. An assignment is a pattern
// identifier, no_band for nothing or grey_band_base + g for a plain grey g.
constexpr int tone_band_count = 16;
constexpr int no_band = -1;
constexpr int grey_band_base = 1000;
using ToneBands = std::array<int, tone_band_count>;

// The matrix of tone set 1 .. 8 (row = y, column = x) and its maximum; every other number takes
// set 1's.
struct ToneMatrix {
    int maximum;
    std::array<std::array<int, 8>, 8> rows;
};
const ToneMatrix& tone_matrix(int set);

// Builds the 8 x 8 table and the level map of the set.
void tone_build_base(ToneTable8& table, ToneLevelMap& map, int set);

// Between two consecutive thresholds the cells that change fade linearly instead of jumping.
void tone_complete_base(ToneTable8& table, const ToneLevelMap& map);

// Each level block's lower half blends toward the next block; both ends fade to white and black.
void tone_complete_custom(ToneTable128& table);

// Writes the 16 levels of one band: a plain grey, or 255 - the pattern byte of each cell
// (pattern row-major, 128 x 128). Bands outside 0 .. 15 are ignored.
void tone_fill_grey(ToneTable128& table, ToneBands& bands, int band, int grey);
void tone_place_pattern(ToneTable128& table, ToneBands& bands, int band, int identifier,
                        const std::uint8_t* pattern);

}  // namespace tav
