#pragma once
#include <cstdint>

#include "filter/filter_core.hpp"

namespace tav {

// The paper variant's samples: the 128 x 128 paper at columns (x mod 128) - 1 .. + 1 and rows
// (y mod 128) - 1 .. + 1, wrapping at every edge.
FilterSamples paper_samples(const std::uint8_t* paper, int x, int y);

// The test variant's samples from one 60 x 60 plane (`stride` bytes between pixels: 3 for one
// channel of the RGB plane, 1 for alpha). A border pixel uses its inner neighbour's window.
FilterSamples test_sample_samples(const std::uint8_t* plane, int stride, int x, int y);

// Samples from a 4-byte-per-pixel picture (channel c of each pixel) around (x, y); the caller
// guarantees the eight neighbours exist.
FilterSamples rgba_samples(const std::uint8_t* centre, int row_bytes, int c);

}  // namespace tav
