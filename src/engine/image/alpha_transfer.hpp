#pragma once
#include "image/work_buffer.hpp"

namespace tav {

// The alpha-plane utilities of an image window. Each needs the window's layer; without one (or
// with a layer whose size differs from undo_buffer) it does nothing and returns `none`.

// RGB>>alpha: the mean of the checked channels (inverted on request) becomes the alpha of the
// layer data and of undo_buffer; undo_buffer's RGB takes the layer's. Needs a layer.
WorkBufferResult rgb_to_alpha(CBitmapView& view, CLayer2* layer, const TransferOptions& options);

// alpha>>RGB: the layer's alpha (inverted on request) becomes each checked channel of the layer
// data and of undo_buffer; undo_buffer's other channels take the layer's. Needs a layer.
WorkBufferResult alpha_to_rgb(CBitmapView& view, CLayer2* layer, const TransferOptions& options);

// alpha = 255 - alpha, and alpha = 0, in the layer data and in undo_buffer. Need a layer.
WorkBufferResult invert_alpha(CBitmapView& view, CLayer2* layer);
WorkBufferResult reset_alpha(CBitmapView& view, CLayer2* layer);

}  // namespace tav
