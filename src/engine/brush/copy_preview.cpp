/*
 * Previews the copy buffer by writing it straight into the window's picture, then restores that
 * area by rendering the window again. show_copy_preview first hides any earlier preview and then
 * remembers the new centre in the stroke state. hide_copy_preview uses that centre to redraw a
 * slightly larger square and adds it to the stroke output's repaint rect.
 */
#include "brush/copy_preview.hpp"

#include "brush/copy_source_read.hpp"
#include "brush/stroke_context.hpp"
#include "image/view_geometry.hpp"
#include "image/window_render.hpp"

namespace tav {

namespace {

// Since half_preview is 50, the preview covers p - 50 to p + 49 on each axis.
constexpr int half_preview = copy_buffer_side / 2;
constexpr int half_redraw = 55;  // a margin of five pixels around the preview

void repaint(StrokeContext& ctx, Rect rect) {
    StrokeOutput& out = ctx.stroke.output;
    // Repaint rects are clipped to the window and merged by union into what the stroke output
    // already holds.
    out.repaint_rect = rect_union(out.repaint_rect, rect_intersection(rect, whole_window(ctx.view)));
}

void draw_buffer(StrokeContext& ctx, Point p) {
    CBitmapView& view = ctx.view;
    CDIB& dib = view.picture();
    // When display_channel is 2, each pixel shows its alpha as grey; otherwise it shows its RGB.
    const bool alpha = view.display_channel == 2;
    const std::uint8_t* px = copy_buffer(ctx.state).data();
    for (int v = 0; v < copy_buffer_side; ++v) {
        const int y = p.y - half_preview + v;
        for (int u = 0; u < copy_buffer_side; ++u, px += 4) {
            const int x = p.x - half_preview + u;
            // Pixels off the window are skipped, but px still advances in the loop header, so
            // buffer rows stay aligned.
            if (x < 0 || y < 0 || x >= view.width || y >= view.height) continue;
            if (alpha)
                dib.set_pixel(mirror_x(view, x), mirror_y(view, y), px[3], px[3], px[3]);
            else
                dib.set_pixel(mirror_x(view, x), mirror_y(view, y), px[0], px[1], px[2]);
        }
    }
    repaint(ctx, {p.x - half_preview, p.y - half_preview, p.x + half_preview, p.y + half_preview});
}

// The picture must have the window's size, because pixels are written at window coordinates.
bool can_preview(const StrokeContext& ctx) {
    const CBitmapView& view = ctx.view;
    return ctx.layer && view.document && !view.cutout_window && view.picture().width() == view.width &&
           view.picture().height() == view.height;
}

}  // namespace

void show_copy_preview(StrokeContext& ctx, Point p) {
    hide_copy_preview(ctx);
    if (!can_preview(ctx)) return;
    draw_buffer(ctx, p);
    ctx.stroke.copy_preview_shown = true;
    ctx.stroke.copy_preview_at = p;
}

void hide_copy_preview(StrokeContext& ctx) {
    StrokeState& st = ctx.stroke;
    if (!st.copy_preview_shown) return;
    st.copy_preview_shown = false;
    const Point c = st.copy_preview_at;
    const Rect around{c.x - half_redraw, c.y - half_redraw, c.x + half_redraw, c.y + half_redraw};
    const Rect rect = rect_intersection(around, whole_window(ctx.view));
    // If the area lies off the window or the render fails, nothing is added to the repaint rect,
    // yet the preview already counts as hidden.
    if (rect_empty(rect) || !render_window(ctx.view, ctx.state, rect)) return;
    repaint(ctx, rect);
}

}  // namespace tav
