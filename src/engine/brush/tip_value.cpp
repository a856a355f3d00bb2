#include "brush/tip_value.hpp"

#include <algorithm>
#include <cmath>

#include "brush/tip_mask_rows.hpp"

namespace tav {

namespace {

constexpr int grid = TipTable::columns;
constexpr double smallest_tip_density = 80;

int trunc_int(double v) {
    if (!(v == v)) return 0;  // NaN
    return static_cast<int>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

// Values index the product table, so they stay within 0..255 whatever the density.
int byte_value(int v) {
    return std::clamp(v, 0, 255);
}

void raise_small_tip_density(TipInputs& in) {
    if (in.size == 3 && in.stamp_density < smallest_tip_density) in.stamp_density = smallest_tip_density;
}

// D / Dd times s, as a double: the size-2 tip grows a step at each whole multiple.
double size2_steps(const TipInputs& in) {
    if (in.density <= 0) return in.stamp_density > 0 ? 3.0 : 0.0;
    return in.size * in.stamp_density / in.density;
}

// Sizes 1 and 2 (outside the line mode) paint a square of one value; returns -1 otherwise.
int flat_tip_value(const TipInputs& in) {
    const int d = trunc_int(in.stamp_density);
    if (in.size <= 1) return d & 255;
    if (in.size != 2) return -1;
    const double e = size2_steps(in);
    if (e < 2) return d & 255;
    if (in.line_mode) return -1;
    return e < 3 ? byte_value(std::max(d, 80)) : 0;
}

struct TipWindow {
    int t = 0;  // tip diameter on the grid
    int u = 0;  // margin before it
};

TipWindow tip_window(const TipInputs& in) {
    const double g = tip_ratio(in);
    return {trunc_int(grid * g), trunc_int((grid - grid * g) / 2)};
}

// Offset of a dab pixel inside the tip window, or -1 when it falls outside.
int window_index(double position, const TipInputs& in, const TipWindow& w) {
    const int i = trunc_int(position * grid / in.size) - w.u;
    return i >= 0 && i < w.t ? i : -1;
}

double pixel_position(int index, double frac, const TipInputs& in) {
    return in.size == 2 ? index - std::min(frac, 1 - frac) : index - frac;
}

int windowed_value(const TipTable& table, const TipInputs& in, const TipWindow& w, int row, int col) {
    if (row < 0 || col < 0) return 0;
    const int v = table.at(w.t, row, col);
    if (in.size > 2) return v;
    if (in.axis_aligned) return byte_value(in.density);
    if (v == 255) return 0;
    return byte_value((255 - v) + (in.density - (255 - v)) * trunc_int(in.stamp_density) / 255);
}

}  // namespace

double tip_ratio(const TipInputs& in) {
    const int s = in.size;
    double g;
    if (in.line_mode && !in.drafter_curve3) {
        g = s >= 10 ? 0.9 : s >= 8 ? 0.8 : 0.7;
    } else {
        const double f = s >= 10 ? 1.0 : s >= 8 ? 0.8 : s >= 5 ? 0.7 : 0.6;
        if (in.density <= 0)
            g = in.stamp_density > 0 ? 1 : 0;
        else
            g = in.stamp_density * f / in.density;
    }
    if (!(g >= 0)) g = 0;
    return g >= 1 ? 0.99 : g;
}

int tip_value(const TipTable& table, TipInputs& in, int k, int j) {
    raise_small_tip_density(in);
    const int flat = flat_tip_value(in);
    if (flat >= 0) return flat;
    const TipWindow w = tip_window(in);
    const int row = window_index(pixel_position(j, in.frac_y, in), in, w);
    const int col = window_index(pixel_position(k, in.frac_x, in), in, w);
    return windowed_value(table, in, w, row, col);
}

bool build_stamp_mask(const TipTable& table, TipInputs& in, std::int32_t* mask) {
    const int s = in.size;
    if (s < 1 || s > TipTable::columns) return false;
    raise_small_tip_density(in);
    const int flat = flat_tip_value(in);
    if (flat >= 0) {
        std::fill(mask, mask + s * s, flat);
        return flat != 0;
    }
    const TipWindow w = tip_window(in);
    // One pass per axis: a row's index is shared by its whole row, a column's by its column.
    int rows[TipTable::columns];
    int cols[TipTable::columns];
    bool any_row = false, any_col = false;
    for (int i = 0; i < s; ++i) {
        rows[i] = window_index(pixel_position(i, in.frac_y, in), in, w);
        cols[i] = window_index(pixel_position(i, in.frac_x, in), in, w);
        any_row |= rows[i] >= 0;
        any_col |= cols[i] >= 0;
    }
    if (!any_row || !any_col) {
        std::fill(mask, mask + s * s, 0);
        return false;
    }
    if (s > 2) return fill_tip_mask({table.row_of(w.t, 0), w.t, rows, cols, s}, mask);
    bool any = false;
    for (int j = 0; j < s; ++j) {
        std::int32_t* out = mask + j * s;
        if (rows[j] < 0) {
            std::fill(out, out + s, 0);
            continue;
        }
        for (int k = 0; k < s; ++k) {
            out[k] = windowed_value(table, in, w, rows[j], cols[k]);
            any |= out[k] != 0;
        }
    }
    return any;
}

}  // namespace tav
