/*
 * Draws the simple line tool. Clicks collect points into line_points in composite coordinates,
 * with a rubber-band point kept after the last one, and a count of -1 means there is no line.
 * simple_line_preview turns the points into client pixels, and draw_line_preview inverts those
 * pixels in the client image. execute_simple_line converts the points to layer coordinates. It
 * then draws either straight segments through draw_segment, tapered by line_dab_density, or, in
 * curve mode with more than two points, a natural spline of stamped dabs. Afterwards it clears the
 * line and marks the composite for refreshing.
 */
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
#include "image/view_geometry.hpp"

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
    // Points are kept in composite coordinates; subtracting the layer offset gives layer pixels.
    const Point o = ctx.layer_offset();
    LinePath path;
    path.count = std::clamp(line.count, 0, LinePoints::max_points);
    for (int i = 0; i < path.count; ++i) path.p[i] = {line.points[i].x - o.x, line.points[i].y - o.y};
    // Each segment counts its longer side: (0,0) to (10,4) to (10,10) gives 10 + 6 = 16.
    for (int i = 0; i + 1 < path.count; ++i)
        path.total +=
            std::max(std::abs(path.p[i + 1].x - path.p[i].x), std::abs(path.p[i + 1].y - path.p[i].y));
    return path;
}

void draw_straight_form(StrokeContext& ctx, const LinePath& path) {
    StrokeState& st = ctx.stroke;
    const BrushSettings& b = ctx.state.brush;
    // The integer mean of the segment lengths divided by the mode's divisor. For total 100 over 4
    // points in mode 0: 25 / 0.9 ≈ 27.8 dabs to reach full density. q = 0 becomes 1 so that the
    // division never divides by zero.
    double q = path.count > 0 ? (path.total / path.count) / taper_divisor(b.stroke_mode) : 0;
    if (q == 0) q = 1;
    st.taper_step = b.effective_density / q;
    st.taper_value = 0;
    st.fade_out = st.reached_top = false;
    for (int i = 0; i + 1 < path.count; ++i) {
        // Only the last segment fades out; line_dab_density starts falling there once the full
        // density has been reached.
        st.fade_out = i + 2 == path.count;
        // Smudge kinds pick up colour at each segment's start before the segment is drawn.
        if (is_smudge_kind(b.kind)) pick_up_dab(ctx, path.p[i]);
        draw_segment(ctx, path.p[i], path.p[i + 1]);
    }
}

void report_box(StrokeContext& ctx, const Rect& dabs) {
    if (rect_empty(dabs)) return;
    // The box is widened by half the brush size, at least 2, clipped to the picture, and added
    // both to the refresh and to the stroke's rectangle.
    const int m = std::max(2, ctx.state.brush.size / 2);
    const Rect picture{0, 0, ctx.picture_width(), ctx.picture_height()};
    const Rect shown = rect_intersection(Rect{dabs.x0 - m, dabs.y0 - m, dabs.x1 + m, dabs.y1 + m}, picture);
    ctx.stroke.output.add_refresh(shown);
    ctx.stroke.stroke_rect = rect_union(ctx.stroke.stroke_rect, shown);
}

int curve_dab_density(const StrokeContext& ctx, int i, int steps) {
    const int density = ctx.state.brush.density;
    const int fifth = steps / 5;
    // Example: 50 steps give a fifth of 10. Step 5 paints at half density, and step 45 at density
    // * 5 / 10.
    if (!ctx.switches().start_end_density_test || fifth == 0) return density;
    if (i < fifth) return density * i / fifth;
    if (i > steps - fifth) return density * (steps - i) / fifth;
    return density;
}

void draw_curve_form(StrokeContext& ctx, const LinePath& path) {
    double s[LinePoints::max_points]{}, x[LinePoints::max_points]{}, y[LinePoints::max_points]{};
    for (int i = 0; i < path.count; ++i) {
        // Chord-length parameters are taken over the points scaled by 3, then normalised to run
        // from 0 to 1.
        x[i] = 3.0 * path.p[i].x;
        y[i] = 3.0 * path.p[i].y;
        s[i] = i == 0 ? 0 : s[i - 1] + std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
    }
    // When all points coincide the length is 0; a tiny length avoids dividing by zero, and s stays
    // 0, so no dab is stamped.
    const double length = s[path.count - 1] == 0 ? 1e-7 : s[path.count - 1];
    for (int i = 0; i < path.count; ++i) s[i] /= length;
    const NaturalSpline curve_x(s, x, path.count), curve_y(s, y, path.count);

    // For total 120 and size 12: 120 / 4 * 2 = 60 steps, each 1/60 of the curve.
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
        // At steps 21, 41, 61 and so on, the box gathered so far is reported, so a long curve
        // refreshes while it is being drawn.
        if (i % refresh_every_steps == 1 && i > 10) {
            report_box(ctx, pending);
            pending = {};
        }
    }
    // The last part of the box is reported, and the pattern refresh the stamps queued is flushed.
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

