#pragma once
#include <cstdint>

#include "filter/filter_core.hpp"

namespace tav {

// The paper variant's samples: the 128 x 128 paper at columns (x mod 128) - 1 .. + 1 and rows
// (y mod 128) - 1 .. + 1, wrapping at every edge. Inline: brushes take it for every pixel.
inline FilterSamples paper_samples(const std::uint8_t* paper, int x, int y) {
    // & 127 is the non-negative remainder, so negative coordinates wrap like the rest.
    const int cols[3]{(x - 1) & 127, x & 127, (x + 1) & 127};
    const int rows[3]{(y - 1) & 127, y & 127, (y + 1) & 127};
    FilterSamples s;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) s[j * 3 + i] = paper[rows[j] * 128 + cols[i]];
    return s;
}

// The test variant's samples from one 60 x 60 plane (`stride` bytes between pixels: 3 for one
// channel of the RGB plane, 1 for alpha). A border pixel uses its inner neighbour's window.
FilterSamples test_sample_samples(const std::uint8_t* plane, int stride, int x, int y);

// Samples from a 4-byte-per-pixel picture (channel c of each pixel) around the pixel at
// `centre`; the caller guarantees the eight neighbours exist.
inline FilterSamples rgba_samples(const std::uint8_t* centre, int row_bytes, int c) {
    FilterSamples s;
    const std::uint8_t* p = centre - row_bytes - 4 + c;
    for (int j = 0; j < 3; ++j, p += row_bytes)
        for (int i = 0; i < 3; ++i) s[j * 3 + i] = p[4 * i];
    return s;
}

}  // namespace tav
