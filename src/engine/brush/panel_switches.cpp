/*
 * Provides the mode label text, the mask switches' 3-state boxes and the setup done when the main
 * control panel opens. The box functions read and write MaskSwitches. A click on a box has effect
 * only while mask_on is set, and toggle_mask_on flips that switch.
 */
#include "brush/panel_switches.hpp"

#include "brush/brush_state.hpp"

namespace tav {

std::string_view click_mode_label(ClickMode mode) {
    switch (mode) {
        case ClickMode::BRUSH:
            return "BRUSH";
        case ClickMode::DRAFT:
            return "DRAFT";
        case ClickMode::MAGNIFY:
            return "MAGNIFY";
        case ClickMode::SCROLL:
            return "SCROLL";
        case ClickMode::PAINT:
            return "PAINT";
    }
    // Reached only for a value outside the enum's named modes, and gives an empty label.
    return {};
}

namespace {

int& mask_box_switch(MaskSwitches& masks, MaskBox box) {
    return box == MaskBox::invert ? masks.mask_invert : masks.mask_draw;
}

}  // namespace

int mask_box_state(const MaskSwitches& masks, MaskBox box) {
    if (masks.mask_on == 0) return mask_box_grey;
    // Any non-zero switch counts as on.
    return (box == MaskBox::invert ? masks.mask_invert : masks.mask_draw) != 0 ? 1 : 0;
}

bool click_mask_box(MaskSwitches& masks, MaskBox box) {
    if (masks.mask_on == 0) return false;
    int& s = mask_box_switch(masks, box);
    // Written back as 0 or 1, whatever non-zero value was there before.
    s = s != 0 ? 0 : 1;
    return true;
}

void toggle_mask_on(MaskSwitches& masks) {
    masks.mask_on = masks.mask_on != 0 ? 0 : 1;
}

void open_main_panel(BrushState& state, CustomBrushes& custom_brushes, std::uint32_t seed) {
    state.random.fill(seed);
    reset_custom_brushes(custom_brushes);
    state.brush.kind = BrushKind::normal;
    state.brush.list_index = 0;
    state.click_mode = ClickMode::BRUSH;
}

}  // namespace tav