// Client point at the middle of the block that shows image point p.
Point client_centre(const CBitmapView& view, Point p) {
    // The block of client pixels that shows one image pixel: cutout_scale in a cutout window,
    // otherwise the magnify factor.
    const int block = view.cutout_window ? cutout_scale : view.magnify_factor;
    const Point c = client_from_picture(view, p.x, p.y);
    return {c.x + block / 2, c.y + block / 2};
}

struct PixelSink {
    std::vector<Point>& out;
    int width, height;
    void put(int x, int y) const {
        if (x >= 0 && y >= 0 && x < width && y < height) out.push_back({x, y});
    }
};

// The pixels of a one-pixel line, both ends included; only the part inside the client is kept,
// but the walk is cut to the client's box first so that far-off points cost nothing.
void plot_line(const PixelSink& sink, Point a, Point b) {
    const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    const int steps = std::max(dx, dy);
    if (steps == 0) {
        sink.put(a.x, a.y);
        return;
    }
    // Parameter range in which the line is inside the client, widened by a step each way.
    double t0 = 0, t1 = 1;
    // Narrows [t0, t1] to the t where p * t <= q. With p = 0 the whole line is on one side of that
    // edge, so q alone decides. The four calls keep x within -1..width and y within -1..height.
    const auto clip = [&](double p, double q) {  // p * t <= q
        if (p == 0) return q >= 0;
        const double r = q / p;
        if (p < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        return t0 <= t1;
    };
    const double fx = b.x - a.x, fy = b.y - a.y;
    if (!clip(-fx, a.x + 1) || !clip(fx, sink.width - a.x) || !clip(-fy, a.y + 1) ||
        !clip(fy, sink.height - a.y))
        return;
    // The index range from the clip, widened by one index each way and held within 0..steps.
    const int first = std::max(0, static_cast<int>(std::floor(t0 * steps)) - 1);
    const int last = std::min(steps, static_cast<int>(std::ceil(t1 * steps)) + 1);
    for (int i = first; i <= last; ++i) {
        const long long nx = static_cast<long long>(b.x - a.x) * i,
                        ny = static_cast<long long>(b.y - a.y) * i;
        // Rounded to the nearest pixel, halves away from the start.
        const auto round_div = [steps](long long n) {
            // For a line of (5, 2) over 5 steps: index 3 gives y 6 / 5 = 1.2, which rounds to 1,
            // and index 4 gives 1.6, which rounds to 2. Exact halves round away from the start.
            return static_cast<int>(n >= 0 ? (2 * n + steps) / (2 * steps)
                                           : -((-2 * n + steps) / (2 * steps)));
        };
        sink.put(a.x + round_div(nx), a.y + round_div(ny));
    }
}

}  // namespace

