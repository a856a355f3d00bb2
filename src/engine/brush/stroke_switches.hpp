#pragma once
#include <array>

#include "brush/point.hpp"

namespace tav {

enum SimpleLineState : int { LINE_OFF = 0, LINE_COLLECTING = 1, LINE_EXECUTING = 2 };

// The points of the simple line mode, in composite coordinates (image point plus the window's
// layer offset). A click writes L[count] and L[count + 1] even when eight points are held, so
// two spare slots take those writes.
struct LinePoints {
    static constexpr int max_points = 8;
    std::array<Point, max_points + 2> points{};
    int count = -1;  // -1: no point

    bool holds_points() const { return count >= 0; }
};

// Process-wide switches of the stroke pipeline, set from the main control and brush panels.
struct StrokeSwitches {
    int simple_line_mode = LINE_OFF;
    bool line_executing = false;
    bool start_end_density_test = false;
    bool pressure_boost = false;  // kept and shown; the density formula ignores it
    bool eyedropper_from_select_layer = true;
    bool eyedropper_picks_alpha = true;
    bool random_mode = false;
    bool rough_mode = false;
    bool stamp_mode = false;
    bool pattern_mode = false;
    LinePoints line_points;

    bool line_mode_on() const { return simple_line_mode != LINE_OFF; }
};

// The panel's line mode check box: switches the mode and forgets the points either way.
inline void set_simple_line_mode(StrokeSwitches& switches, bool on) {
    switches.simple_line_mode = on ? LINE_COLLECTING : LINE_OFF;
    switches.line_points.count = -1;
}

}  // namespace tav
