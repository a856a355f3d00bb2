#pragma once
#include "common/switches.hpp"

namespace tav {

// The mask panel's display choices. `darken` is the panel's own "画面を暗くして、" box.

// Radio "透明", "赤", "緑", "青" (colour 0..3): the darkened form while darken is on.
inline void choose_mask_colour(MaskSwitches& masks, int colour, bool darken) {
    masks.mask_display = colour + (darken ? mask_display_darkened_step : 0);
}

// The darken box changed: the chosen colour moves to its darkened form or back.
inline void set_mask_darken(MaskSwitches& masks, bool darken) {
    // Any number below the split counts as a plain form, any above it as a darkened one.
    constexpr int split = mask_display_darkened_step / 2;
    if (darken && masks.mask_display < split) masks.mask_display += mask_display_darkened_step;
    if (!darken && masks.mask_display > split) masks.mask_display -= mask_display_darkened_step;
}

// The radio button that shows the display mode's colour 0..3. A panel that opens in a darkened
// mode shows none (its darken box starts off, so no radio would match); later it shows the colour.
inline int mask_colour_radio(const MaskSwitches& masks, bool opening) {
    const int d = masks.mask_display;
    if (d >= to_int(MaskDisplay::clear) && d <= to_int(MaskDisplay::blue)) return d;
    if (!opening && d >= to_int(MaskDisplay::darkened_clear) && d <= to_int(MaskDisplay::darkened_blue))
        return d - mask_display_darkened_step;
    return -1;
}

}  // namespace tav
