/*
 * Draws one piece of a curve stroke as dabs along natural splines through the last four pointer
 * points, parametrised by normalised chord length. The walk from back2 to previous uses a step
 * chosen from the brush size and the distance moved. Each step stamps a dab whose density is
 * interpolated by progress. The touched box, widened by half the brush size, joins the refresh and
 * stroke rects. The tail form lowers curve_density by 5 per dab and stops once it drops below
 * zero.
 */
#include "brush/curve_segment.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "brush/natural_spline.hpp"
#include "brush/stamp.hpp"
#include "brush/stroke_context.hpp"

namespace tav {

namespace {

// Splines run on points scaled by 3 so that dabs land on thirds before truncation.
constexpr double curve_scale = 3;
constexpr double largest_step = 0.02;
constexpr int tail_fade_per_dab = 5;

struct CurveKnots {
    double s[4], x[4], y[4];
};

CurveKnots chord_knots(const Point (&p)[4]) {
    CurveKnots k;
    for (int i = 0; i < 4; ++i) {
        k.x[i] = curve_scale * p[i].x;
        k.y[i] = curve_scale * p[i].y;
        k.s[i] = i == 0 ? 0 : k.s[i - 1] + std::hypot(k.x[i] - k.x[i - 1], k.y[i] - k.y[i - 1]);
    }
    // When all four points coincide the length is zero, and this tiny divisor keeps every knot at
    // 0 instead of dividing by zero.
    const double total = k.s[3] == 0 ? 1e-7 : k.s[3];
    for (double& s : k.s) s /= total;
    return k;
}

double parameter_step(const StrokeContext& ctx, Point p3, Point p2, Point p1) {
    const bool drafting = ctx.state.click_mode == ClickMode::DRAFT;
    const Point from = drafting ? p3 : p2;
    // This is the Manhattan distance. A move of 30 + 10 with size 20 gives 40 / 10 = 4, so ds =
    // min(0.02, 0.125) = 0.02. A move of 400 gives 40, so ds = 0.0125. Drafting then quarters
    // either step.
    const double distance = std::abs(p1.x - from.x) + std::abs(p1.y - from.y);
    const double per_half_size = distance / std::max(1, ctx.state.brush.size / 2);
    const double ds = std::min(largest_step, 0.5 / std::max(1.0, per_half_size));
    return drafting ? ds / 4 : ds;
}

}  // namespace

int spline_pixel(double scaled) {
    // NaN fails the self-comparison and maps to 0.
    if (!(scaled == scaled)) return 0;
    // The value is clamped before the int cast so huge values cannot overflow; for example, 14.9
    // truncates to 14, which gives pixel 4.
    return static_cast<int>(std::clamp(std::trunc(scaled), -1e9, 1e9)) / 3;
}

void draw_curve_segment(StrokeContext& ctx, CurveForm form) {
    StrokeState& st = ctx.stroke;
    const Point p3 = st.back3, p2 = st.back2, p1 = st.previous, p0 = st.current;
    if (form == CurveForm::normal && p3 == p2) return;
    if (form == CurveForm::tail && !st.curve_tail_pending) return;

    const CurveKnots k = chord_knots({p3, p2, p1, p0});
    const NaturalSpline curve_x(k.s, k.x, 4), curve_y(k.s, k.y, 4);
    const double ds = parameter_step(ctx, p3, p2, p1);

    Rect box;
    for (double s = k.s[1]; s <= k.s[2]; s += ds) {
        if (form == CurveForm::tail) {
            st.curve_density -= tail_fade_per_dab;
            if (st.curve_density < 0) {
                st.curve_tail_pending = false;
                break;
            }
        }
        const double d = st.start_density + (st.end_density - st.start_density) * st.progress;
        st.stamp_density = d;
        const int x = spline_pixel(curve_x(s));
        const int y = spline_pixel(curve_y(s));
        stamp_at(ctx, x, y, static_cast<int>(std::trunc(d)));
        box = rect_union(box, Rect{x, y, x + 1, y + 1});
    }
    // No dab was placed, because the range was empty or the tail had faded, so nothing needs a
    // refresh.
    if (rect_empty(box)) return;
    // The margin is half the brush size, at least 2, so the refresh covers each dab around its
    // centre.
    const int m = std::max(2, ctx.state.brush.size / 2);
    const Rect picture{0, 0, ctx.picture_width(), ctx.picture_height()};
    const Rect shown = rect_intersection(Rect{box.x0 - m, box.y0 - m, box.x1 + m, box.y1 + m}, picture);
    st.output.add_refresh(shown);
    st.stroke_rect = rect_union(st.stroke_rect, shown);
}

}  // namespace tav
