/*
 * Keeps a composite refresh that a window still owed when it lost the focus, and carries it out
 * later. record_refresh_on_focus_loss fills the shared PendingRefresh; carry_out_pending_refresh
 * clears it, unions both layers' canvas rectangles and composites that area.
 */
#include "layers/update_timing.hpp"

#include <algorithm>

#include "layers/canvas.hpp"

namespace tav {

bool record_refresh_on_focus_loss(PendingRefresh& pending, const UpdateTiming& timing,
                                  const LayerTable& table, ClickMode mode, const FocusLoss& loss) {
    if (timing.update_timing_mode != 1 || !table.composite_on || mode != ClickMode::BRUSH ||
        !loss.composite_timer_pending || table.count() == 0)
        return false;
    const int base_id = table.base_layer_id();
    // Nothing is owed when the select layer is the base or the window's id is not in the table.
    if (table.select_id == base_id || table.find_layer(loss.window_layer_id) == 0) return false;
    // Strokes on the base window went into the select layer; strokes elsewhere show in the base.
    const int other = loss.window_layer_id == base_id ? table.select_id : base_id;
    pending.pending = true;
    // Example: base 3, select 5: window 3 records {3, 5}, window 7 records {7, 3}.
    pending.layer_ids = {loss.window_layer_id, other};
    return true;
}

std::optional<RefreshDone> carry_out_pending_refresh(PendingRefresh& pending, LayerTable& table,
                                                     const CompositeCorrection& correction) {
    if (!pending.pending) return std::nullopt;
    // Cleared first, so the refresh runs once; the ids are still reported for redraws even when
    // compositing is off.
    pending.pending = false;
    RefreshDone done{pending.layer_ids, std::nullopt};
    if (!table.composite_on) return done;
    Rect area;
    // Layers that have left the table since recording add nothing to the area.
    for (const int id : pending.layer_ids)
        if (const CLayer2* layer = table.find_layer_record(id)) {
            const Rect r{layer->origin_x, layer->origin_y, layer->origin_x + layer->pixels.width,
                         layer->origin_y + layer->pixels.height};
            area = rect_union(area, r);
        }
    if (area.empty()) return done;
    // The area is marked dirty before it is composited.
    mark_dirty(table, area.x0, area.y0, area.x1, area.y1);
    done.composited = composite_rect(table, area.x0, area.y0, area.x1, area.y1, correction);
    return done;
}

}  // namespace tav
