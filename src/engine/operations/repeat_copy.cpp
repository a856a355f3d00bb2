/*
 * Tiles the select buffer over the active buffer by wrapping each canvas offset into the select
 * size. It copies contiguous runs of select rows rather than single pixels, and reports progress
 * after each active row.
 */
#include "operations/repeat_copy.hpp"

#include <algorithm>
#include <cstdint>

#include "operations/wrap_index.hpp"

namespace tav {

void repeat_copy(const RgbaBuffer& select, Point select_origin, RgbaBuffer& active, Point active_origin,
                 const WorkProgress& progress) {
    if (select.empty() || active.empty() || &select == &active) return;
    const std::int64_t shift_x = static_cast<std::int64_t>(active_origin.x) - select_origin.x;
    const std::int64_t shift_y = static_cast<std::int64_t>(active_origin.y) - select_origin.y;
    // The start column depends only on the horizontal shift, so every row begins at the same
    // select column. For example, select width 5 and shift 7 give column 2.
    const int first_column = wrap_index(shift_x, select.width);
    for (int y = 0; y < active.height; ++y) {
        const int sy = wrap_index(y + shift_y, select.height);
        std::uint8_t* to = active.at(0, y);
        // Runs of whole select rows: from the wrapped start column to the row's end, then again
        // from column 0.
        int sx = first_column, left = active.width;
        while (left > 0) {
            // In that example, with active width 12, the runs are 3, 5 and 4 pixels long.
            const int run = std::min(left, select.width - sx);
            const std::uint8_t* from = select.at(sx, sy);
            to = std::copy(from, from + 4 * run, to);
            left -= run;
            sx = 0;
        }
        report_rows(progress, y + 1, active.height);
    }
}

}  // namespace tav
