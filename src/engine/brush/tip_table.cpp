/*
 * Builds the radial tip table once: starts_ marks each diameter's block, diameters 0 to 3 are set
 * by hand and larger ones follow from each entry's distance to the disc centre.
 */
#include "brush/tip_table.hpp"

#include <cmath>

namespace tav {

namespace {

// The smallest tips are drawn by hand: a plain disc formula gives nothing useful below 4.
constexpr int column2[2][2] = {{0, 128}, {0, 128}};
constexpr int column3[3][3] = {{64, 128, 64}, {64, 128, 255}, {128, 128, 64}};

}  // namespace

TipTable::TipTable() : starts_(columns + 1, 0) {
    // Diameter 0 still holds its one hand-drawn entry.
    for (int n = 0; n < columns; ++n)
        starts_[n + 1] = starts_[n] + static_cast<std::size_t>(n == 0 ? 1 : n * n);
    entries_.assign(starts_[columns], 0);
    set(0, 0, 0, 255);
    set(1, 0, 0, 128);
    for (int k = 0; k < 2; ++k)
        for (int l = 0; l < 2; ++l) set(2, k, l, column2[k][l]);
    for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) set(3, k, l, column3[k][l]);
    for (int n = 4; n < columns; ++n) build_column(n);
}

void TipTable::build_column(int n) {
    const double r = n / 2.0;
    const double r2 = r * r;
    for (int k = 0; k < n; ++k)
        for (int l = 0; l < n; ++l) {
            const double d2 = (r - l) * (r - l) + (r - k) * (r - k);
            // Example n = 4: r = 2 and r2 = 4; the centre entry (k = l = 2) has d2 = 0, taken as
            // 1, giving trunc(255 - 63.75) = 191; a corner has d2 = 8 > 4 and gives 0.
            const int value = d2 > r2 ? 0 : static_cast<int>(std::trunc(255 - 255 * (d2 == 0 ? 1 : d2) / r2));
            set(n, k, l, value);
        }
}

void TipTable::set(int n, int row, int col, int value) {
    entries_[starts_[n] + static_cast<std::size_t>(row) * n + col] = static_cast<std::uint8_t>(value);
}

}  // namespace tav
