/*
 * Turns a window that has no layer into one, and keeps a window's table position and origin in
 * step with its layer. make_window_a_layer copies the picture into RGBA pixels and creates a layer
 * under a fresh id. It then calls follow_window_layer, which is also called on its own after the
 * table changes.
 */
#include "image/window_layer.hpp"

#include "image/picture_export.hpp"
#include "layers/canvas.hpp"
#include "layers/layer_creation.hpp"

namespace tav {

int make_window_a_layer(LayerTable& table, CBitmapView& view, const WorkProgress& progress) {
    if (table.full() || table.find_layer(view.window_id) != 0 || view.width < 1 || view.height < 1) return -1;
    const RgbaBuffer pixels = picture_pixels(view.picture(), {0, 0, view.width, view.height}, 0, progress);
    // The old id may have belonged to a deleted layer; ids are never reused.
    const int id = table.next_layer_id++;
    const int made =
        create_layer_from_window(table, pixels, {&view, id, view.file_name, view.origin_x, view.origin_y});
    if (made < 0) return -1;
    view.window_id = id;
    // This runs after creation because the new layer may get another origin, such as (0, 0) for
    // the first layer of an empty table.
    follow_window_layer(table, view);
    table.select_id = id;
    mark_dirty_all(table);
    return id;
}

void follow_window_layer(const LayerTable& table, CBitmapView& view) {
    view.layer_index = table.find_layer(view.window_id);
    if (const CLayer2* layer = table.layer_at(view.layer_index)) {
        view.origin_x = layer->origin_x;
        view.origin_y = layer->origin_y;
    }
}

}  // namespace tav
