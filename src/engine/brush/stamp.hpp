#pragma once
#include <cstdint>

#include "brush/dab.hpp"
#include "brush/kind_routines.hpp"
#include "brush/point.hpp"

namespace tav {

struct StrokeContext;
struct StrokeState;

// One dab of the current brush centred on image point (x, y). Pixels outside the picture are
// neither painted nor written. Outside a segment, the changed rectangle is reported at once.
// In pattern mode three more dabs follow, shifted by half the picture toward its inside, so
// that the four quarters of the picture stay alike.
void stamp_at(StrokeContext& ctx, int x, int y, int density);

// One dab of the brush at its current size, without the random modes: the tip, the kind's
// routine and the pattern copies. Returns the changed rectangle; `gathered` leaves its refresh
// to the caller.
Rect plain_dab(StrokeContext& ctx, KindRoutine routine, int x, int y, int density, bool gathered);

// Pieces of a dab that the light brushes share.
// Rebuilds the preview tip and the scaled tip picture when the kind or tip shape needs them and
// they were made for another size or shape.
void keep_tips_current(StrokeContext& ctx, int size);
// Finds what a dab placed at dab.box paints into: the window's layer, through the channels the
// switches let through, or else a copy of the picture under the box (edges repeated). False when
// the layer takes nothing.
bool find_dab_target(const StrokeContext& ctx, Dab& dab);
// Places a dab of `size` centred on (x, y), its box clipped to the picture and its results going
// to the stamp buffer, and finds its target. False when it misses the picture or has no target.
bool place_dab(const StrokeContext& ctx, Dab& dab, int x, int y, int size);
// Puts the stamp buffer of a window without a layer into its picture, in the plane it shows;
// with a mask only the pixels the tip touches.
void put_dab_on_picture(const StrokeContext& ctx, const Dab& dab);

// The smudge kinds' first dab of a stroke (and of each line-mode segment): the target under the
// dab box goes into the smudge buffer; nothing is painted or refreshed.
void pick_up_dab(StrokeContext& ctx, Point p);

// Reports the pattern dabs' changed rectangles not yet refreshed; called when a segment ends.
void flush_pattern_refresh(StrokeState& st);

}  // namespace tav
