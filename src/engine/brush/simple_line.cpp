#include "brush/simple_line.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "brush/curve_segment.hpp"
#include "brush/draw_segment.hpp"
#include "brush/natural_spline.hpp"
#include "brush/stamp.hpp"
#include "brush/stroke_context.hpp"
#include "common/brush_kinds.hpp"

namespace tav {

namespace {

constexpr int refresh_every_steps = 20;

// Dabs per pixel of the taper, by stroke mode; the curve mode walks every pixel like mode 0.
double taper_divisor(int stroke_mode) {
    switch (stroke_mode) {
        case STROKE_SPACING_8:
            return 3;
        case STROKE_SPACING_6:
            return 5;
        case STROKE_SPACING_2:
            return 10;
        default:
            return 0.9;
    }
}

struct LinePath {
    Point p[LinePoints::max_points];
    int count = 0;
    int total = 0;  // sum of the segments' longer sides
};

LinePath image_path(const StrokeContext& ctx) {
    const LinePoints& line = ctx.switches().line_points;
    const Point o = ctx.layer_offset();
    LinePath path;
    path.count = std::clamp(line.count, 0, LinePoints::max_points);
    for (int i = 0; i < path.count; ++i) path.p[i] = {line.points[i].x - o.x, line.points[i].y - o.y};
    for (int i = 0; i + 1 < path.count; ++i)
        path.total +=
            std::max(std::abs(path.p[i + 1].x - path.p[i].x), std::abs(path.p[i + 1].y - path.p[i].y));
    return path;
}

void draw_straight_form(StrokeContext& ctx, const LinePath& path) {
    StrokeState& st = ctx.stroke;
    const BrushSettings& b = ctx.state.brush;
    double q = path.count > 0 ? (path.total / path.count) / taper_divisor(b.stroke_mode) : 0;
    if (q == 0) q = 1;
    st.taper_step = b.effective_density / q;
    st.taper_value = 0;
    st.fade_out = st.reached_top = false;
    for (int i = 0; i + 1 < path.count; ++i) {
        st.fade_out = i + 2 == path.count;
        if (is_smudge_kind(b.kind)) pick_up_dab(ctx, path.p[i]);
        draw_segment(ctx, path.p[i], path.p[i + 1]);
    }
}

void report_box(StrokeContext& ctx, const Rect& dabs) {
    if (rect_empty(dabs)) return;
    const int m = std::max(2, ctx.state.brush.size / 2);
    const Rect picture{0, 0, ctx.picture_width(), ctx.picture_height()};
    const Rect shown = rect_intersection(Rect{dabs.x0 - m, dabs.y0 - m, dabs.x1 + m, dabs.y1 + m}, picture);
    ctx.stroke.output.add_refresh(shown);
    ctx.stroke.stroke_rect = rect_union(ctx.stroke.stroke_rect, shown);
}

int curve_dab_density(const StrokeContext& ctx, int i, int steps) {
    const int density = ctx.state.brush.density;
    const int fifth = steps / 5;
    if (!ctx.switches().start_end_density_test || fifth == 0) return density;
    if (i < fifth) return density * i / fifth;
    if (i > steps - fifth) return density * (steps - i) / fifth;
    return density;
}

void draw_curve_form(StrokeContext& ctx, const LinePath& path) {
    double s[LinePoints::max_points], x[LinePoints::max_points], y[LinePoints::max_points];
    for (int i = 0; i < path.count; ++i) {
        x[i] = 3.0 * path.p[i].x;
        y[i] = 3.0 * path.p[i].y;
        s[i] = i == 0 ? 0 : s[i - 1] + std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
    }
    const double length = s[path.count - 1] == 0 ? 1e-7 : s[path.count - 1];
    for (int i = 0; i < path.count; ++i) s[i] /= length;
    const NaturalSpline curve_x(s, x, path.count), curve_y(s, y, path.count);

    const int steps = std::max(1, path.total / std::max(1, ctx.state.brush.size / 3) * 2);
    const double ds = 1.0 / steps;
    Rect pending;
    for (int i = 0; i * ds < s[path.count - 1]; ++i) {
        const int density = curve_dab_density(ctx, i, steps);
        ctx.stroke.stamp_density = density;
        const double at = i * ds;
        const int px = spline_pixel(curve_x(at)), py = spline_pixel(curve_y(at));
        stamp_at(ctx, px, py, density);
        pending = rect_union(pending, Rect{px, py, px + 1, py + 1});
        if (i % refresh_every_steps == 1 && i > 10) {
            report_box(ctx, pending);
            pending = {};
        }
    }
    report_box(ctx, pending);
    flush_pattern_refresh(ctx.stroke);
}

Rect widened_bounds(const LinePath& path, int by) {
    Rect r;
    for (int i = 0; i < path.count; ++i)
        r = rect_union(r, Rect{path.p[i].x, path.p[i].y, path.p[i].x + 1, path.p[i].y + 1});
    if (rect_empty(r)) return r;
    return {r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by};
}

}  // namespace

void line_add_point(LinePoints& line, Point composite_point) {
    if (line.count < 0) line.count = 0;
    line.points[line.count] = line.points[line.count + 1] = composite_point;
    line.count = std::min(line.count + 1, LinePoints::max_points);
}

void line_follow_pointer(LinePoints& line, Point composite_point) {
    if (line.count < 0) return;
    line.points[line.count] = line.points[line.count + 1] = composite_point;
}

void line_remove_point(LinePoints& line) {
    line.count = std::max(line.count - 1, -1);
}

void execute_simple_line(StrokeContext& ctx) {
    StrokeSwitches& sw = ctx.switches();
    BrushSettings& b = ctx.state.brush;
    sw.simple_line_mode = LINE_EXECUTING;
    sw.line_executing = true;
    b.effective_density = b.density;
    const LinePath path = image_path(ctx);
    if (b.stroke_mode == STROKE_CURVE && path.count > 2)
        draw_curve_form(ctx, path);
    else
        draw_straight_form(ctx, path);
    sw.line_points.count = -1;
    sw.line_executing = false;
    sw.simple_line_mode = LINE_COLLECTING;
    ctx.stroke.output.line_preview_changed = true;

    const Rect picture{0, 0, ctx.picture_width(), ctx.picture_height()};
    const Rect changed = rect_intersection(widened_bounds(path, b.size), picture);
    if (rect_empty(changed)) return;
    StrokeOutput& out = ctx.stroke.output;
    out.composite_update_due = true;
    out.composite_rect = rect_union(out.composite_rect, changed);
}

int line_dab_density(StrokeContext& ctx, int density) {
    StrokeState& st = ctx.stroke;
    const BrushSettings& b = ctx.state.brush;
    if (!ctx.switches().start_end_density_test) return b.effective_density;
    if (st.segment_count == 2) st.taper_value = b.density * st.progress;
    if (st.fade_out && st.reached_top) {
        st.taper_value = std::max(0.0, st.taper_value - st.taper_step / 9);
        return static_cast<int>((1 - st.progress) * st.taper_value);
    }
    st.taper_value += st.taper_step;
    if (st.taper_value >= b.effective_density) {
        st.taper_value = b.effective_density;
        st.reached_top = true;
    }
    return b.size > 2 ? static_cast<int>(st.taper_value) : density;
}

}  // namespace tav
