#pragma once
#include <cstdint>

#include "brush/tip_table.hpp"

namespace tav {

// What shapes the tip of one dab.
struct TipInputs {
    int size = 1;
    double stamp_density = 0;  // D, the density of this dab
    int density = 0;           // Dd, the brush's own density
    double frac_x = 0, frac_y = 0;
    bool line_mode = false;       // simple line mode on
    bool drafter_curve3 = false;  // the drafter's curve kind 3 is drawing
    bool axis_aligned = false;
};

// Tip value (0..255) of dab pixel (column k, row j). At size 3 a density below 80 is first
// raised to 80 in the inputs, and stays raised for the rest of the dab.
int tip_value(const TipTable& table, TipInputs& in, int k, int j);

// The whole size x size mask of a dab, equal to tip_value at every pixel but looked up by row
// and column. Returns false when every entry is 0.
bool build_stamp_mask(const TipTable& table, TipInputs& in, std::int32_t* mask);

// Diameter of the tip on the 130 grid relative to the dab: a fainter dab draws a smaller disc.
double tip_ratio(const TipInputs& in);

}  // namespace tav
