/*
 * Keeps the canvas state of a LayerTable: its size, thumbnail step, composite buffer, base-mask
 * flags and the dirty rectangle that the next composite reads. set_canvas sets canvas_ready and
 * the size; ensure_composite_buffer then allocates lazily to that size; mark_dirty and
 * mark_dirty_all feed begin_composite.
 */
#include "layers/canvas.hpp"

#include <algorithm>
#include <new>

namespace tav {

int thumbnail_step(int width, int height) {
    // Example: 300 x 100 gives 300 / 40 = 7, while 50 x 60 gives 1, which the max raises to 2.
    const int step = width < height ? height / 40 : width / 40;
    return std::max(step, 2);
}

void set_canvas(LayerTable& table, int width, int height, bool replace) {
    // A buffer that already matches is kept to avoid reallocating; a dropped one is remade by
    // ensure_composite_buffer on demand.
    if (replace || table.composite.width != width || table.composite.height != height)
        table.composite = RgbaBuffer{};
    table.canvas_width = width;
    table.canvas_height = height;
    table.thumb_step_x = table.thumb_step_y = thumbnail_step(width, height);
    table.canvas_ready = 1;
}

bool ensure_composite_buffer(LayerTable& table) {
    if (table.composite.width == table.canvas_width && table.composite.height == table.canvas_height &&
        !table.composite.empty())
        return true;
    try {
        // Negative canvas sizes are clamped to 0 before they reach the constructor.
        table.composite = RgbaBuffer(std::max(table.canvas_width, 0), std::max(table.canvas_height, 0));
    } catch (const std::bad_alloc&) {
        // On allocation failure the buffer is reset so no partial one stays and the caller gets
        // false.
        table.composite = RgbaBuffer{};
        return false;
    }
    return !table.composite.empty();
}

void free_canvas(LayerTable& table) {
    table.composite = RgbaBuffer{};
    table.canvas_ready = 0;
}

void update_base_mask(LayerTable& table, int mode_or_minus_one) {
    int mode = mode_or_minus_one;
    if (mode == -1) {
        const CLayer2* base = table.base_layer();
        // Without a base layer the mask counts as off.
        mode = base ? base->mask_mode : to_int(MaskMode::none);
    }
    table.base_mask_on = as_mask_mode(mode) != MaskMode::none;
    // Every mode other than none and alpha counts as inverted.
    table.base_mask_inverted = as_mask_mode(mode) != MaskMode::none && as_mask_mode(mode) != MaskMode::alpha;
}

void mark_dirty(LayerTable& table, int x0, int y0, int x1, int y1) {
    const Rect r{x0, y0, x1, y1};
    // A first mark replaces whatever stale rectangle dirty_rect held; later marks are joined by
    // rect_union.
    table.dirty_rect = table.dirty ? rect_union(table.dirty_rect, r) : r;
    table.dirty = true;
}

void mark_dirty_all(LayerTable& table) {
    table.dirty_rect = {0, 0, table.canvas_width, table.canvas_height};
    // begin_composite sees this flag, widens any requested rectangle to the whole canvas and
    // clears it.
    table.full_canvas_pending = true;
    table.dirty = true;
}

}  // namespace tav
