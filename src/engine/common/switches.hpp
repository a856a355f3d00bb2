#pragma once

namespace tav {

// How a masked pixel is shown: as it is or tinted red, green or blue, each also in a darkened
// form that halves the rest of the picture.
enum class MaskDisplay : int {
    clear = 0,
    red = 1,
    green = 2,
    blue = 3,
    darkened_clear = 10,
    darkened_red = 11,
    darkened_green = 12,
    darkened_blue = 13,
};
// From a plain form to its darkened one.
inline constexpr int mask_display_darkened_step = 10;

constexpr MaskDisplay as_mask_display(int number) {
    return static_cast<MaskDisplay>(number);
}
constexpr int to_int(MaskDisplay display) {
    return static_cast<int>(display);
}

// The mask panel's switches, read by the layer write, the brushes, the eyedropper and the filter.
struct MaskSwitches {
    int mask_on = 0;
    int mask_invert = 0;
    int mask_draw = 0;
    int mask_display = to_int(MaskDisplay::clear);  // a MaskDisplay; the profile keeps the number
};

}  // namespace tav
