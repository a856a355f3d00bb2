/*
 * Draws one stroke segment. It chooses the start, curve and end densities, then either walks
 * straight from p1 to p0 or follows the curve. in_segment is set for the whole walk and cleared
 * before the pattern refresh is flushed.
 */
#include "brush/draw_segment.hpp"

#include "brush/curve_segment.hpp"
#include "brush/stamp.hpp"
#include "brush/straight_walk.hpp"
#include "brush/stroke_context.hpp"

namespace tav {

namespace {

// segment_count stops growing here; only the first segments of a stroke are told apart.
constexpr int last_counted_segment = 9;

void choose_densities(StrokeContext& ctx) {
    StrokeState& st = ctx.stroke;
    const StrokeSwitches& sw = ctx.switches();
    const BrushSettings& b = ctx.state.brush;
    // Line mode and an inactive pen use the brush's plain density throughout. Otherwise a segment
    // starts at the previous segment's end density, except segment 1, which starts at the
    // effective density.
    if (sw.line_mode_on() || !st.pen_active) {
        st.curve_density = st.start_density = st.end_density = b.density;
    } else {
        st.start_density = st.segment_count == 1 ? b.effective_density : st.end_density;
        st.curve_density = st.end_density = b.effective_density;
    }
    // A pending curve tail, or a count past 9, skips the start and end test and leaves
    // segment_count where it is.
    if (st.curve_tail_pending || st.segment_count > last_counted_segment) return;
    if (sw.line_mode_on()) {
        if (!sw.start_end_density_test) {
            st.start_density = st.end_density;
        } else {
            // With the test on, segment 1 ramps from 0 up and the last segment ramps down to 0.
            // For example, with 3 line points, segment 1 runs 0 to density and segment 2 runs
            // density to 0. With 2 points the second rule wins.
            if (st.segment_count == 1) {
                st.start_density = 0;
                st.end_density = b.density;
            }
            if (sw.line_points.count == st.segment_count + 1) {
                st.start_density = b.density;
                st.end_density = 0;
            }
        }
    }
    ++st.segment_count;
}

bool walks_straight(const StrokeContext& ctx) {
    const int mode = ctx.state.brush.stroke_mode;
    const bool brush_mode = ctx.state.click_mode == ClickMode::BRUSH;
    // Straight walks cover stroke modes STROKE_EVERY_PIXEL through STROKE_SPACING_2, lasso
    // brushing, the drafter's curve3 and a line of at most two points; everything else follows the
    // curve.
    return (mode >= STROKE_EVERY_PIXEL && mode <= STROKE_SPACING_2) ||
           (ctx.tools.lasso_active && brush_mode) || ctx.drafter_curve3() ||
           (ctx.switches().line_executing && ctx.switches().line_points.count <= 2);
}

}  // namespace

void draw_segment(StrokeContext& ctx, Point p1, Point p0) {
    StrokeState& st = ctx.stroke;
    st.in_segment = true;
    st.span_anchor = p1;
    choose_densities(ctx);
    if (walks_straight(ctx))
        walk_straight_segment(ctx, p1, p0);
    else
        draw_curve_segment(ctx, CurveForm::normal);
    st.in_segment = false;
    flush_pattern_refresh(st);
}

}  // namespace tav
