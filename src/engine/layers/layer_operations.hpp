#pragma once
#include <optional>

#include "common/colour.hpp"
#include "layers/composite.hpp"
#include "layers/layer_table.hpp"

namespace tav {

// The structural operations of the layer panel. Each returns false (or -1) and leaves the table
// untouched when it is refused. Those that change what is shown composite at once, with the
// given correction tables.

// ADD: a new empty layer on top, which becomes the select layer. Returns its id or -1.
int add_layer(LayerTable& table, Rgb colour, const CompositeCorrection& correction,
              const CompositeProgress& progress = {});

// INS: a new empty layer just below the select layer, which stays selected. Refused with no
// layer, with 8 layers, or when the select layer is the base layer. The new layer is transparent
// and never the base, so the composite needs no work. Returns its id or -1.
int insert_layer(LayerTable& table, Rgb colour);

// DEL: removes the select layer. Refused while the base layer has a window and is either the
// only layer or the select layer. Entry 1 becomes the select layer.
bool delete_select_layer(LayerTable& table, const CompositeCorrection& correction,
                         const CompositeProgress& progress = {});

// CHNG: exchanges the select and active layers; the select layer becomes the old active one.
// Refused with fewer than 2 layers or when they are the same layer.
bool exchange_select_and_active(LayerTable& table, const CompositeCorrection& correction,
                                const CompositeProgress& progress = {});

// MOVE: takes the active layer out and puts it just below the select layer. Refused as CHNG.
bool move_active_below_select(LayerTable& table, const CompositeCorrection& correction,
                              const CompositeProgress& progress = {});

// Switches compositing on or off: the draw offset goes back to (0, 0), the base mask is taken
// from the base layer and the whole canvas is composited. Refused with no layer.
bool set_composite_on(LayerTable& table, int on, const CompositeCorrection& correction,
                      const CompositeProgress& progress = {});

// After the options or the origin of one layer were edited. Returns the rectangle composited
// again (the layer's own, or the whole canvas when its origin moved), or nothing when compositing
// is off or the id is unknown. The thumbnails need a redraw in every case.
std::optional<Rect> refresh_after_layer_change(LayerTable& table, int layer_id, bool origin_changed,
                                               const CompositeCorrection& correction,
                                               const CompositeProgress& progress = {});

}  // namespace tav
