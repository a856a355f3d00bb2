#pragma once
#include "common/rgba_buffer.hpp"
#include "image/work_buffer.hpp"

namespace tav {

// Thresholds every pixel at u: with t = (R + G + B) / 3, R = G = B = 0 when t < u else 255 (only
// when write_rgb); A = 0 when A < u else 255.
void binarise(RgbaBuffer& pixels, int u, bool write_rgb);

// The image window command: u is the drawing density; R, G and B are written only while the
// window shows its RGB plane and the mask is off.
WorkBufferResult binarise_window(CBitmapView& view, CLayer2* layer, int u, bool mask_on);

}  // namespace tav
