#pragma once
#include <cstdint>

#include "common/rgba_buffer.hpp"
#include "effects/curve_set.hpp"
#include "image/work_buffer.hpp"

namespace tav {

// Which plane the curves act on: the RGB plane through the R, G and B maps, or the alpha plane
// through the GRAY map alone.
enum class CurvePlane { rgb, alpha };

// One pixel by the rule, the reference the row loop is checked against.
void curve_apply_pixel(std::uint8_t* rgba, const CurveSet& curves, CurvePlane plane);

// Every pixel of the buffer.
void curve_apply(RgbaBuffer& pixels, const CurveSet& curves, CurvePlane plane);

// The curve dialog's "OK" on an image window: maps the window's layer, the plane being the one the
// window shows. The undo buffer keeps the picture from before, for UNDO. Without a fitting layer
// nothing happens.
WorkBufferResult curve_apply_window(CBitmapView& view, CLayer2* layer, const CurveSet& curves);

}  // namespace tav
