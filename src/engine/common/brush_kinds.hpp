#pragma once

namespace tav {

// The brush kinds, numbered as the brush panel's list, the profile and the custom brush records
// store them.
enum class BrushKind : int {
    normal = 0,
    eyedropper = 1,
    eraser = 2,
    crayon = 3,
    airbrush = 4,
    copy = 5,
    smudge = 6,
    lens = 7,
    relief = 8,
    smudge_dark = 9,
    smudge_light = 10,
    smudge_colour = 11,
    edge_smudge_dark = 12,
    edge_smudge_light = 13,
    lighten = 14,
    darken = 15,
    firefly = 16,
    sparkle_cross = 17,     // four rays
    sparkle_diagonal = 18,  // diagonal rays
    sparkle_star = 19,      // eight rays
    smudge_spread_dark = 20,
    smudge_spread_light = 21,
    copy_alpha = 22,
    copy_lighten = 23,
    copy_darken = 24,
    copy_white_out = 25,
    copy_black_out = 26,
    copy_alpha_lighten = 27,
    copy_alpha_darken = 28,
    copy_alpha_white_out = 29,
    copy_alpha_black_out = 30,
    filter_test = 31,
    unnamed = 32,  // a number the list shows as "未設定"
};

inline constexpr int kind_count = 33;

// Kinds are stored as numbers; these convert at the file, list and table boundaries.
constexpr BrushKind brush_kind(int number) {
    return static_cast<BrushKind>(number);
}
constexpr int to_int(BrushKind kind) {
    return static_cast<int>(kind);
}

constexpr bool is_smudge_kind(BrushKind kind) {
    using enum BrushKind;
    return kind == smudge || (kind >= smudge_dark && kind <= edge_smudge_light) ||
           kind == smudge_spread_dark || kind == smudge_spread_light;
}
constexpr bool is_copy_kind(BrushKind kind) {
    return kind == BrushKind::copy ||
           (kind >= BrushKind::copy_alpha && kind <= BrushKind::copy_alpha_black_out);
}
// The copy kinds whose strength follows the source alpha.
constexpr bool is_copy_alpha_kind(BrushKind kind) {
    return kind == BrushKind::copy_alpha ||
           (kind >= BrushKind::copy_alpha_lighten && kind <= BrushKind::copy_alpha_black_out);
}
constexpr bool is_light_kind(BrushKind kind) {
    return kind >= BrushKind::firefly && kind <= BrushKind::sparkle_star;
}

// List positions above this one name a custom brush slot rather than a kind.
inline constexpr int last_plain_list_index = 39;
inline constexpr int first_custom_list_index = 40;

}  // namespace tav
