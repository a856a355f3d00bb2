#pragma once
#include <optional>
#include <string>

#include "common/colour.hpp"
#include "common/rgba_buffer.hpp"
#include "layers/layer_modes.hpp"
#include "layers/layer_table.hpp"

namespace tav {

// The composite options a layer can be given when it is made.
struct LayerOptions {
    int mask_mode = to_int(MaskMode::alpha);
    int composite_mode = to_int(CompositeMode::alpha);
    int colour_correct = 0;
    int density = 255;
    int display_flip = 0;
    int checker_display = 0;
};

// The image window a layer is made from.
struct WindowLayerSource {
    CBitmapView* window = nullptr;  // not owned
    int window_id = 0;              // becomes the layer id
    std::string name;               // the window's file name
    int origin_x = 0;
    int origin_y = 0;
};

// Longest name a layer keeps.
constexpr std::size_t max_layer_name = 299;

// The part of a layer name that is shown and saved: everything before the first blank.
std::string layer_display_name(const CLayer2& layer);

// Appends a canvas-sized layer filled with `colour` and alpha 0, named "newdata" + counter, with
// a new id. Returns the id, or -1 when the table is full or there is no canvas size yet.
int create_layer(LayerTable& table, Rgb colour);

// Appends a layer holding a copy of the window's pixels, bound to the window. Without options
// the first layer of an empty table gets mask_mode 0 and later ones 1; a loading layer list or a
// re-created layer passes its own. The first layer sets the canvas size and sits at (0, 0).
// Returns the id, or -1 when 8 layers exist or the id is already a layer.
int create_layer_from_window(LayerTable& table, const RgbaBuffer& pixels, const WindowLayerSource& source,
                             const std::optional<LayerOptions>& options = std::nullopt);

// Removes the layer at a 1-based position from `layers` and `order_ids`.
void remove_layer(LayerTable& table, int position);

// Removes every layer, drops the composite and switches compositing off.
void clear_layers(LayerTable& table);

// Moves the layer at position `from` to position `to` (1-based), shifting those between.
void move_layer(LayerTable& table, int from, int to);

}  // namespace tav