LinePreview simple_line_preview(const LinePoints& line, int stroke_mode, const CBitmapView& view,
                                Point layer_offset, int client_width, int client_height) {
    LinePreview preview;
    // A ninth click is not kept, so with eight points the rubber band has nowhere to go.
    const int n = std::min(line.count + 1, LinePoints::max_points);
    // A count of -1 (no line) or 0 points leaves the preview empty.
    if (line.count < 1 || n < 2) return preview;
    Point image[LinePoints::max_points];
    for (int i = 0; i < n; ++i)
        image[i] = {line.points[i].x - layer_offset.x, line.points[i].y - layer_offset.y};
    const PixelSink sink{preview.pixels, client_width, client_height};
    for (int i = 0; i + 1 < n; ++i)
        plot_line(sink, client_centre(view, image[i]), client_centre(view, image[i + 1]));

    // The curve preview counts the rubber-band point, so two clicks plus the pointer already show
    // a curve.
    if (stroke_mode == STROKE_CURVE && n > 2) {
        // The spline the curve form will walk: chord parameters over the points times 3.
        double s[LinePoints::max_points]{}, x[LinePoints::max_points]{}, y[LinePoints::max_points]{};
        for (int i = 0; i < n; ++i) {
            x[i] = 3.0 * image[i].x;
            y[i] = 3.0 * image[i].y;
            s[i] = i == 0 ? 0 : s[i - 1] + std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
        }
        const double length = s[n - 1] == 0 ? 1e-7 : s[n - 1];
        for (int i = 0; i < n; ++i) s[i] /= length;
        const NaturalSpline curve_x(s, x, n), curve_y(s, y, n);
        // 101 samples from t = 0 to 1.
        for (int step = 0; step <= 100; ++step) {
            const double at = step / 100.0;
            const Point c = client_centre(view, {spline_pixel(curve_x(at)), spline_pixel(curve_y(at))});
            // A dot of 2 x 2 client pixels, so that it shows beside the one-pixel lines.
            for (int d = 0; d < 4; ++d) sink.put(c.x + d % 2, c.y + d / 2);
        }
    }
    auto& px = preview.pixels;
    // Sorting by row, then column, lets unique drop the pixels that overlapping lines and dots
    // produce more than once.
    std::sort(px.begin(), px.end(), [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    px.erase(std::unique(px.begin(), px.end()), px.end());
    for (const Point p : px) preview.bounds = rect_union(preview.bounds, Rect{p.x, p.y, p.x + 1, p.y + 1});
    return preview;
}

void draw_line_preview(const LinePreview& preview, ClientImage& image, Rect area) {
    const Rect inside = rect_intersection(area, Rect{0, 0, image.width, image.height});
    for (const Point p : preview.pixels) {
        if (p.x < inside.x0 || p.x >= inside.x1 || p.y < inside.y0 || p.y >= inside.y1) continue;
        std::uint32_t& v = image.pixels[static_cast<std::size_t>(p.y) * image.width + p.x];
        // Inverts RGB and forces alpha opaque; inverting the same pixel twice restores its RGB.
        v = 0xff000000u | (~v & 0x00ffffffu);
    }
}

void line_add_point(LinePoints& line, Point composite_point) {
    if (line.count < 0) line.count = 0;
    // Writing at count + 1 as well starts the rubber band on the new point. A count of -1 is first
    // raised to 0.
    line.points[line.count] = line.points[line.count + 1] = composite_point;
    // The count stops at max_points.
    line.count = std::min(line.count + 1, LinePoints::max_points);
}

void line_follow_pointer(LinePoints& line, Point composite_point) {
    // Without a line (count -1) the pointer is not followed.
    if (line.count < 0) return;
    line.points[line.count] = line.points[line.count + 1] = composite_point;
}

void line_remove_point(LinePoints& line) {
    // Each call drops one point, down to -1, the state with no line.
    line.count = std::max(line.count - 1, -1);
}

void execute_simple_line(StrokeContext& ctx) {
    StrokeSwitches& sw = ctx.switches();
    BrushSettings& b = ctx.state.brush;
    sw.simple_line_mode = LINE_EXECUTING;
    sw.line_executing = true;
    // No pen drives this stroke, so the full density is used.
    b.effective_density = b.density;
    const LinePath path = image_path(ctx);
    // The curve form needs more than two points; otherwise the line is drawn straight.
    if (b.stroke_mode == STROKE_CURVE && path.count > 2)
        draw_curve_form(ctx, path);
    else
        draw_straight_form(ctx, path);
    // The line is cleared and the tool returns to collecting, and the preview is marked for
    // redrawing.
    sw.line_points.count = -1;
    sw.line_executing = false;
    sw.simple_line_mode = LINE_COLLECTING;
    ctx.stroke.output.line_preview_changed = true;

    const Rect picture{0, 0, ctx.picture_width(), ctx.picture_height()};
    // The refresh covers the points' box widened by the brush size, clipped to the picture.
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
    // On segment 2 the taper restarts from density * progress.
    if (st.segment_count == 2) st.taper_value = b.density * st.progress;
    if (st.fade_out && st.reached_top) {
        // After the top, every dab lowers the taper by a ninth of a step and scales it by the
        // distance left in the segment.
        st.taper_value = std::max(0.0, st.taper_value - st.taper_step / 9);
        return static_cast<int>((1 - st.progress) * st.taper_value);
    }
    // The taper climbs by taper_step per dab. With effective density 200 and a step of 8, it
    // reaches the top after 25 dabs.
    st.taper_value += st.taper_step;
    if (st.taper_value >= b.effective_density) {
        st.taper_value = b.effective_density;
        st.reached_top = true;
    }
    // Brushes of size 2 or less keep the density they were given.
    return b.size > 2 ? static_cast<int>(st.taper_value) : density;
}

}  // namespace tav
