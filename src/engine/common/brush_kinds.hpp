#pragma once

namespace tav {

// Brush kind numbers the stroke pipeline treats specially.
inline constexpr int kind_normal = 0;
inline constexpr int kind_eyedropper = 1;
inline constexpr int kind_eraser = 2;
inline constexpr int kind_crayon = 3;
inline constexpr int kind_airbrush = 4;
inline constexpr int kind_copy = 5;
inline constexpr int kind_lens = 7;
inline constexpr int kind_relief = 8;
inline constexpr int kind_lighten = 14;
inline constexpr int kind_darken = 15;
inline constexpr int kind_filter_test = 31;
inline constexpr int kind_count = 33;

constexpr bool is_smudge_kind(int kind) {
    return kind == 6 || (kind >= 9 && kind <= 13) || kind == 20 || kind == 21;
}
constexpr bool is_copy_kind(int kind) {
    return kind == 5 || (kind >= 22 && kind <= 30);
}
// The copy kinds whose strength follows the source alpha.
constexpr bool is_copy_alpha_kind(int kind) {
    return kind == 22 || (kind >= 27 && kind <= 30);
}
constexpr bool is_light_kind(int kind) {
    return kind >= 16 && kind <= 19;
}

// List positions above this one name a custom brush slot rather than a kind.
inline constexpr int last_plain_list_index = 39;
inline constexpr int first_custom_list_index = 40;

}  // namespace tav
