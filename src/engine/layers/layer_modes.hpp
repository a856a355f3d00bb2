#pragma once

namespace tav {

// A layer's alpha mask. The layer record, the layer-list files and the parameter dialog keep the
// number, which may be one these names do not cover; compare through the names.
enum class MaskMode : int {
    none = 0,
    alpha = 1,
    inverted = 2,
};
inline constexpr int mask_mode_count = 3;

// How a layer is blended over the layers below it. A number past the last mode draws nothing.
enum class CompositeMode : int {
    alpha = 0,           // normal alpha composite
    black_subtract = 1,  // line drawing
    white_add = 2,       // optical
    black_cut = 3,
    white_cut = 4,
};
inline constexpr int composite_mode_count = 5;

constexpr MaskMode as_mask_mode(int number) {
    return static_cast<MaskMode>(number);
}
constexpr CompositeMode as_composite_mode(int number) {
    return static_cast<CompositeMode>(number);
}
constexpr int to_int(MaskMode mode) {
    return static_cast<int>(mode);
}
constexpr int to_int(CompositeMode mode) {
    return static_cast<int>(mode);
}

}  // namespace tav
