/*
 * Carries out the layer panel's structural edits on a LayerTable and then brings the composite up
 * to date. Each public operation first checks positions from find_layer, which are 1-based with 0
 * meaning not found and 1 being the base layer. It then changes the list through create_layer,
 * move_layer, remove_layer or direct swaps, resets the draw offset and the base mask where needed,
 * and composites either one layer's rectangle or the whole canvas. Whenever a different layer ends
 * up at position 1, adopt_base_layer must run before compositing so the canvas size and the base
 * origin follow the new base.
 */
#include "layers/layer_operations.hpp"

#include <limits>

#include "layers/canvas.hpp"
#include "layers/composite_run.hpp"
#include "layers/layer_creation.hpp"

namespace tav {

namespace {

// The base layer always sits at (0, 0) and gives the canvas its size.
void adopt_base_layer(LayerTable& table) {
    // Both callers run this only when position 1 may now hold a different layer; set_canvas then
    // takes the canvas size from that layer's pixels.
    CLayer2& base = *table.base_layer();
    base.origin_x = base.origin_y = 0;
    set_canvas(table, base.pixels.width, base.pixels.height, true);
}

// The clip rectangle spans the whole int range, so the span is limited only by the layer itself.
Rect layer_rect(const CLayer2& layer) {
    constexpr int far = std::numeric_limits<int>::max(), near = std::numeric_limits<int>::min();
    return layer_span(layer, {near, near, far, far});
}

// Used when pixels anywhere may change, such as after a new base or a new stacking order.
void composite_whole_canvas(LayerTable& table, const CompositeCorrection& correction,
                            const CompositeProgress& progress) {
    mark_dirty_all(table);
    composite_dirty(table, correction, progress);
}

// Where the select and active layers are, when both exist, differ and there are two layers.
struct Pair {
    // Positions in the table, not layer ids.
    int select = 0, active = 0;
};
std::optional<Pair> select_and_active(const LayerTable& table) {
    const Pair p{table.find_layer(table.select_id), table.find_layer(table.active_id)};
    // An unknown id gives position 0. Two ids naming the same layer give equal positions, so that
    // case is refused as well.
    if (table.count() < 2 || p.select == 0 || p.active == 0 || p.select == p.active) return std::nullopt;
    return p;
}

void after_reorder(LayerTable& table, bool base_changed, const CompositeCorrection& correction,
                   const CompositeProgress& progress) {
    // The new base is adopted before update_base_mask so the mask is read from the layer now at
    // position 1; as for set_composite_on, -1 takes the mask from the base layer.
    if (base_changed) adopt_base_layer(table);
    update_base_mask(table, -1);
    composite_whole_canvas(table, correction, progress);
}

}  // namespace

int add_layer(LayerTable& table, Rgb colour, const CompositeCorrection& correction,
              const CompositeProgress& progress) {
    // A negative id from create_layer means nothing was made, and the table's select layer is left
    // as it was.
    const int id = create_layer(table, colour);
    if (id < 0) return -1;
    table.select_id = id;
    // Marks the full canvas, from corner (0, 0) to (canvas_width, canvas_height).
    mark_dirty(table, 0, 0, table.canvas_width, table.canvas_height);
    composite_dirty(table, correction, progress);
    return id;
}

int insert_layer(LayerTable& table, Rgb colour) {
    // Below the base layer is refused, so the new layer never becomes the base; with alpha 0 and
    // an alpha mask it adds nothing to the composite, which therefore stays as it is.
    const int select = table.find_layer(table.select_id);
    // select <= 1 covers both an unknown select id (0) and the base layer (1).
    if (select <= 1 || table.full()) return -1;
    const int id = create_layer(table, colour);
    if (id < 0) return -1;
    // The new layer is at the last position, count(). Moving it to the select layer's position
    // shifts the select layer one place up, so the new layer lies directly beneath it.
    move_layer(table, table.count(), select);
    return id;
}

bool delete_select_layer(LayerTable& table, const CompositeCorrection& correction,
                         const CompositeProgress& progress) {
    const int select = table.find_layer(table.select_id);
    if (select == 0) return false;
    if (table.base_layer()->has_window() && (table.count() == 1 || select == 1)) return false;

    // Taken before removal, while the layer record still exists.
    const Rect removed = layer_rect(*table.layer_at(select));
    remove_layer(table, select);
    // The select id goes to whichever layer is at position 1 after the removal.
    table.select_id = table.base_layer_id();
    table.draw_offset_x = table.draw_offset_y = 0;
    update_base_mask(table, -1);

    // With no layer left there is no base to adopt, so the table is cleared instead of composited.
    if (table.count() == 0) {
        clear_layers(table);
        return true;
    }
    if (select == 1) {
        // A new base layer means a new composite buffer; all of it has to be made.
        adopt_base_layer(table);
        composite_whole_canvas(table, correction, progress);
    } else {
        // With the base unchanged, only the removed layer's area can look different.
        mark_dirty(table, removed.x0, removed.y0, removed.x1, removed.y1);
        composite_dirty(table, correction, progress);
    }
    return true;
}

bool exchange_select_and_active(LayerTable& table, const CompositeCorrection& correction,
                                const CompositeProgress& progress) {
    const std::optional<Pair> p = select_and_active(table);
    if (!p) return false;
    // layers is indexed from 0 and order_ids by the position itself, hence the different
    // subscripts; both are swapped so ids and records stay paired.
    std::swap(table.layers[p->select - 1], table.layers[p->active - 1]);
    std::swap(table.order_ids[p->select], table.order_ids[p->active]);
    // The old active layer now sits where the select layer was, so the selected position stays the
    // same.
    table.select_id = table.active_id;
    after_reorder(table, p->select == 1 || p->active == 1, correction, progress);
    return true;
}

bool move_active_below_select(LayerTable& table, const CompositeCorrection& correction,
                              const CompositeProgress& progress) {
    const std::optional<Pair> p = select_and_active(table);
    if (!p) return false;
    // Taking the active layer out first shifts the select layer down one place when the active
    // layer lay beneath it. For example, active 2 and select 5 give target 4, beneath the select
    // layer; active 5 and select 2 give target 2.
    move_layer(table, p->active, p->active < p->select ? p->select - 1 : p->select);
    after_reorder(table, p->select == 1 || p->active == 1, correction, progress);
    return true;
}

bool set_composite_on(LayerTable& table, int on, const CompositeCorrection& correction,
                      const CompositeProgress& progress) {
    if (table.count() == 0) return false;
    // Any nonzero value counts as on.
    table.composite_on = on ? 1 : 0;
    table.draw_offset_x = table.draw_offset_y = 0;
    update_base_mask(table, -1);
    // With compositing off, the composite buffer is released by replacing it with an empty one.
    if (!table.composite_on) table.composite = RgbaBuffer{};
    composite_whole_canvas(table, correction, progress);
    return true;
}

std::optional<Rect> refresh_after_layer_change(LayerTable& table, int layer_id, bool origin_changed,
                                               const CompositeCorrection& correction,
                                               const CompositeProgress& progress) {
    const int position = table.find_layer(layer_id);
    if (position == 0) return std::nullopt;
    CLayer2& layer = *table.layer_at(position);
    if (position == 1) {
        // The base is pinned at (0, 0), as apply_layer_parameters also does.
        layer.origin_x = layer.origin_y = 0;
        // Before compositing: the base mask changes how every other layer shows.
        update_base_mask(table, layer.mask_mode);
    }
    if (origin_changed) {
        table.draw_offset_x = table.draw_offset_y = 0;
        // A moved origin leaves both the old area and the new one to redraw; marking the whole
        // canvas covers both without knowing the old origin.
        mark_dirty_all(table);
    } else {
        // Otherwise the draw offset follows the edited layer's origin.
        table.draw_offset_x = layer.origin_x;
        table.draw_offset_y = layer.origin_y;
        const Rect r = layer_rect(layer);
        mark_dirty(table, r.x0, r.y0, r.x1, r.y1);
    }
    return composite_dirty(table, correction, progress);
}

}  // namespace tav
