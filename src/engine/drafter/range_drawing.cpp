#include "drafter/range_drawing.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "drafter/vanishing_line.hpp"
#include "image/window_layer.hpp"
#include "layers/canvas.hpp"

namespace tav {

namespace {

// Range sizes computed from doubles are held here, far beyond any canvas, so that scaled or
// divided sizes never overflow an int.
constexpr double size_limit = 1 << 24;

int to_size(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), -size_limit, size_limit));
}

Point chosen_vanishing_point(const DrafterState& d) {
    return d.vanishing_point[std::clamp(d.point_choice, 1, 3) - 1];
}

// The transform corners are edited by their own routine; the range drawing keeps out of it.
bool editing_corners(const DrafterState& d) {
    return d.transform && !d.rotate;
}

Point source_size(const DrafterState& d) {
    return {d.copy_source_end.x - d.copy_source_start.x, d.copy_source_end.y - d.copy_source_start.y};
}

// "点参照" with "等比": the copy source size scaled by the squared distance ratio to the vanishing
// point, centred on q. Nothing to scale by when the source centre is the vanishing point.
void scale_towards_vanishing_point(DrafterState& d, Point q) {
    const Point v = chosen_vanishing_point(d);
    const Point size = source_size(d);
    const Point c{d.copy_source_start.x + size.x / 2, d.copy_source_start.y + size.y / 2};
    const double cx = c.x - v.x, cy = c.y - v.y;
    const double qx = q.x - v.x, qy = q.y - v.y;
    const double reference = cx * cx + cy * cy;
    if (reference == 0) return;
    const double k = (qx * qx + qy * qy) / reference;
    const int w = to_size(size.x * k), h = to_size(size.y * k);
    d.range_start = {q.x - w / 2, q.y - h / 2};
    d.range_end = {d.range_start.x + w, d.range_start.y + h};
}

// "回転": the destination is the copy source turned and scaled about the range start so that its
// diagonal runs to q. Its four corners (top-left = the start, bottom-right = q) become the
// transform corners, whose bounding box the release commits.
void rotate_to(DrafterState& d, Point q) {
    const Point start = d.range_start;
    const Point size = source_size(d);
    const double sw = size.x, sh = size.y;
    const double dx = q.x - start.x, dy = q.y - start.y;
    const double norm = sw * sw + sh * sh;
    Point top_right = start, bottom_left = start;
    if (norm > 0) {
        // The turn and scale that takes the source diagonal onto the destination one, as a
        // complex factor (zr + i zi).
        const double zr = (dx * sw + dy * sh) / norm;
        const double zi = (dy * sw - dx * sh) / norm;
        top_right = {start.x + to_size(zr * sw), start.y + to_size(zi * sw)};
        bottom_left = {start.x - to_size(zi * sh), start.y + to_size(zr * sh)};
    }
    d.transform_corners = {start, top_right, q, bottom_left};
}

void proportional_end(DrafterState& d) {
    const double dx = d.range_end.x - d.range_start.x;
    const double dy = d.range_end.y - d.range_start.y;
    if (dy * dy > dx * dx) {
        double v = dy * d.copy_aspect;
        if (dx != 0) v = std::copysign(v, dx);
        d.range_end.x = d.range_start.x + to_size(v);
    } else if (d.copy_aspect != 0 && std::isfinite(d.copy_aspect)) {
        double v = dx / d.copy_aspect;
        if (dy != 0) v = std::copysign(v, dy);
        d.range_end.y = d.range_start.y + to_size(v);
    }
}

// The square opens to the right and downwards unless a mirror is on; its side is the larger of
// the two signed differences, as a magnitude.
void square_end(DrafterState& d) {
    const int dx = d.range_end.x - d.range_start.x;
    const int dy = d.range_end.y - d.range_start.y;
    const int side = std::abs(std::max(dx, dy));
    d.range_end = {d.range_start.x + (d.mirror_x < 0 ? -side : side),
                   d.range_start.y + (d.mirror_y < 0 ? -side : side)};
}

