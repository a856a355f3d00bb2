#pragma once
#include "common/rgba_buffer.hpp"
#include "image/bitmap_view.hpp"
#include "image/render_hooks.hpp"
#include "layers/layer_table.hpp"

namespace tav {

// Writes the layer data `source` inside `rect` (data coordinates, half-open) into the window
// picture: RGB or alpha as grey by display_channel, mirrored by flip_mode, over the checkerboard
// when checker_display is 1, with the tone and mask hooks of `options`. The rectangle is cut to
// the source and to the window; a cut-out window gets 8 x 8 blocks.
void render_layer(CBitmapView& view, const RgbaBuffer& source, Rect rect, const RenderOptions& options);

// The same, one pixel at a time through set_pixel and blend_toward. Slow; it states what
// render_layer must produce.
void render_layer_reference(CBitmapView& view, const RgbaBuffer& source, Rect rect,
                            const RenderOptions& options);

// The display colour of the source pixel at (x, y) written to the picture, mirrored.
void render_pixel(CBitmapView& view, const RgbaBuffer& source, int x, int y, const RenderOptions& options);

// The same for a pixel that is not in a buffer: `rgba` is shown as the layer pixel at data point
// (x, y) would be (channel, mirroring, checkerboard, tints, cut-out block).
void show_pixel(CBitmapView& view, int x, int y, const std::uint8_t* rgba, const RenderOptions& options);

// Whether showing a pixel needs more than writing its colour (or its alpha as grey) at its own
// place: a mirrored, checkered, tinted or cut-out window.
bool display_maps_pixels(const CBitmapView& view, const RenderOptions& options);

}  // namespace tav
