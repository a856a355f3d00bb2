/*
 * Turns a window's layer by a quarter and makes the window's undo buffer, picture, size and, for
 * the base layer, the canvas follow it.
 */
#include "operations/window_turn.hpp"

#include "image/window_render.hpp"
#include "layers/canvas.hpp"

namespace tav {

bool turn_window_layer(LayerTable& table, CBitmapView& view, QuarterTurn turn, const WorkProgress& progress) {
    CLayer2* layer = window_layer(table, view);
    if (!layer || layer->pixels.empty() || !view.document) return false;
    // The undo buffer is turned in step only when it has the layer's size before the turn;
    // otherwise it is replaced by the turned layer pixels.
    const bool undo_fits = view.undo_buffer.width == layer->pixels.width &&
                           view.undo_buffer.height == layer->pixels.height &&
                           view.undo_buffer.bytes.size() == layer->pixels.bytes.size();
    turn_quarter(layer->pixels, turn, progress);
    if (undo_fits)
        turn_quarter(view.undo_buffer, turn);
    else
        view.undo_buffer = layer->pixels;
    view.picture().swap_size();
    view.width = layer->pixels.width;
    view.height = layer->pixels.height;
    // Place 1 is the base layer, whose size sets the canvas.
    if (table.find_layer(layer->layer_id) == 1) set_canvas(table, view.width, view.height, false);
    mark_dirty_all(table);
    return true;
}

}  // namespace tav
