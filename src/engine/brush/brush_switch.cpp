/*
 * Switches to the right button's temporary eyedropper or eraser and back again. switch_brush_kind
 * records the list index to return to, and restore_saved_brush rebuilds the kind from that index.
 */
#include "brush/brush_switch.hpp"

#include "common/brush_kinds.hpp"

namespace tav {

namespace {

// Slot 0 is first_custom_list_index. A slot past the given kinds falls back to
// initial_custom_brush_kinds, and a negative slot or one beyond both lists gives the normal kind.
BrushKind custom_brush_kind(int list_index, std::span<const int> kinds) {
    const int slot = list_index - first_custom_list_index;
    if (slot >= 0 && static_cast<std::size_t>(slot) < kinds.size()) return brush_kind(kinds[slot]);
    if (slot >= 0 && slot < static_cast<int>(std::size(initial_custom_brush_kinds)))
        return initial_custom_brush_kinds[slot];
    return BrushKind::normal;
}

}  // namespace

void switch_brush_kind(BrushSettings& brush, BrushKind kind) {
    brush.previous_kind = brush.kind;
    brush.previous_index = brush.list_index;
    if (brush.kind != BrushKind::eyedropper && brush.kind != BrushKind::eraser)
        brush.saved_index = brush.list_index;
    brush.kind = kind;
    brush.list_index = to_int(kind);
}

void restore_saved_brush(BrushSettings& brush, std::span<const int> custom_brush_kinds) {
    const int e = brush.saved_index;
    // Indices above last_plain_list_index are custom slots; lower ones convert straight to a kind.
    brush.kind = e > last_plain_list_index ? custom_brush_kind(e, custom_brush_kinds) : brush_kind(e);
    brush.list_index = e;
}

}  // namespace tav