void fixed_size_at(DrafterState& d, Point q) {
    const Point size = source_size(d);
    d.range_start = {q.x - size.x / 2, q.y - size.y / 2};
    d.range_end = {d.range_start.x + size.x, d.range_start.y + size.y};
}

void commit(DrafterState& d) {
    d.drawn_start = d.range_start;
    d.drawn_end = d.range_end;
    if (d.range_start.x > d.range_end.x) std::swap(d.range_start.x, d.range_end.x);
    if (d.range_start.y > d.range_end.y) std::swap(d.range_start.y, d.range_end.y);
    d.last_range_start = d.range_start;
    d.last_range_end = d.range_end;
}

double diagonal_angle(double dx, double dy) {
    if (dx == 0) return dy < 0 ? 3.1415926 : 0;
    return std::atan2(dx, dy);
}

}  // namespace

RangePressed press_range(DraftState& s, Point p) {
    DrafterState& d = s.drafter;
    if (d.dragging) return {RangePress::ignored, p};
    d.dragging = true;
    if (d.point_fix) p = chosen_vanishing_point(d);
    if (editing_corners(d)) return {RangePress::transform_corner, p};
    d.range_start = d.range_end = p;
    d.transform_corners.fill(p);
    return {RangePress::range, p};
}

void drag_range(DraftState& s, Point q) {
    DrafterState& d = s.drafter;
    if (!d.dragging || editing_corners(d)) return;
    if (!d.rotate) d.range_end = q;
    if (d.point_reference) {
        if (d.operation == DraftOperation::line)
            d.range_end = perspective_line_end(chosen_vanishing_point(d), d.range_start, d.range_end);
        else if (d.proportional)
            scale_towards_vanishing_point(d, q);
        return;
    }
    if (d.rotate) {
        rotate_to(d, q);
        return;
    }
    if (d.proportional) proportional_end(d);
    if (d.square) square_end(d);
    if (d.fixed) fixed_size_at(d, q);
}

bool release_range(DraftState& s) {
    DrafterState& d = s.drafter;
    if (!d.dragging) return false;
    d.dragging = false;
    if (d.transform || d.rotate) {
        const auto& c = d.transform_corners;
        d.range_start = d.range_end = c[0];
        for (const Point& p : c) {
            d.range_start = {std::min(d.range_start.x, p.x), std::min(d.range_start.y, p.y)};
            d.range_end = {std::max(d.range_end.x, p.x), std::max(d.range_end.y, p.y)};
        }
    }
    commit(d);
    return d.run_at_once && (!d.perspective_mode || d.perspective_state > 5);
}

void whole_picture(DraftState& s, const CLayer2& active) {
    DrafterState& d = s.drafter;
    d.range_start = {active.origin_x, active.origin_y};
    d.range_end = {active.origin_x + active.pixels.width, active.origin_y + active.pixels.height};
    commit(d);
}

bool change_origin(DraftState& s) {
    LayerTable& table = s.layer_table;
    if (table.count() == 0 || table.select_id == table.base_layer_id()) return false;
    CLayer2* select = table.find_layer_record(table.select_id);
    if (!select) return false;
    CopySource& copy = s.copy_source;
    const Point move = copy.move_value;
    select->origin_x -= move.x;
    select->origin_y -= move.y;
    copy.copy_point = {copy.copy_point.x - move.x, copy.copy_point.y - move.y};
    if (select->window) follow_window_layer(table, *select->window);
    table.draw_offset_x = table.draw_offset_y = 0;
    mark_dirty_all(table);
    copy.move_value = {};
    return true;
}

RotationReadout rotation_readout(const DraftState& s) {
    const DrafterState& d = s.drafter;
    const Point start = d.transform_corners[0], end = d.transform_corners[2];
    const double dx = end.x - start.x, dy = end.y - start.y;
    const Point size = source_size(d);
    double degrees = (diagonal_angle(dx, dy) - diagonal_angle(size.x, size.y)) * 180 / 3.1415926;
    while (degrees > 180) degrees -= 360;
    while (degrees <= -180) degrees += 360;
    return {to_size(std::sqrt(dx * dx + dy * dy)), to_size(degrees)};
}

}  // namespace tav
