#pragma once
#include <functional>
#include <optional>

#include "common/work_progress.hpp"
#include "layers/composite_correction.hpp"
#include "layers/layer_table.hpp"

namespace tav {

struct RowKernels;

// Called after every composited row with the indicator position, 0 .. about 90.
using CompositeProgress = WorkProgress;

// Brings the composite up to date inside the half-open rectangle (x0, y0)-(x1, y1): the base
// layer, then every further layer blended over it in table order. Does nothing unless compositing
// is on and the table is dirty. A pending full-canvas request widens the rectangle to the whole
// canvas. Returns the rectangle actually composited (cut to the canvas), or nothing when it did
// not run. Large rectangles are shared between the processor cores (at most max_threads of them,
// 0 = all); the result does not depend on how they are shared, nor on the instruction-set build
// of the row operations (`kernels`; the fastest this processor runs when not given).
std::optional<Rect> composite_rect(LayerTable& table, int x0, int y0, int x1, int y1,
                                   const CompositeCorrection& correction,
                                   const CompositeProgress& progress = {}, int max_threads = 0,
                                   const RowKernels* kernels = nullptr);

// composite_rect over the table's dirty rectangle.
std::optional<Rect> composite_dirty(LayerTable& table, const CompositeCorrection& correction,
                                    const CompositeProgress& progress = {}, int max_threads = 0);

// The same composite, pixel by pixel and layer by layer through blend_pixel_reference. Slow; it
// states what composite_rect must produce.
std::optional<Rect> composite_rect_reference(LayerTable& table, int x0, int y0, int x1, int y1,
                                             const CompositeCorrection& correction,
                                             const CompositeProgress& progress = {});

}  // namespace tav
