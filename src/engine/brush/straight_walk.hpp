#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "brush/point.hpp"
#include "common/brush_settings.hpp"

namespace tav {

struct StrokeContext;

// A dab position of the straight walk: the whole pixel, the sub-pixel remainder in ninths
// (as a fraction) and how far along the segment it lies.
struct WalkDab {
    int x = 0, y = 0;
    double frac_x = 0, frac_y = 0;
    double progress = 0;
};

struct WalkResult {
    bool axis_aligned = false;
    double progress = 0;  // at the end of the walk; 1 for a zero-length segment
};

// Every how many whole pixels a dab falls.
constexpr int dab_spacing(int stroke_mode, int size) {
    switch (stroke_mode) {
        case STROKE_SPACING_8:
            return size / 8 + 1;
        case STROKE_SPACING_6:
            return size / 6 + 1;
        case STROKE_SPACING_2:
            return size / 2 + 1;
        default:
            return 1;
    }
}

// Walks from `from` (inclusive) to `to` (exclusive) in ninths of a pixel along the major axis
// (equal lengths count as y-major) and calls on_dab at every spacing-th whole pixel, counted from
// the first point.
template <class OnDab>
WalkResult walk_dabs(Point from, Point to, int spacing, OnDab&& on_dab) {
    // Beyond any picture; keeps the walk finite and its arithmetic in range.
    constexpr std::int64_t reach = 1 << 20;
    std::int64_t pos[2] = {9 * std::clamp<std::int64_t>(from.x, -reach, reach),
                           9 * std::clamp<std::int64_t>(from.y, -reach, reach)};
    const std::int64_t dx = 9 * std::clamp<std::int64_t>(to.x, -reach, reach) - pos[0];
    const std::int64_t dy = 9 * std::clamp<std::int64_t>(to.y, -reach, reach) - pos[1];
    WalkResult result;
    result.axis_aligned = dx == 0 || dy == 0;
    const std::int64_t length = std::max(std::llabs(dx), std::llabs(dy));
    double progress = length > 0 ? 0 : 1;
    const double dp = length > 0 ? 1.0 / static_cast<double>(length) : 0;

    const int major_axis = std::llabs(dy) < std::llabs(dx) ? 0 : 1;
    const std::int64_t d[2] = {dx, dy};
    const std::int64_t major = std::llabs(d[major_axis]);
    const std::int64_t minor = std::llabs(d[1 - major_axis]);
    const int major_step = d[major_axis] < 0 ? -1 : 1;
    const int minor_step = d[1 - major_axis] < 0 ? -1 : 1;
    if (spacing < 1) spacing = 1;

    std::int64_t error = -major;
    for (std::int64_t i = 0; i < major; ++i) {
        if (error < 0) {
            error += 2 * minor;
        } else {
            error += 2 * minor - 2 * major;
            pos[1 - major_axis] += minor_step;
        }
        progress += dp;
        if (i % 9 == 0 && (i / 9) % spacing == 0) {
            WalkDab dab;
            dab.x = static_cast<int>(pos[0] / 9);
            dab.y = static_cast<int>(pos[1] / 9);
            dab.frac_x = static_cast<double>(pos[0] - 9 * std::int64_t{dab.x}) / 9;
            dab.frac_y = static_cast<double>(pos[1] - 9 * std::int64_t{dab.y}) / 9;
            dab.progress = progress;
            on_dab(dab);
        }
        pos[major_axis] += major_step;
    }
    result.progress = progress;
    return result;
}

// The straight segment from p1 to p0 with the current dab spacing; its end point is left to
// the next segment.
void walk_straight_segment(StrokeContext& ctx, Point p1, Point p0);

// Grows the pending refresh span to dab (x, y); reports it once it is more than 30 pixels
// across, or when the segment ends.
void refresh_span(StrokeContext& ctx, int x, int y, bool end);

}  // namespace tav
