#pragma once
#include "layers/layer_table.hpp"

namespace tav {

// Sampling step of the 40 x 40 thumbnails: the longer side / 40, at least 2.
int thumbnail_step(int width, int height);

// Sets the canvas size and the thumbnail step that goes with it. A composite buffer of another size
// (or any, with replace) is dropped; the buffer is made by the first composite.
void set_canvas(LayerTable& table, int width, int height, bool replace);

// The composite buffer exists only while compositing is on, sized to the canvas: 4 bytes a pixel
// that a window with its layer does not need otherwise. False when it cannot be made.
bool ensure_composite_buffer(LayerTable& table);

// Drops the composite buffer once no layer is left.
void free_canvas(LayerTable& table);

// -1 takes the base layer's mask_mode. Call after any change of table order, of the base
// layer's options or of composite_on.
void update_base_mask(LayerTable& table, int mode_or_minus_one);

// Marks a half-open rectangle for the next composite. While the table is already dirty the two
// rectangles are joined, so nothing marked earlier is lost.
void mark_dirty(LayerTable& table, int x0, int y0, int x1, int y1);
// Marks the whole canvas; the next composite covers it whatever rectangle it is given.
void mark_dirty_all(LayerTable& table);

}  // namespace tav
