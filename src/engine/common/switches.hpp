#pragma once

namespace tav {

// The mask panel's switches, read by the layer write, the brushes, the eyedropper and the filter.
struct MaskSwitches {
    int mask_on = 0;
    int mask_invert = 0;
    int mask_draw = 0;
    int mask_display = 0;
};

}  // namespace tav
