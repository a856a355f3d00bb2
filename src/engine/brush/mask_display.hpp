#pragma once
#include "common/switches.hpp"

namespace tav {

// The mask panel's display choices. `darken` is the panel's own "画面を暗くして、" box.

// Radio "透明", "赤", "緑", "青" (colour 0..3): the darkened form while darken is on.
inline void choose_mask_colour(MaskSwitches& masks, int colour, bool darken) {
    masks.mask_display = colour + (darken ? 10 : 0);
}

// The darken box changed: the chosen colour moves to its darkened form or back.
inline void set_mask_darken(MaskSwitches& masks, bool darken) {
    if (darken && masks.mask_display < 5) masks.mask_display += 10;
    if (!darken && masks.mask_display > 5) masks.mask_display -= 10;
}

// The radio button that shows the display mode's colour 0..3. A panel that opens in a darkened
// mode shows none (its darken box starts off, so no radio would match); later it shows the colour.
inline int mask_colour_radio(const MaskSwitches& masks, bool opening) {
    const int d = masks.mask_display;
    if (d >= 0 && d <= 3) return d;
    if (!opening && d >= 10 && d <= 13) return d - 10;
    return -1;
}

}  // namespace tav
