/*
 * Builds a perspective box one corner at a time from pointer moves and clicks, with
 * drafter.perspective_state (0..6) as the step counter. perspective_step places the moving corner,
 * then either construct_kept fits the corners to fixed vanishing points or construct_free derives
 * the vanishing points from the corners, and update_angles refreshes the direction angles. The
 * bottom and top corners, the three vanishing points and the parallel flags are the state all of
 * these share. Finished boxes are used in two ways: face pasting lends each face's corners to the
 * transform copy, and the outline functions give strokes and their changed rectangle.
 */
#include "drafter/vanishing_box.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "drafter/line_geometry.hpp"

namespace tav {

namespace {

// The pointer onto the line through a with direction d: the axis d runs along more is kept.
Point parallel_rule(Point pointer, Point a, double dx, double dy) {
    // Ties take the y branch. For a=(0,0), d=(4,2) and pointer (10,7), x stays and y = 10*0.5 = 5,
    // giving (10,5).
    if (std::abs(dx) > std::abs(dy))
        return {pointer.x, to_pixel(a.y + (pointer.x - a.x) * safe_divide(dy, dx))};
    return {to_pixel(a.x + (pointer.y - a.y) * safe_divide(dx, dy)), pointer.y};
}

Point parallel_rule(Point pointer, Point a, Point from, Point to) {
    return parallel_rule(pointer, a, to.x - from.x, to.y - from.y);
}

// The pointer onto the line through vanishing point v and corner c: the axis the pointer lies
// farther from c along is kept.
Point ray_rule(Point pointer, Point v, Point c) {
    // For c=(0,0), v=(10,5) and pointer (4,9), |9| > |4|, so y=9 stays and x = 9*(10/5) = 18,
    // giving (18,9).
    if (std::abs(pointer.y - c.y) > std::abs(pointer.x - c.x))
        return {to_pixel(c.x + (pointer.y - c.y) * safe_divide(v.x - c.x, v.y - c.y)), pointer.y};
    return {pointer.x, to_pixel(c.y + (pointer.x - c.x) * safe_divide(v.y - c.y, v.x - c.x))};
}

// Where the line a-b meets the kept horizon k1-k2; a level horizon holds the point within the
// far limit.
Point horizon_hit(Point a, Point b, Point k1, Point k2) {
    const double ex = b.x - a.x, ey = b.y - a.y, hx = k2.x - k1.x, hy = k2.y - k1.y;
    double den = ex * hy - ey * hx;
    // Parallel lines get a tiny divisor, so t becomes huge instead of dividing by zero.
    if (den == 0) den = 1e-9;
    // t is the fraction along a-b at which it crosses the horizon line, from the cross-product
    // form of two-line intersection.
    const double t = ((k1.x - a.x) * hy - (k1.y - a.y) * hx) / den;
    Point p{to_pixel(a.x + t * ex), to_pixel(a.y + t * ey)};
    // Only a level horizon is held within far_coordinate; a sloped one keeps whatever to_pixel
    // gives.
    if (k1.y == k2.y) {
        p.x = std::clamp(p.x, -far_coordinate, far_coordinate);
        p.y = std::clamp(p.y, -far_coordinate, far_coordinate);
    }
    return p;
}

// The validity is dropped, so unlike the calls in construct_free these never set invalid[].
Point hit(Point a1, Point a2, Point b1, Point b2) {
    return line_intersection(a1, a2, b1, b2).point;
}

// 1044, and 1048 once its points are found: the vanishing points stay; the corners follow them.
void construct_kept(DraftState& state, int s) {
    PerspectiveState& p = state.perspective;
    auto& v = state.drafter.vanishing_point;
    auto& b = p.bottom;
    auto& t = p.top;
    const bool horizon = p.keep_horizon;
    // At step 1 B2 moves. With the horizon kept, vanishing point 2 becomes where B1-B2 meets it;
    // otherwise B2 snaps onto the ray from vanishing point 2 through B1.
    if (s == 1) {
        if (horizon)
            v[1] = horizon_hit(b[0], b[1], p.kept_horizon[0], p.kept_horizon[1]);
        else
            b[1] = ray_rule(b[1], v[1], b[0]);
    } else if (s == 2) {
        if (horizon)
            v[0] = horizon_hit(b[2], b[1], p.kept_horizon[0], p.kept_horizon[1]);
        else
            b[2] = ray_rule(b[2], v[0], b[1]);
        // B4 closes the bottom: it lies on the line from vanishing point 1 through B1 and on the
        // line from vanishing point 2 through B3.
        b[3] = hit(v[0], b[0], v[1], b[2]);
    } else if (s == 4) {
        // The pointer only sets the height. T4 snaps onto the vertical vanishing ray through B4,
        // and each other top corner is where a horizontal vanishing line meets its bottom corner's
        // vertical ray.
        t[3] = ray_rule(t[3], v[2], b[3]);
        t[2] = hit(v[1], t[3], v[2], b[2]);
        t[1] = hit(v[0], t[2], v[2], b[1]);
        t[0] = hit(v[0], t[3], v[2], b[0]);
    }
}

// The six-click construction that finds the vanishing points.
void construct_free(DraftState& state, int& s) {
    PerspectiveState& p = state.perspective;
    DrafterState& d = state.drafter;
    auto& v = d.vanishing_point;
    auto& b = p.bottom;
    auto& t = p.top;
    const bool par1 = d.parallel_flag[0], par2 = d.parallel_flag[1];
    // Step 3 is the pointer moving B4, which decides both horizontal vanishing points.
    if (s == 3) {
        // With both sets parallel, the bottom is a parallelogram: B4 = B1 + B3 - B2. For
        // B1=(0,10), B2=(5,20), B3=(15,12), this gives (10,2).
        if (par1 && par2)
            b[3] = {to_pixel(static_cast<double>(b[0].x) + b[2].x - b[1].x),
                    to_pixel(static_cast<double>(b[0].y) + b[2].y - b[1].y)};
        else if (par1)
            b[3] = parallel_rule(b[3], b[0], b[1], b[2]);
        else if (par2)
            b[3] = parallel_rule(b[3], b[2], b[1], b[0]);
        if (p.level_horizon) b[3].x = to_pixel(static_cast<double>(b[0].x) + b[2].x - b[1].x);
        // Vanishing point 1 is where B1-B4 meets B2-B3, and point 2 is where B3-B4 meets B2-B1.
        // Failed intersections are flagged in invalid[].
        const LineHit h1 = line_intersection(b[0], b[3], b[1], b[2]);
        const LineHit h2 = line_intersection(b[2], b[3], b[1], b[0]);
        v[0] = h1.point, p.invalid[0] = !h1.valid;
        v[1] = h2.point, p.invalid[1] = !h2.valid;
        if (p.level_horizon) {
            // A level horizon puts both points at their mean height, on lines B2-B3 and B2-B1, and
            // then rebuilds B4 from them.
            const double yh = (static_cast<double>(v[0].y) + v[1].y) / 2;
            v[0] = {to_pixel(b[1].x + (yh - b[1].y) * safe_divide(b[2].x - b[1].x, b[2].y - b[1].y)),
                    to_pixel(yh)};
            v[1] = {to_pixel(b[1].x + (yh - b[1].y) * safe_divide(b[0].x - b[1].x, b[0].y - b[1].y)),
                    to_pixel(yh)};
            b[3] = hit(v[1], b[2], v[0], b[0]);
        }
        // A parallel set's vanishing point goes far along its direction, at x=±f or y=±f by the
        // dominant axis. It lies on the line through B1 or B3 when both flags are on, or through
        // the other vanishing point when only one is.
        constexpr int f = far_coordinate;
        if (par1 && par2) {
            v[0] = parallel_rule({f, -f}, b[0], b[1], b[2]);
            v[1] = parallel_rule({-f, -f}, b[2], b[1], b[0]);
        } else if (par1) {
            v[0] = parallel_rule({f, f}, v[1], b[1], b[2]);
        } else if (par2) {
            v[1] = parallel_rule({-f, -f}, v[0], b[1], b[0]);
        }
    } else if (s == 4) {
        // dx and dy are the upright at B4, from T4 down to B4.
        double dx = b[3].x - t[3].x;
        const double dy = b[3].y - t[3].y;
        if (p.upright_square) {
            // The upright is tilted to stand at right angles to the line between vanishing points
            // 1 and 2, and T4 is moved to match.
            dx = dy * safe_divide(v[1].y - v[0].y, std::abs(v[1].x - v[0].x));
            t[3] = {to_pixel(b[3].x - dx), to_pixel(b[3].y - dy)};
        }
        // A zero-length upright leaves the other top corners as they were.
        if (dx == 0 && dy == 0) return;
        // A first top with parallel uprights, its heights shrinking towards the vanishing points.
        const double slant = safe_divide(dx, dy);
        // Heights scale with horizontal distance to a vanishing point. With v0.x=100, B1.x=20,
        // B4.x=60 and dy=40, h1 = 40*80/40 = 80.
        const double h1 = dy * safe_divide(v[0].x - b[0].x, v[0].x - b[3].x);
        const double h2 = h1 * safe_divide(b[1].x - v[1].x, b[0].x - v[1].x);
        const double h3 = dy * safe_divide(b[2].x - v[1].x, b[3].x - v[1].x);
        const auto lift = [&](Point base, double h) {
            return Point{to_pixel(base.x - std::trunc(h * slant)), to_pixel(base.y - std::trunc(h))};
        };
        t[0] = lift(b[0], h1);
        t[1] = lift(b[1], h2);
        t[2] = lift(b[2], h3);
        // Saved so that step 5 can restore T1 when the vertical points are parallel.
        p.provisional_t1 = t[0];
    } else if (s == 5) {
        // With a parallel vertical, T1 goes back to its step-4 place and the state jumps straight
        // to 6 through the reference. The vertical point, held within far_coordinate, is taken
        // from uprights B2-T2 and B4-T4.
        if (d.parallel_flag[2]) {
            t[0] = p.provisional_t1;
            s = 6;
            const LineHit h3 = line_intersection(b[1], t[1], b[3], t[3]);
            v[2] = {std::clamp(h3.point.x, -far_coordinate, far_coordinate),
                    std::clamp(h3.point.y, -far_coordinate, far_coordinate)};
            p.invalid[2] = !h3.valid;
            return;
        }
        // Otherwise the pointer's x for T1 and upright B1-T1 fix the vertical point. T1's y is
        // then snapped onto the line from T4 towards vanishing point 1, and T2 and T3 follow by
        // intersections.
        const LineHit h3 = line_intersection(b[0], t[0], b[3], t[3]);
        v[2] = h3.point, p.invalid[2] = !h3.valid;
        t[0].y = to_pixel(t[3].y + (t[0].x - t[3].x) * safe_divide(v[0].y - t[3].y, v[0].x - t[3].x));
        t[1] = hit(v[1], t[0], v[2], b[1]);
        t[2] = hit(v[1], t[3], v[2], b[2]);
    }
}

void update_angles(DraftState& state, int s) {
    DrafterState& d = state.drafter;
    const PerspectiveState& p = state.perspective;
    const Point b1 = p.bottom[0], b2 = p.bottom[1], b3 = p.bottom[2], b4 = p.bottom[3];
    // A non-parallel point's angle is the direction between it and B2. A parallel one's angle is
    // set from the box edges once they exist: from step 2 for the horizontal points and from step
    // 4 for the vertical one.
    for (int k = 0; k < 3; ++k)
        if (!d.parallel_flag[k]) d.parallel_angle[k] = direction_degrees(d.vanishing_point[k], b2);
    if (s >= 2) {
        if (d.parallel_flag[0]) d.parallel_angle[0] = direction_degrees(b3, b2);
        if (d.parallel_flag[1]) d.parallel_angle[1] = direction_degrees(b1, b2);
    }
    if (s >= 4 && d.parallel_flag[2]) d.parallel_angle[2] = direction_degrees(p.top[3], b4);
    d.horizon_angle = direction_degrees(d.vanishing_point[1], d.vanishing_point[0]);
}

}  // namespace

void perspective_step(DraftState& state, Point pointer, bool click) {
    PerspectiveState& p = state.perspective;
    DrafterState& d = state.drafter;
    const bool kept = p.keep_perspective || p.keep_horizon;
    int s = d.perspective_state;
    // At step 0 every call refreshes the snapshot, so the kept horizon is wherever points 1 and 2
    // stood when the first click came.
    if (s == 0 && p.keep_horizon) p.kept_horizon = {d.vanishing_point[0], d.vanishing_point[1]};
    if (click) {
        ++s;
        // With the points kept, B4 is found, not clicked, and T1 follows T4.
        if (kept && (s == 3 || s == 5)) ++s;
    }
    // Clicks past the last step stay at 6. In kept mode a click at step 2 goes 3 → 4, so the next
    // move sets T4.
    s = std::clamp(s, 0, 6);
    auto& b = p.bottom;
    auto& t = p.top;
    switch (s) {
        // Each step puts the moving corner and the next one on the pointer, so the next corner
        // starts where this one was fixed.
        case 0:
            b[0] = b[1] = pointer;
            break;
        case 1:
            b[1] = b[2] = pointer;
            break;
        case 2:
            b[2] = b[3] = pointer;
            break;
        case 3:
            b[3] = t[3] = pointer;
            break;
        case 4:
            t[3] = t[0] = pointer;
            break;
        // Step 5 moves only T1's x; its y is derived in construct_free.
        case 5:
            t[0].x = pointer.x;
            break;
        default:
            break;
    }
    if (kept)
        construct_kept(state, s);
    else
        construct_free(state, s);
    // construct_free may have raised s from 5 to 6.
    d.perspective_state = s;
    // Kept vanishing points leave the angles unchanged.
    if (!p.keep_perspective) update_angles(state, s);
}

bool take_back_perspective_point(DraftState& state) {
    DrafterState& d = state.drafter;
    const PerspectiveState& p = state.perspective;
    if (d.point_reference || d.point_fix) return false;
    const bool any_parallel = d.parallel_flag[0] || d.parallel_flag[1] || d.parallel_flag[2];
    // Kept points, any parallel flag, or state 0 or 1 restart the box at 0; otherwise one step is
    // undone, for example 4 → 3.
    if (p.keep_perspective || p.keep_horizon || any_parallel || d.perspective_state <= 1)
        d.perspective_state = 0;
    else
        --d.perspective_state;
    return true;
}

void build_default_box(DraftState& state, int w, int h) {
    DrafterState& d = state.drafter;
    PerspectiveState& p = state.perspective;
    // The defaults are right middle, left middle, and above the centre at -h.
    d.vanishing_point = {Point{w, h / 2}, Point{0, h / 2}, Point{w / 2, -h}};
    const bool keep_perspective = p.keep_perspective, keep_horizon = p.keep_horizon;
    // Keeping all points makes the steps below run construct_kept against these defaults and skip
    // the angle update. The user's options are restored afterwards.
    p.keep_perspective = true;
    p.keep_horizon = false;
    d.perspective_state = 0;
    // Integer division comes first: for h=100, h/8*6 is 72, not 75.
    perspective_step(state, {w / 5, h / 8 * 6}, false);
    perspective_step(state, {w / 3, h / 10 * 9}, true);
    perspective_step(state, {w / 8 * 6, h / 8 * 6}, true);
    // This click skips step 3 because the points are kept, so the pointer sets T4.
    perspective_step(state, {w / 5, h / 5}, true);
    perspective_step(state, {w / 3 * 2, h / 3}, false);
    // This click goes 4 → 6, which finishes the box.
    perspective_step(state, {w / 3 * 2, h / 3}, true);
    p.keep_perspective = keep_perspective;
    p.keep_horizon = keep_horizon;
    d.perspective_state = 6;
    d.perspective_defaults_set = true;
}

void set_box_face(PerspectiveState& state, BoxFace face, bool on) {
    state.faces[static_cast<int>(face)] = on;
    // For example, with only the bottom on, switching it off turns the top on.
    if (std::none_of(state.faces.begin(), state.faces.end(), [](bool f) { return f; }))
        state.faces[static_cast<int>(face == BoxFace::bottom ? BoxFace::top : BoxFace::bottom)] = true;
}

std::array<Point, 4> box_face_corners(const PerspectiveState& s, BoxFace face) {
    const auto& b = s.bottom;
    const auto& t = s.top;
    // Left shares the final return, so any value outside the listed faces also gets the left
    // face's corners.
    switch (face) {
        case BoxFace::back_right:
            return {t[3], t[2], b[2], b[3]};
        case BoxFace::back_left:
            return {t[0], t[3], b[3], b[0]};
        case BoxFace::bottom:
            return {b[0], b[3], b[2], b[1]};
        case BoxFace::top:
            return {t[0], t[3], t[2], t[1]};
        case BoxFace::right:
            return {t[1], t[2], b[2], b[1]};
        case BoxFace::left:
            break;
    }
    return {t[0], t[1], b[1], b[0]};
}

namespace {

// points must not be empty. For (2,3),(8,1) with r=4, the result is (-2,-3,12,7).
Rect widened_bounds(std::span<const Point> points, int r) {
    Rect box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point& q : points) {
        box.x0 = std::min(box.x0, q.x), box.y0 = std::min(box.y0, q.y);
        box.x1 = std::max(box.x1, q.x), box.y1 = std::max(box.y1, q.y);
    }
    return {box.x0 - r, box.y0 - r, box.x1 + r, box.y1 + r};
}

}  // namespace

