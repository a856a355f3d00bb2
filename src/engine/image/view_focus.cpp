/*
 * Copies a layer's display state into its window when the window gains focus, and reports what has
 * to be redone.
 */
#include "image/view_focus.hpp"

namespace tav {

FocusUpdate on_focus_gained(CBitmapView& view, const LayerTable& table) {
    FocusUpdate update;
    view.layer_index = table.find_layer(view.window_id);
    // The const_cast only reaches layer_at; the record is read here, never written.
    const CLayer2* layer = const_cast<LayerTable&>(table).layer_at(view.layer_index);
    if (layer) {
        // The flags compare the old view values before they are overwritten below.
        const bool flip_changed = view.flip_mode != layer->display_flip;
        update.full_render = flip_changed || view.checker_display != layer->checker_display;
        update.titles_changed =
            flip_changed || view.origin_x != layer->origin_x || view.origin_y != layer->origin_y;
        view.origin_x = layer->origin_x;
        view.origin_y = layer->origin_y;
        view.flip_mode = layer->display_flip;
        view.checker_display = layer->checker_display;
        return update;
    }
    // zoom_reset is set only when either factor was not 1, and titles_changed also covers a
    // channel that was not RGB.
    update.zoom_reset = view.reduce_factor != 1 || view.magnify_factor != 1;
    update.titles_changed = update.zoom_reset || view.display_channel != 1;
    view.display_channel = 1;
    view.reduce_factor = 1;
    view.magnify_factor = 1;
    return update;
}

}  // namespace tav
