#pragma once
#include <cstdint>

namespace tav {

// Each cell of the 8 x 8 tone display plan holds the grey of every sum R + G + B.
inline constexpr int tone_sums_per_cell = 766;

namespace tone_rows {

// Whether this processor runs the AVX-512 row below.
bool avx512_available();

// Writes B, G, R of the first pixels of a display row (a multiple of sixteen, as many as fit in
// `count`) from their RGBA pixels and the cells' sum tables of the row, pixel 0 in cell
// `first_cell`; returns how many it wrote. The tables must be readable 3 bytes past their end.
int avx512(const std::uint8_t* cell_row, int first_cell, const std::uint8_t* rgba, std::uint8_t* bgr,
           int count);

}  // namespace tone_rows

}  // namespace tav
