/*
 * Maps each brush kind to the routine that paints its dabs, using a table built once at compile
 * time. Kinds that no call assigns keep a null routine, and so do indexes outside the table.
 */
#include "brush/kind_routines.hpp"

#include <array>
#include <initializer_list>

#include "brush/light_brushes.hpp"
#include "brush/normal_brush.hpp"
#include "brush/smudge_brush.hpp"
#include "common/brush_kinds.hpp"

namespace tav {

namespace {

// Value-initialising the array leaves every slot null, and only the kinds listed below get a
// routine. If a kind appears in two sets, the later set wins.
constexpr std::array<KindRoutine, kind_count> make_routines() {
    std::array<KindRoutine, kind_count> routines{};
    // The relief and filter test kinds are normal dabs whose colour is the filter panel's filter.
    using enum BrushKind;
    // Writes the routine into each listed kind's slot, indexed by the kind's integer value.
    const auto set = [&](KindRoutine routine, std::initializer_list<BrushKind> kinds) {
        for (BrushKind kind : kinds) routines[to_int(kind)] = routine;
    };
    set(paint_normal_dab,
        {normal, eraser, crayon, airbrush, copy, lens, relief, lighten, darken, filter_test});
    set(paint_normal_dab,
        {copy_alpha, copy_lighten, copy_darken, copy_white_out, copy_black_out, copy_alpha_lighten,
         copy_alpha_darken, copy_alpha_white_out, copy_alpha_black_out});
    set(paint_smudge_dab, {smudge, smudge_colour, smudge_spread_dark, smudge_spread_light});
    set(paint_alpha_smudge_dab, {smudge_dark, smudge_light});
    set(paint_edge_smudge_dab, {edge_smudge_dark, edge_smudge_light});
    set(light_routine(), {firefly, sparkle_cross, sparkle_diagonal, sparkle_star});
    return routines;  // the eyedropper and the unnamed kind paint nothing
}

constexpr std::array<KindRoutine, kind_count> routines = make_routines();

}  // namespace

KindRoutine kind_routine(BrushKind kind) {
    const int i = to_int(kind);
    // A negative index or one at or past kind_count returns null, the same as a kind that was
    // never assigned.
    return i >= 0 && i < kind_count ? routines[i] : nullptr;
}

}  // namespace tav
