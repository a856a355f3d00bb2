#include "brush/kind_routines.hpp"

#include <array>

#include "brush/normal_brush.hpp"

namespace tav {

namespace {

constexpr int kind_count = 33;

constexpr std::array<KindRoutine, kind_count> make_routines() {
    std::array<KindRoutine, kind_count> routines{};
    routines[0] = paint_normal_dab;
    return routines;
}

constexpr std::array<KindRoutine, kind_count> routines = make_routines();

}  // namespace

KindRoutine kind_routine(int kind) {
    return kind >= 0 && kind < kind_count ? routines[kind] : nullptr;
}

}  // namespace tav
