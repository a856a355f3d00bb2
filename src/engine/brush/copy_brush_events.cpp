/*
 * Handles the copy kinds' right-button and space-bar events, all working on the shared CopySource.
 * The copy point is set first, by a double click or a space press, which also refills the copy
 * buffer. Later destinations then give the shift from that point. A change to the source flags
 * copy_source_changed on the stroke output, and the right button shows the copy preview while it
 * is held.
 */
#include "brush/copy_brush_events.hpp"

#include "brush/copy_preview.hpp"
#include "brush/copy_source_read.hpp"
#include "brush/stroke_context.hpp"
#include "common/brush_kinds.hpp"

namespace tav {

namespace {

bool previews_here(const StrokeContext& ctx) {
    return ctx.state.click_mode == ClickMode::BRUSH || ctx.state.click_mode == ClickMode::DRAFT;
}

// Before any copy point is set, take_move_value refuses, so nothing is flagged.
void take_destination(StrokeContext& ctx, Point image) {
    if (take_move_value(ctx.state.copy_source, ctx.composite_point(image)))
        ctx.stroke.output.copy_source_changed = true;
}

bool space_is_copy_key(const StrokeContext& ctx) {
    return is_copy_kind(ctx.state.brush.kind) && ctx.state.click_mode != ClickMode::MAGNIFY;
}

}  // namespace

void copy_right_down(StrokeContext& ctx, const PointerEvent& event) {
    ctx.stroke.copy_drag = true;
    take_destination(ctx, event.image);
    if (previews_here(ctx)) show_copy_preview(ctx, event.image);
}

void copy_right_drag(StrokeContext& ctx, const PointerEvent& event) {
    take_destination(ctx, event.image);
    if (previews_here(ctx)) show_copy_preview(ctx, event.image);
}

void copy_right_up(StrokeContext& ctx) {
    ctx.stroke.copy_drag = false;
    hide_copy_preview(ctx);
}

void copy_take_source(StrokeContext& ctx, const PointerEvent& event) {
    const LayerTable& table = ctx.state.layer_table;
    // Without a canvas the window's own picture bounds the point.
    const int w = table.canvas_width > 0 ? table.canvas_width : ctx.picture_width();
    const int h = table.canvas_height > 0 ? table.canvas_height : ctx.picture_height();
    CopySource& source = ctx.state.copy_source;
    // The point is held inside the bounds; with a 640 x 480 canvas, composite point (700, -5)
    // becomes (640, 0).
    set_copy_point(source, ctx.composite_point(event.image), w, h);
    // The buffer is filled around the held point, not the raw pointer position.
    capture_copy_buffer(ctx.state, source.copy_point);
    ctx.stroke.output.copy_source_changed = true;
}

bool copy_space_down(StrokeContext& ctx, const PointerEvent& event) {
    if (!space_is_copy_key(ctx)) return false;
    copy_take_source(ctx, event);
    return true;
}

bool copy_space_up(StrokeContext& ctx, const PointerEvent& event) {
    if (!space_is_copy_key(ctx)) return false;
    take_destination(ctx, event.image);
    hide_copy_preview(ctx);
    return true;
}

}  // namespace tav
