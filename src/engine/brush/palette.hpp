#pragma once
#include <array>
#include <cstdint>

#include "common/colour.hpp"

namespace tav {

// A custom pen behind the main control panel's "Pen" and "Cra" buttons. Slots 3..11 hold
// alpha, level1..level4 and mode1..mode4; the colour is kept apart.
struct CustomPen {
    std::uint32_t colour = 0;
    std::array<int, 12> slot_values{};

    static constexpr int alpha_slot = 3;
    static constexpr int level_slot(int n) { return 3 + n; }  // n = 1..4
    static constexpr int mode_slot(int n) { return 7 + n; }   // n = 1..4
};

// The colours of the main control panel that survive between runs.
struct Palette {
    std::array<std::uint32_t, 4> corner_colour{};  // corner_colour1..4
    std::array<std::uint32_t, 2> memory_box{};     // memory_box1..2
    CustomPen pen_preset;
    CustomPen crayon_preset;
};

}  // namespace tav
