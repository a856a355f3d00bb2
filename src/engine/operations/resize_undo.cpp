#include "operations/resize_undo.hpp"

#include "layers/canvas.hpp"

namespace tav {
namespace {

LayerOptions options_of(const CLayer2& layer) {
    return {layer.mask_mode, layer.composite_mode, layer.colour_correct,
            layer.density,   layer.display_flip,   layer.checker_display};
}

// Puts a layer made from a window at `position` in place of the layer there. The base layer
// sets the canvas and sits at (0, 0).
int put_layer_at(LayerTable& table, int position, const RgbaBuffer& pixels, const WindowLayerSource& source,
                 const LayerOptions& options) {
    remove_layer(table, position);
    const int id = create_layer_from_window(table, pixels, source, options);
    if (id < 0) return id;
    move_layer(table, table.count(), position);
    if (position == 1) {
        CLayer2* base = table.base_layer();
        base->origin_x = base->origin_y = 0;
        set_canvas(table, base->pixels.width, base->pixels.height, false);
        update_base_mask(table, -1);
    }
    table.select_id = id;
    mark_dirty_all(table);
    return id;
}

}  // namespace

bool resize_undo_enabled(const ResizeUndo& undo, int active_window_id) {
    return undo.kept && active_window_id == undo.resized_id;
}

std::optional<ResizeUndo> replace_with_resized(LayerTable& table, int old_id, const RgbaBuffer& pixels,
                                               const WindowLayerSource& source) {
    const int position = table.find_layer(old_id);
    CLayer2* old = table.layer_at(position);
    if (!old || pixels.empty() || table.find_layer(source.window_id) != 0) return std::nullopt;
    ResizeUndo undo;
    undo.kept = true;
    undo.resized_id = source.window_id;
    undo.old_id = old_id;
    undo.pixels = std::move(old->pixels);
    undo.name = old->file_name;
    undo.origin = {old->origin_x, old->origin_y};
    undo.options = options_of(*old);
    put_layer_at(table, position, pixels, source, undo.options);
    return undo;
}

bool undo_resize(LayerTable& table, ResizeUndo& undo, CBitmapView* hidden_window) {
    const int position = table.find_layer(undo.resized_id);
    if (!undo.kept || position == 0 || table.find_layer(undo.old_id) != 0) return false;
    const WindowLayerSource source{hidden_window, undo.old_id, undo.name, undo.origin.x, undo.origin.y};
    put_layer_at(table, position, undo.pixels, source, undo.options);
    undo = {};
    return true;
}

}  // namespace tav
