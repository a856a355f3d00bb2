/*
 * Fills a signed per-pixel buffer with the FIX picture under a dab. fix_picture picks the picture
 * and the shift from dab coordinates to its pixels. eraser_fill then copies each clip pixel that
 * falls inside that picture and leaves -1 everywhere else.
 */
#include "brush/eraser_fill.hpp"

#include <algorithm>

#include "brush/stroke_context.hpp"

namespace tav {

namespace {

// The FIX picture and the shift from image points of the painted window to its points.
struct FixPicture {
    const RgbaBuffer* pixels = nullptr;
    int dx = 0, dy = 0;
};

FixPicture fix_picture(const StrokeContext& ctx, const Dab& dab) {
    // Without a layer target, the view's own undo buffer is read with no shift.
    if (!dab.target.valid()) return {&ctx.view.undo_buffer, 0, 0};
    const CLayer2* layer = dab.target.layer;
    // The view's own layer reads the view's undo buffer, and another layer reads its own window's.
    // A layer with no window gives a null picture.
    const CBitmapView* window = layer == ctx.layer ? &ctx.view : layer->window;
    if (!window) return {};
    return {&window->undo_buffer, dab.ox + dab.target.offset_x, dab.oy + dab.target.offset_y};
}

}  // namespace

void eraser_fill(const StrokeContext& ctx, const Dab& dab, std::int32_t* fix) {
    const FixPicture from = fix_picture(ctx, dab);
    // Pixels of the box outside the clip box also stay -1.
    std::fill(fix, fix + 4 * dab.size * dab.size, -1);
    if (!from.pixels || from.pixels->empty()) return;
    for (int y = dab.clip.y0; y < dab.clip.y1; ++y)
        for (int x = dab.clip.x0; x < dab.clip.x1; ++x) {
            const int fx = x + from.dx, fy = y + from.dy;
            if (!from.pixels->contains(fx, fy)) continue;
            const std::uint8_t* p = from.pixels->at(fx, fy);
            // Offsets count from the dab box, not the clip box. For example, pixel (12, 5) with
            // box origin (10, 3) and size 8 lands at 4 × (2 × 8 + 2) = 72.
            std::int32_t* out = fix + 4 * ((y - dab.box.y0) * dab.size + (x - dab.box.x0));
            out[0] = p[0];
            out[1] = p[1];
            out[2] = p[2];
            out[3] = p[3];
        }
}

}  // namespace tav
