#pragma once
#include <span>

#include "brush/pen_tablet.hpp"
#include "brush/stroke_state.hpp"
#include "common/point.hpp"
#include "common/rect.hpp"
#include "common/work_progress.hpp"
#include "drafter/draft_state.hpp"
#include "image/bitmap_view.hpp"
#include "layers/layer.hpp"

namespace tav {

// The drafter's operations on the committed range of a window. `layer` is the window's own layer;
// each returns at once when it is null. Each returns the changed rectangle in canvas coordinates
// (the range widened by the brush size), empty when nothing ran; the caller composites it and
// refreshes the windows. The brush colour, density, kind and the transform corners are as before
// afterwards. A test run (`test_run`) shows its result in the window picture only. The progress
// gets the part of the range's rows done (each face of a perspective paste counts from 0 again).

// BOXFILL, GRABOX, FOG and BUMP: every pixel of the range through the brush kind's pixel rule.
// BOXFILL paints nothing with a kind that has no pixel rule (the smudge, light, eyedropper and
// filter kinds).
Rect run_box_operation(DraftState& state, CBitmapView& window, CLayer2* layer, StrokeState& stroke,
                       PenTablet& tablet, const WorkProgress& progress = {});

// FILTER: the filter panel's filter over the range, with the flares mixing it into the layer.
Rect run_filter_box(DraftState& state, CBitmapView& window, CLayer2* layer, StrokeState& stroke,
                    PenTablet& tablet, const WorkProgress& progress = {});

// LINE (one stroke from the drawn start to the drawn end) and BOXFILL in the simple line mode
// (four strokes along the edges of the range).
Rect run_stroke_operation(DraftState& state, CBitmapView& window, CLayer2* layer, StrokeState& stroke,
                          PenTablet& tablet);

// One stroke of the current brush per edge (start, end in canvas coordinates), in order, each
// walked straight. Returns the edges' bounds widened by the brush size, in canvas coordinates.
struct StrokeEdge {
    Point start, end;
};
Rect run_edge_strokes(DraftState& state, CBitmapView& window, CLayer2* layer, StrokeState& stroke,
                      PenTablet& tablet, std::span<const StrokeEdge> edges);

// "実行": the filter box for FILTER; the strokes for LINE and for BOXFILL in the simple line mode
// without "複写"; the box operations otherwise.
Rect run_draft_operation(DraftState& state, CBitmapView& target, CLayer2* layer, StrokeState& stroke,
                         PenTablet& tablet, const WorkProgress& progress = {});

}  // namespace tav
