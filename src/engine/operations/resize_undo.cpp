/*
 * Carries a layer through a resize and its undo. When the old layer leaves the table, its pixels,
 * name, origin, options and table place move into a ResizeUndo. Then either the new layer is
 * settled into that place or the old one is recreated there, and a later undo swaps them back.
 * Every path ends in settle_last_layer_at, which moves the last layer to the wanted place and
 * makes it the select layer.
 */
#include "operations/resize_undo.hpp"

#include <algorithm>
#include <utility>

#include "layers/canvas.hpp"

namespace tav {
namespace {

LayerOptions options_of(const CLayer2& layer) {
    return {layer.mask_mode, layer.composite_mode, layer.colour_correct,
            layer.density,   layer.display_flip,   layer.checker_display};
}

void apply_options(CLayer2& layer, const LayerOptions& o) {
    layer.mask_mode = o.mask_mode;
    layer.composite_mode = o.composite_mode;
    layer.colour_correct = o.colour_correct;
    layer.density = o.density;
    layer.display_flip = o.display_flip;
    layer.checker_display = o.checker_display;
}

// Moves the last layer to `position`; the base layer sits at (0, 0) and sets the canvas. It
// becomes the select layer and the whole canvas is composited again.
void settle_last_layer_at(LayerTable& table, int position) {
    // The id is read before the move, from the last 1-based place, where the layer just appended
    // or moved sits.
    const int id = table.order_ids[table.count()];
    move_layer(table, table.count(), position);
    if (position == 1) {
        CLayer2* base = table.base_layer();
        base->origin_x = base->origin_y = 0;
        set_canvas(table, base->pixels.width, base->pixels.height, false);
    }
    update_base_mask(table, -1);
    table.select_id = id;
    mark_dirty_all(table);
}

// The old layer made again from the undo, bound to `window`, appended to the table.
int recreate_old_layer(LayerTable& table, const ResizeUndo& undo, CBitmapView* window) {
    const WindowLayerSource source{window, undo.old_id, undo.name, undo.origin.x, undo.origin.y};
    return create_layer_from_window(table, undo.pixels, source, undo.options);
}

}  // namespace

bool resize_undo_enabled(const ResizeUndo& undo, int active_window_id) {
    return undo.kept && active_window_id == undo.resized_id;
}

ResizeUndo take_out_resized_layer(LayerTable& table, int old_id) {
    ResizeUndo undo;
    // For an unknown id, layer_at yields no layer, so the undo comes back empty with position 0
    // and kept false.
    const int position = table.find_layer(old_id);
    CLayer2* old = table.layer_at(position);
    if (!old) return undo;
    undo.old_id = old_id;
    undo.position = position;
    // The pixels move into the undo because the layer record is removed just after.
    undo.pixels = std::move(old->pixels);
    undo.name = old->file_name;
    undo.origin = {old->origin_x, old->origin_y};
    undo.options = options_of(*old);
    remove_layer(table, position);
    return undo;
}

bool place_resized_layer(LayerTable& table, ResizeUndo& undo, int new_id) {
    CLayer2* layer = table.find_layer_record(new_id);
    if (!layer || undo.position < 1 || undo.position > table.count()) return false;
    apply_options(*layer, undo.options);
    // The new layer is first taken to the end so that settle_last_layer_at finds it there.
    move_layer(table, table.find_layer(new_id), table.count());
    settle_last_layer_at(table, undo.position);
    undo.resized_id = new_id;
    undo.kept = true;
    return true;
}

void put_back_resized_layer(LayerTable& table, ResizeUndo& undo, CBitmapView* old_window) {
    if (undo.position < 1 || recreate_old_layer(table, undo, old_window) < 0) return;
    // The place is held to the current count in case the table now holds fewer layers than when
    // the old one left.
    settle_last_layer_at(table, std::min(undo.position, table.count()));
    undo = {};
}

bool undo_resize(LayerTable& table, ResizeUndo& undo, CBitmapView* hidden_window) {
    const int position = table.find_layer(undo.resized_id);
    // The old layer must be absent from the table and the resized one present, with an undo kept.
    if (!undo.kept || position == 0 || table.find_layer(undo.old_id) != 0) return false;
    // The resized layer leaves before the old one is made again, which frees a place in a full
    // table.
    remove_layer(table, position);
    if (recreate_old_layer(table, undo, hidden_window) < 0) return false;
    settle_last_layer_at(table, position);
    undo = {};
    return true;
}

}  // namespace tav
