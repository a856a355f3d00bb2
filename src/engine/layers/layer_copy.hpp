#pragma once
#include "common/colour.hpp"
#include "common/work_progress.hpp"
#include "layers/layer_table.hpp"

namespace tav {

// COPY: every pixel of the active layer whose canvas position lies inside the select layer takes
// the select layer's RGBA there; the rest stays. Returns the changed rectangle in active-layer
// coordinates (empty when the layers do not meet or either is missing). The progress gets the part
// of the rows copied.
Rect copy_select_into_active(LayerTable& table, const WorkProgress& progress = {});

// WIN>>LAYER on a window that already is a layer: the part of that layer inside `range` (canvas
// coordinates, half-open) becomes a new windowless layer of the range's size at the range's
// position; pixels beyond the source take `fill` with alpha `fill_alpha`. The new layer becomes
// the select layer. Returns its id, or -1 when the table is full, the source is unknown or the
// range is empty. The progress gets the part of the rows copied.
int layer_from_range(LayerTable& table, int source_id, Rect range, Rgb fill, int fill_alpha,
                     const WorkProgress& progress = {});

// COMPLETE: the whole composite (RGBA) becomes the base layer's pixels. False when compositing is
// off or the sizes disagree.
bool complete_composite(LayerTable& table);

}  // namespace tav
