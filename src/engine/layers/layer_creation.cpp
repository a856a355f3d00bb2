/*
 * Builds, removes and reorders the layers of a LayerTable while keeping its two lists in step.
 * `layers` owns the records in order, and order_ids holds their ids at slots 1..count with the
 * count itself in order_ids[0]. Every add goes through append_layer, which calls update_base_mask
 * when the table goes from empty to one layer. create_layer first prepares a canvas that is not
 * ready yet, while the first window layer sizes the canvas from its own pixels.
 */
#include "layers/layer_creation.hpp"

#include <algorithm>
#include <cstring>

#include "layers/canvas.hpp"

namespace tav {

namespace {

void append_layer(LayerTable& table, std::unique_ptr<CLayer2> layer) {
    const bool first = table.count() == 0;
    table.order_ids[table.count() + 1] = layer->layer_id;
    table.layers.push_back(std::move(layer));
    ++table.order_ids[0];
    if (first) update_base_mask(table, -1);
}

void apply_options(CLayer2& layer, const LayerOptions& o) {
    layer.mask_mode = o.mask_mode;
    layer.composite_mode = o.composite_mode;
    layer.colour_correct = o.colour_correct;
    layer.density = std::clamp(o.density, 0, 255);
    layer.display_flip = o.display_flip;
    layer.checker_display = o.checker_display;
}

}  // namespace

std::string layer_display_name(const CLayer2& layer) {
    // find returns npos when there is no blank, and substr then keeps the whole name. A name that
    // starts with a blank shows as empty.
    return layer.file_name.substr(0, layer.file_name.find(' '));
}

int create_layer(LayerTable& table, Rgb colour) {
    if (table.full() || table.canvas_width <= 0 || table.canvas_height <= 0) return -1;
    if (!table.canvas_ready) set_canvas(table, table.canvas_width, table.canvas_height, false);

    auto layer = std::make_unique<CLayer2>(table.canvas_width, table.canvas_height, table.next_layer_id++);
    // Alpha 0 leaves the new layer fully transparent, whatever its colour.
    const std::uint8_t fill[4] = {static_cast<std::uint8_t>(colour.red),
                                  static_cast<std::uint8_t>(colour.green),
                                  static_cast<std::uint8_t>(colour.blue), 0};
    for (std::size_t i = 0; i < layer->pixels.bytes.size(); i += 4)
        std::memcpy(&layer->pixels.bytes[i], fill, 4);
    layer->file_name = "newdata" + std::to_string(table.new_name_counter++);
    const int id = layer->layer_id;
    append_layer(table, std::move(layer));
    return id;
}

int create_layer_from_window(LayerTable& table, const RgbaBuffer& pixels, const WindowLayerSource& source,
                             const std::optional<LayerOptions>& options) {
    // The window's id becomes the layer id, so a window that is already a layer is refused instead
    // of getting a second record.
    if (table.full() || table.find_layer(source.window_id) != 0 || pixels.empty()) return -1;
    const bool first = table.count() == 0;

    auto layer = std::make_unique<CLayer2>(0, 0, source.window_id);
    layer->pixels = pixels;
    layer->window = source.window;
    layer->file_name = source.name.substr(0, max_layer_name);
    LayerOptions o = options.value_or(LayerOptions{});
    // Options that are passed in are taken as given. Only the default set gets the first-layer
    // rule of mask mode none.
    if (!options) o.mask_mode = to_int(first ? MaskMode::none : MaskMode::alpha);
    apply_options(*layer, o);
    layer->origin_x = first ? 0 : source.origin_x;
    layer->origin_y = first ? 0 : source.origin_y;
    // The window's tone settings join the record once the screen-tone engine keeps them per window.

    if (first) set_canvas(table, pixels.width, pixels.height, table.canvas_ready != 0);
    const int id = layer->layer_id;
    append_layer(table, std::move(layer));
    return id;
}

void remove_layer(LayerTable& table, int position) {
    const int count = table.count();
    if (position < 1 || position > count) return;
    table.layers.erase(table.layers.begin() + (position - 1));
    // The ids after the removed position shift one slot down, and the freed last slot is blanked.
    // `layers` is 0-based, which is why it uses position - 1.
    std::copy(table.order_ids.begin() + position + 1, table.order_ids.begin() + count + 1,
              table.order_ids.begin() + position);
    table.order_ids[count] = LayerTable::no_layer;
    --table.order_ids[0];
}

void clear_layers(LayerTable& table) {
    while (table.count() > 0) remove_layer(table, table.count());
    free_canvas(table);
    table.composite_on = 0;
    table.select_id = table.base_layer_id();
    table.draw_offset_x = table.draw_offset_y = 0;
    table.dirty = false;
    table.full_canvas_pending = false;
    update_base_mask(table, -1);
}

void move_layer(LayerTable& table, int from, int to) {
    const int count = table.count();
    if (from < 1 || from > count || to < 1 || to > count || from == to) return;
    auto first = table.layers.begin();
    auto ids = table.order_ids.begin();
    if (from < to) {
        // Both rotations move one element by the same steps, with the ids offset by one slot
        // because they start at slot 1. Moving from 2 to 4 turns A B C D E into A C D B E.
        std::rotate(first + (from - 1), first + from, first + to);
        std::rotate(ids + from, ids + from + 1, ids + to + 1);
    } else {
        std::rotate(first + (to - 1), first + (from - 1), first + from);
        std::rotate(ids + to, ids + from, ids + from + 1);
    }
}

}  // namespace tav
