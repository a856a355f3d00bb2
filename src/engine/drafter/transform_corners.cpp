/*
 * Edits the four transform corners with the pointer. A press either starts a spanning drag, when
 * all corners coincide, or grabs the nearest corner. PerspectiveState.dragged_corner and
 * drag_anchor carry that choice from the press to each later drag, and transform_corner_bounds
 * turns the corners into the range once the drag ends.
 */
#include "drafter/transform_corners.hpp"

#include <algorithm>
#include <cstdint>

namespace tav {

void press_transform_corner(DraftState& state, Point p) {
    std::array<Point, 4>& c = state.drafter.transform_corners;
    PerspectiveState& s = state.perspective;
    // All four corners being equal marks a fresh range, so this drag builds the rectangle.
    if (std::all_of(c.begin(), c.end(), [&](Point q) { return q == c[0]; })) {
        s.dragged_corner = PerspectiveState::spanning_drag;
        s.drag_anchor = p;
        c.fill(p);
        return;
    }
    int nearest = 0;
    std::int64_t best = -1;
    for (int k = 0; k < 4; ++k) {
        // Distances are squared in 64 bits. The strict < keeps the lowest index among ties.
        const std::int64_t dx = c[k].x - p.x, dy = c[k].y - p.y;
        const std::int64_t d = dx * dx + dy * dy;
        if (best < 0 || d < best) best = d, nearest = k;
    }
    s.dragged_corner = nearest;
    c[nearest] = p;
}

void drag_transform_corner(DraftState& state, Point p) {
    std::array<Point, 4>& c = state.drafter.transform_corners;
    const PerspectiveState& s = state.perspective;
    if (s.dragged_corner >= 0 && s.dragged_corner < 4) {
        c[s.dragged_corner] = p;
        return;
    }
    const Point a = s.drag_anchor;
    // The order is anchor, anchor's row, pointer, anchor's column. Anchor (0,0) and pointer (4,3)
    // give (0,0),(4,0),(4,3),(0,3).
    c = {a, Point{p.x, a.y}, p, Point{a.x, p.y}};
}

Rect transform_corner_bounds(const std::array<Point, 4>& corners) {
    Rect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Point& q : corners) {
        r.x0 = std::min(r.x0, q.x), r.y0 = std::min(r.y0, q.y);
        r.x1 = std::max(r.x1, q.x), r.y1 = std::max(r.y1, q.y);
    }
    return r;
}

}  // namespace tav
