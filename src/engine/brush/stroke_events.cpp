/*
 * Turns pointer events into stroke actions. Left button down, move and up start, extend and end a
 * stroke; the right button gives a held eyedropper, the copy actions or the eraser; on_view_timer
 * carries out the timers these handlers start. Every handler takes a pen reading first. The shared
 * state lives in ctx.stroke: the point history current, previous, back2 and back3, shifted on each
 * move; segment_count; and curve_tail_pending. After a curve stroke is released, its last piece is
 * drawn by the next move event with no button held.
 */
#include "brush/stroke_events.hpp"

#include "brush/brush_switch.hpp"
#include "brush/copy_brush_events.hpp"
#include "brush/curve_segment.hpp"
#include "brush/draw_segment.hpp"
#include "brush/eyedropper.hpp"
#include "brush/light_brushes.hpp"
#include "brush/pressure.hpp"
#include "brush/simple_line.hpp"
#include "brush/stamp.hpp"
#include "brush/stroke_context.hpp"
#include "brush/view_timer.hpp"
#include "common/brush_kinds.hpp"

namespace tav {

namespace {

bool in_brush_mode(const StrokeContext& ctx) {
    return ctx.state.click_mode == ClickMode::BRUSH;
}

// The click dab of the normal brush: with the mouse it paints at the full density at once, with
// the pen the stroke starts from nothing.
void first_dab(StrokeContext& ctx) {
    StrokeState& st = ctx.stroke;
    BrushSettings& b = ctx.state.brush;
    // The pressure is read before the dab; whether the stroke starts from 0 depends on
    // st.pen_active.
    read_pressure(st, ctx.tablet, b);
    const int start = st.pen_active ? 0 : b.density;
    st.stamp_density = start;
    st.start_density = st.end_density = st.curve_density = start;
    stamp_at(ctx, st.current.x, st.current.y, b.effective_density);
}

void start_points(StrokeState& st) {
    // The history points all take the click point, so the first segments have no earlier points.
    st.previous = st.back2 = st.back3 = st.current;
    st.start_density = st.end_density = st.curve_density = 0;
    st.segment_count = 1;
    st.pressure = 0;
}

void draw_curve_tail(StrokeContext& ctx) {
    StrokeState& st = ctx.stroke;
    const bool zoomed_out = ctx.view.reduce_factor > 1;
    const bool lasso = ctx.tools.lasso_active && in_brush_mode(ctx);
    // Zoomed out, or with the lasso in brush mode, the tail is not drawn, but the pattern refresh
    // is still flushed and the state is cleared.
    if (st.curve_tail_pending && !zoomed_out && !lasso) draw_curve_segment(ctx, CurveForm::tail);
    flush_pattern_refresh(st);
    // The tail was the last piece of its stroke; later dabs refresh on their own again.
    st.in_segment = false;
    st.segment_count = 0;
    st.curve_tail_pending = false;
}

void drag(StrokeContext& ctx, const PointerEvent& event) {
    StrokeState& st = ctx.stroke;
    const BrushSettings& b = ctx.state.brush;
    // Light kinds paint from their timer, not from pointer moves.
    if (is_light_kind(b.kind)) return;
    if (st.right_down && st.copy_drag) {
        copy_right_drag(ctx, event);
        return;
    }
    if (st.left_down && in_brush_mode(ctx)) {
        if (b.kind == BrushKind::eyedropper)
            pick_colour(ctx, st.current);
        else if (event.window != st.last_window_point && !ctx.switches().line_mode_on())
            draw_segment(ctx, st.previous, st.current);
    } else if (st.right_down && st.eyedropper_held) {
        pick_colour(ctx, st.current);
    }
}

}  // namespace

void begin_stroke(StrokeContext& ctx, const PointerEvent& event) {
    StrokeState& st = ctx.stroke;
    BrushSettings& b = ctx.state.brush;
    pen_reading(st, ctx.tablet, b, PointerAction::left_down);
    st.left_down = true;
    st.last_window_point = event.window;
    // Outside brush mode only the button state and the window point are recorded.
    if (!in_brush_mode(ctx)) return;

    st.previous = st.current;
    st.current = event.image;
    // The composite timer is stopped while painting; end_stroke starts it again.
    stop_view_timer(st, ViewTimer::composite);
    if (ctx.switches().line_mode_on()) {
        // If the hold timer fires while line mode is still on, on_view_timer draws the simple
        // line.
        start_view_timer(st, ViewTimer::line_hold, line_hold_delay_ms);
        line_add_point(ctx.switches().line_points, ctx.composite_point(event.image));
        st.output.line_preview_changed = true;
    }
    if (is_light_kind(b.kind) && !st.light.running) start_light_glow(ctx);
    // The smudge kinds pick the picture up first; their painting starts with the first move.
    const bool picks_up =
        !ctx.switches().line_mode_on() || (b.stroke_mode == STROKE_CURVE && st.segment_count > 1);
    if (picks_up && is_smudge_kind(b.kind)) pick_up_dab(ctx, st.current);
    // With the lasso active, a click neither paints a dab nor picks a colour.
    if (!ctx.tools.lasso_active) {
        if (b.kind == BrushKind::normal && b.stroke_mode != STROKE_CURVE)
            first_dab(ctx);
        else if (b.kind == BrushKind::eyedropper)
            pick_colour(ctx, st.current);
    }
    // A segment_count of 0 means a fresh stroke; a nonzero count keeps the existing history.
    if (st.segment_count == 0) start_points(st);
}

void extend_stroke(StrokeContext& ctx, const PointerEvent& event) {
    StrokeState& st = ctx.stroke;
    pen_reading(st, ctx.tablet, ctx.state.brush, PointerAction::move);
    st.back3 = st.back2;
    st.back2 = st.previous;
    st.previous = st.current;
    st.current = event.image;
    if (in_brush_mode(ctx) && ctx.switches().line_mode_on()) {
        line_follow_pointer(ctx.switches().line_points, ctx.composite_point(event.image));
        st.output.line_preview_changed = true;
    }
    // With no button down, a move draws a pending curve tail.
    if (st.left_down || st.right_down)
        drag(ctx, event);
    else
        draw_curve_tail(ctx);
    // This is updated after drag, which compares the new point with the one from the previous
    // event.
    st.last_window_point = event.window;
}

void end_stroke(StrokeContext& ctx, const PointerEvent& event) {
    StrokeState& st = ctx.stroke;
    pen_reading(st, ctx.tablet, ctx.state.brush, PointerAction::left_up);
    st.left_down = false;
    st.last_window_point = event.window;
    if (ctx.switches().line_mode_on()) stop_view_timer(st, ViewTimer::line_hold);
    // in_segment keeps pattern refreshes gathered until draw_curve_tail flushes them.
    if (ctx.state.brush.stroke_mode == STROKE_CURVE && st.segment_count != 0) {
        st.curve_tail_pending = true;
        st.in_segment = true;
    }
    stop_light_glow(ctx);
    if (in_brush_mode(ctx)) {
        st.output.window_redraw = true;
        // The composite update waits update_timing_count before on_view_timer merges stroke_rect.
        start_view_timer(st, ViewTimer::composite, ctx.state.update_timing.update_timing_count);
    }
    flush_pattern_refresh(st);
    st.pen_active = false;
    st.segment_count = 0;
}

void right_button_down(StrokeContext& ctx, const PointerEvent& event) {
    StrokeState& st = ctx.stroke;
    BrushSettings& b = ctx.state.brush;
    pen_reading(st, ctx.tablet, b, PointerAction::other);
    st.right_down = true;
    st.eyedropper_held = false;
    const ClickMode mode = ctx.state.click_mode;
    if (mode == ClickMode::MAGNIFY) return;
    // In line mode the right button removes a line point.
    if (mode == ClickMode::BRUSH && ctx.switches().line_mode_on()) {
        line_remove_point(ctx.switches().line_points);
        st.output.line_preview_changed = true;
        return;
    }
    if (mode == ClickMode::DRAFT && ctx.tools.drafter_uses_right_button) return;
    if (is_copy_kind(b.kind)) {
        copy_right_down(ctx, event);
        return;
    }
    // Otherwise the eyedropper is taken only while the button is held; right_button_up restores
    // the saved brush.
    switch_brush_kind(b, BrushKind::eyedropper);
    st.eyedropper_held = true;
    st.output.brush_selection_changed = true;
    pick_colour(ctx, event.image);
}

void right_button_up(StrokeContext& ctx, const PointerEvent&) {
    StrokeState& st = ctx.stroke;
    BrushSettings& b = ctx.state.brush;
    pen_reading(st, ctx.tablet, b, PointerAction::other);
    st.right_down = false;
    if (st.copy_drag) copy_right_up(ctx);
    // No restore happens if the kind is now the eraser or a copy kind, for example after a right
    // double click chose the eraser.
    if (st.eyedropper_held && b.kind != BrushKind::eraser && !is_copy_kind(b.kind)) {
        restore_saved_brush(b, ctx.custom_brush_kinds);
        st.output.brush_selection_changed = true;
    }
    st.eyedropper_held = false;
}

void right_double_click(StrokeContext& ctx, const PointerEvent& event) {
    BrushSettings& b = ctx.state.brush;
    pen_reading(ctx.stroke, ctx.tablet, b, PointerAction::other);
    const ClickMode mode = ctx.state.click_mode;
    if (mode == ClickMode::MAGNIFY || mode == ClickMode::SCROLL || ctx.switches().line_mode_on()) return;
    if (is_copy_kind(b.kind)) {
        copy_take_source(ctx, event);
        return;
    }
    switch_brush_kind(b, BrushKind::eraser);
    ctx.stroke.output.brush_selection_changed = true;
    ctx.stroke.output.tip_preview_changed = true;
}

void on_view_timer(StrokeContext& ctx) {
    StrokeState& st = ctx.stroke;
    const ViewTimer fired = st.timer;
    // The light-brush timer is not cleared here, since it repeats.
    if (fired == ViewTimer::light_brush) {  // repeating: it runs until the glow stops it
        light_glow_tick(ctx);
        return;
    }
    // The other timers fire once, so the timer is cleared before it is handled.
    st.timer = ViewTimer::none;
    if (fired == ViewTimer::composite) {
        const bool updates =
            in_brush_mode(ctx) && ctx.layer && !ctx.tools.lasso_active && !ctx.switches().line_mode_on();
        // When no update is due, stroke_rect is kept and joins a later update.
        if (updates && !rect_empty(st.stroke_rect)) {
            st.output.composite_update_due = true;
            st.output.composite_rect = rect_union(st.output.composite_rect, st.stroke_rect);
            st.stroke_rect = {};
        }
    } else if (fired == ViewTimer::line_hold && ctx.switches().line_mode_on()) {
        execute_simple_line(ctx);
    }
}

}  // namespace tav
