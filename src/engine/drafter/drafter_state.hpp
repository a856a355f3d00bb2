#pragma once
#include <array>

#include "common/point.hpp"

namespace tav {

// What the drafter does with the committed range.
enum class DraftOperation : int { boxfill = 0, grabox = 1, filter = 2, line = 3, fog = 4, bump = 5 };

// The drafter's shared range and option state. All points are canvas pixels. The copy point and
// the move value live in the brush's `CopySource`, which the copy brushes share with the drafter.
struct DrafterState {
    Point range_start, range_end;            // the range being drawn; end may lie left of or above start
    Point last_range_start, last_range_end;  // the committed range, start <= end on both axes
    // The last range as it was drawn, before normalising: the line and the edge strokes follow it.
    Point drawn_start, drawn_end;
    Point copy_source_start, copy_source_end;
    double copy_aspect = 1;  // copy source width / height, taken when the copy source is fixed
    std::array<Point, 3> vanishing_point{};
    std::array<int, 3> parallel_angle{};
    std::array<bool, 3> parallel_flag{};
    int horizon_angle = 0;
    int perspective_state = 0;  // how far the perspective box is set up; 6 = complete
    DraftOperation operation = DraftOperation::boxfill;
    bool run_at_once = false;
    bool alpha_flare = false, circle_flare = false, square_flare = false, corrected_flare = false;
    bool square = false;
    bool duplicate = false, proportional = false, fixed = false, rotate = false, transform = false;
    int mirror_x = 1, mirror_y = 1;  // +1 off, -1 on
    bool point_fix = false, point_reference = false;
    int point_choice = 1;  // the vanishing point (1..3) the point options use
    bool perspective_mode = false;
    bool perspective_defaults_set = false;  // the default box is built the first time "ﾊﾟｰｽ" goes on
    bool dragging = false;
    int executing = 0;  // 1 while an operation runs, 2 once it has finished
    bool test_run = false;
    // The transform copy's four destination corners: top-left, top-right, bottom-right,
    // bottom-left. A new range resets them all to its start point.
    std::array<Point, 4> transform_corners{};
};

}  // namespace tav
