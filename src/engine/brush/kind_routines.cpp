#include "brush/kind_routines.hpp"

#include <array>

#include "brush/light_brushes.hpp"
#include "brush/normal_brush.hpp"
#include "brush/smudge_brush.hpp"
#include "common/brush_kinds.hpp"

namespace tav {

namespace {

constexpr std::array<KindRoutine, kind_count> make_routines() {
    std::array<KindRoutine, kind_count> routines{};
    // The relief and filter test kinds are normal dabs whose colour is the filter panel's filter.
    for (int kind : {0, 2, 3, 4, 5, 7, 8, 14, 15, 31}) routines[kind] = paint_normal_dab;
    for (int kind = 22; kind <= 30; ++kind) routines[kind] = paint_normal_dab;
    for (int kind : {6, 11, 20, 21}) routines[kind] = paint_smudge_dab;
    for (int kind : {9, 10}) routines[kind] = paint_alpha_smudge_dab;
    for (int kind : {12, 13}) routines[kind] = paint_edge_smudge_dab;
    for (int kind = 16; kind <= 19; ++kind) routines[kind] = light_routine();
    return routines;  // the eyedropper (1) and the unnamed 32 paint nothing
}

constexpr std::array<KindRoutine, kind_count> routines = make_routines();

}  // namespace

KindRoutine kind_routine(int kind) {
    return kind >= 0 && kind < kind_count ? routines[kind] : nullptr;
}

}  // namespace tav
