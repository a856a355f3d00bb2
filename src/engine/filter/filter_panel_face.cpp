/*
 * Turns a click in the filter panel into a settings change and reports what to redraw. Weight
 * cells and the divisor box take either button, left stepping up and right down; the test screen,
 * colour window and purple bar take only the left. The first region hit returns its change.
 */
#include "filter/filter_panel_face.hpp"

#include <algorithm>

namespace tav {

namespace {

bool within(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// The cell index 0..2 of a weight column or row, or -1 between and beside the cells.
int weight_cell(int v, int first, int size, int pitch) {
    // With first 66, size 24 and pitch 25, x = 92 lies in cell 1 (91..114), while x = 90 falls in
    // the gap after cell 0 and gives -1.
    for (int i = 0; i < 3; ++i)
        if (within(v, first + i * pitch, first + i * pitch + size - 1)) return i;
    return -1;
}

int clamp_strength(int x) {
    // x = 217 gives 128, the neutral strength; the bar's ends 185 and 249 give 0 and 256, which is
    // held to 255.
    return std::clamp(4 * x - 740, 0, 255);
}

}  // namespace

FilterPanelChange filter_panel_click(FilterSettings& s, BrushSettings& b, int x, int y, FilterButton button,
                                     bool double_click) {
    FilterPanelChange change;
    const int step = (button == FilterButton::left ? 1 : -1) * (double_click ? 5 : 1);

    const int col = weight_cell(x, 66, 24, 25), row = weight_cell(y, 1, 19, 20);
    if (col >= 0 && row >= 0) {
        int& w = s.weights[row * 3 + col];
        w = std::clamp(w + step, -9, 9);
        change.numbers = change.test = true;
        return change;
    }
    if (within(x, 146, 184) && within(y, 41, 59)) {
        s.divisor = std::clamp(s.divisor + step, -99, 99);
        change.numbers = change.test = true;
        return change;
    }
    if (button != FilterButton::left) return change;

    if (within(x, 1, 59) && within(y, 1, 59)) {
        s.alpha_view = !s.alpha_view;
        change.test = true;
    } else if (within(x, 146, 189) && within(y, 1, 19)) {
        s.base = {b.red, b.green, b.blue, b.alpha_density};
        change.colour = true;
    } else if (filter_bar_drag(b, x, y, true)) {
        change.bar = change.test = true;
    }
    return change;
}

bool filter_bar_drag(BrushSettings& b, int x, int y, bool pressing) {
    if (pressing && !(within(x, 185, 249) && within(y, 71, 77))) return false;
    b.set_paper_levels(clamp_strength(x));  // the purple bar is bar 6
    return true;
}

}  // namespace tav