Rect paste_perspective_faces(DraftState& state,
                             const std::function<Rect(const std::array<Point, 4>&)>& run_face) {
    // Restored below, so pasting leaves the user's transform corners as they were.
    const std::array<Point, 4> kept = state.drafter.transform_corners;
    Rect dirty;
    for (const BoxFace face : face_paste_order) {
        if (!state.perspective.faces[static_cast<int>(face)]) continue;
        const std::array<Point, 4> corners = box_face_corners(state.perspective, face);
        // Set before run_face, so the copy it runs reads this face's corners.
        state.drafter.transform_corners = corners;
        dirty = rect_union(dirty, run_face(corners));
        dirty = rect_union(dirty, widened_bounds(corners, state.brush.size));
    }
    state.drafter.transform_corners = kept;
    return dirty;
}

std::vector<OutlineStroke> box_outline_strokes(const PerspectiveState& s, bool curves) {
    std::vector<OutlineStroke> strokes;
    for (const auto* loop : {&s.bottom, &s.top})
        for (int k = 0; k < 4; ++k) {
            const auto& c = *loop;
            const Point from = c[k], to = c[(k + 1) % 4];
            // The curve's first two points are the two corners before the edge in loop order,
            // wrapping around. For k=0 they are c[2] and c[3].
            strokes.push_back({{c[(k + 2) % 4], c[(k + 3) % 4], from, to}, from, to});
        }
    const auto& b = s.bottom;
    const auto& t = s.top;
    // In curve mode each upright is the middle of a curve across the box.
    const std::array<std::array<Point, 4>, 4> across{{{b[2], b[0], t[0], t[2]},
                                                      {b[3], b[1], t[1], t[3]},
                                                      {b[0], b[2], t[2], t[0]},
                                                      {b[1], b[3], t[3], t[1]}}};
    for (int k = 0; k < 4; ++k) {
        // Straight mode repeats B at the start so that the middle piece is just Bk-Tk. Curve mode
        // uses the row of `across`, whose middle is that upright.
        const std::array<Point, 4> curve = curves ? across[k] : std::array<Point, 4>{b[k], b[k], b[k], t[k]};
        strokes.push_back({curve, b[k], t[k]});
    }
    return strokes;
}

Rect box_outline_rect(const PerspectiveState& s, int brush_size) {
    const std::array<Point, 8> all{s.bottom[0], s.bottom[1], s.bottom[2], s.bottom[3],
                                   s.top[0],    s.top[1],    s.top[2],    s.top[3]};
    // The changed rectangle covers all eight corners widened by the brush size.
    return widened_bounds(all, brush_size);
}

}  // namespace tav
