#pragma once
#include "brush/point.hpp"

namespace tav {

struct StrokeContext;
struct StrokeState;

// One dab of the current brush centred on image point (x, y). Pixels outside the picture are
// neither painted nor written. Outside a segment, the changed rectangle is reported at once.
// In pattern mode three more dabs follow, shifted by half the picture toward its inside, so
// that the four quarters of the picture stay alike.
void stamp_at(StrokeContext& ctx, int x, int y, int density);

// The smudge kinds' first dab of a stroke (and of each line-mode segment): the target under the
// dab box goes into the smudge buffer; nothing is painted or refreshed.
void pick_up_dab(StrokeContext& ctx, Point p);

// Reports the pattern dabs' changed rectangles not yet refreshed; called when a segment ends.
void flush_pattern_refresh(StrokeState& st);

}  // namespace tav
