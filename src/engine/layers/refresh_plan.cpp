/*
 * Turns a change of pixels into a RefreshPlan: the canvas rectangle to composite and the windows
 * to redraw, in order. plan_stroke_refresh maps a stroke on the composite window into select-layer
 * coordinates and hands it to plan_layer_refresh. plan_whole_refresh covers every window at once.
 * take_composite_redraw consumes the composite_refreshed mark that composite runs leave on the
 * table.
 */
#include "layers/refresh_plan.hpp"

namespace tav {

namespace {

Rect shifted(Rect r, int dx, int dy) {
    return {r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy};
}

Rect whole_layer(const CLayer2& layer) {
    return {0, 0, layer.pixels.width, layer.pixels.height};
}

Rect whole_canvas(const LayerTable& table) {
    return {0, 0, table.canvas_width, table.canvas_height};
}

}  // namespace

RefreshPlan plan_layer_refresh(const LayerTable& table, int layer_id, Rect rect, bool whole) {
    RefreshPlan plan;
    const CLayer2* layer = table.layer_at(table.find_layer(layer_id));
    // An id the table does not hold only redraws that window; thumbnails are not marked stale.
    if (!layer) {
        plan.redraws.push_back({layer_id, rect, whole});
        return plan;
    }
    plan.thumbnails_stale = true;
    const Rect own = whole ? whole_layer(*layer) : rect;
    // Without compositing, only the layer's own window is redrawn and nothing is composited.
    if (!table.composite_on) {
        plan.redraws.push_back({layer_id, own, whole});
        return plan;
    }
    // The base layer sits at (0, 0) while compositing: canvas and its window agree.
    const Rect canvas =
        rect_intersection(shifted(own, layer->origin_x, layer->origin_y), whole_canvas(table));
    plan.composite = canvas;
    const int base_id = table.base_layer_id();
    // The base window comes first and is whole only for a whole change of the base itself; another
    // layer's own window follows.
    plan.redraws.push_back({base_id, canvas, whole && layer_id == base_id});
    if (layer_id != base_id) plan.redraws.push_back({layer_id, own, whole});
    return plan;
}

RefreshPlan plan_stroke_refresh(const LayerTable& table, int window_id, Rect rect) {
    if (!table.is_composite_window(window_id)) return plan_layer_refresh(table, window_id, rect);
    const CLayer2* written = table.layer_at(table.find_layer(table.select_id));
    // With no select layer, the stroke is treated as a change to the window's own layer.
    if (!written) return plan_layer_refresh(table, window_id, rect);
    return plan_layer_refresh(table, written->layer_id,
                              shifted(rect, -written->origin_x, -written->origin_y));
}

RefreshPlan plan_whole_refresh(const LayerTable& table, const std::vector<int>& window_ids) {
    RefreshPlan plan;
    plan.thumbnails_stale = true;
    if (table.composite_on && table.count() > 0) plan.composite = whole_canvas(table);
    // Without a composite no window is the base window here, so every listed id gets a whole
    // redraw; with one, the base window is not added twice.
    const int base_id = plan.composite ? table.base_layer_id() : -1;
    if (plan.composite) plan.redraws.push_back({base_id, {}, true});
    for (int id : window_ids)
        if (id != base_id) plan.redraws.push_back({id, {}, true});
    return plan;
}

std::optional<WindowRedraw> take_composite_redraw(LayerTable& table) {
    if (!table.composite_refreshed) return std::nullopt;
    // Cleared even when compositing is off, so an old mark does not trigger a later redraw.
    table.composite_refreshed = false;
    if (!table.composite_on || table.count() == 0) return std::nullopt;
    return WindowRedraw{table.base_layer_id(), {}, true};
}

}  // namespace tav
