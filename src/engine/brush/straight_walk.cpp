/*
 * Draws one straight segment of a stroke: walk_dabs steps along it and each dab is stamped, with a
 * density taken between the start and end densities by how far along the dab lies. st.walking is
 * set only while the walk runs. Refreshes are batched: refresh_span grows a rectangle from
 * st.span_anchor and reports it only once it is wide or the segment has ended.
 */
#include "brush/straight_walk.hpp"

#include <cmath>

#include "brush/stamp.hpp"
#include "brush/stroke_context.hpp"

namespace tav {

namespace {

constexpr int widest_span = 30;

}  // namespace

void walk_straight_segment(StrokeContext& ctx, Point p1, Point p0) {
    StrokeState& st = ctx.stroke;
    const BrushSettings& brush = ctx.state.brush;
    st.walking = true;
    st.axis_aligned = p1.x == p0.x || p1.y == p0.y;
    bool any_dab = false;
    Point last;
    const WalkResult result =
        walk_dabs(p1, p0, dab_spacing(brush.stroke_mode, brush.size), [&](const WalkDab& dab) {
            st.progress = dab.progress;
            // Density is interpolated by progress; stamp_density changes only when the whole part
            // is nonzero, so a dab of density 0 keeps the earlier value.
            const double d = st.start_density + (st.end_density - st.start_density) * dab.progress;
            const int di = static_cast<int>(std::trunc(d));
            if (di != 0) st.stamp_density = d;
            st.frac_x = dab.frac_x;
            st.frac_y = dab.frac_y;
            stamp_at(ctx, dab.x, dab.y, di);
            refresh_span(ctx, dab.x, dab.y, false);
            any_dab = true;
            last = {dab.x, dab.y};
        });
    st.progress = result.progress;
    st.walking = false;
    // The closing call reports whatever span is still pending at the last dab.
    if (any_dab) refresh_span(ctx, last.x, last.y, true);
}

void refresh_span(StrokeContext& ctx, int x, int y, bool end) {
    StrokeState& st = ctx.stroke;
    // The margin is half the brush size, and at least 2 pixels.
    const int m = std::max(2, ctx.state.brush.size / 2);
    const Point a = st.span_anchor;
    const Rect span{std::min(x, a.x) - m, std::min(y, a.y) - m, std::max(x, a.x) + m + 1,
                    std::max(y, a.y) + m + 1};
    const bool wide = span.x1 - 1 - span.x0 > widest_span || span.y1 - 1 - span.y0 > widest_span;
    // A small span is held back, and the anchor is left where it was so the span keeps growing.
    if (!wide && !end) return;
    const Rect picture{0, 0, ctx.picture_width(), ctx.picture_height()};
    const Rect shown = rect_intersection(span, picture);
    st.output.add_refresh(shown);
    st.stroke_rect = rect_union(st.stroke_rect, shown);
    // The anchor moves to this dab only once the span has been reported.
    st.span_anchor = {x, y};
}

}  // namespace tav
