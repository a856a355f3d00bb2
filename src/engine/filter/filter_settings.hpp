#pragma once
#include <array>

#include "common/brush_settings.hpp"

namespace tav {

// The filter panel's one 3 x 3 filter and its option switches. The program holds one; it is not
// kept in the profile.
struct FilterSettings {
    // Row-major: top-left, top, top-right, left, centre, right, bottom-left, bottom, bottom-right.
    std::array<int, 9> weights{-1, -1, 0, -1, 3, 0, 0, 0, 0};
    int divisor = 1;                              // 0 counts as 1
    std::array<int, 4> base{127, 127, 127, 127};  // R, G, B, A
    bool test_on = false;                         // "TEST": the test screen shows the result
    bool alpha_view = false;                      // the test screen shows alpha as grey
    bool invert = false;                          // "反転"
    bool fold = false;                            // "option": fold at 0 and 255 instead of clamping
    bool double_samples = false;                  // "opt2": the paper variant doubles its samples
    bool grey = false;                            // "Grey"
    bool own_base = false;                        // "地色": the pixel's own value replaces the base
    bool alpha_ref = false;  // "alpha参照": RGB responses come from the alpha neighbourhood
    bool paper = false;      // "紙質": the image run uses the paper variant
};

// The panel opening: every option but "紙質" goes off; the filter itself stays.
inline void reset_filter_options(FilterSettings& s) {
    s.test_on = s.alpha_view = s.invert = s.fold = s.double_samples = s.grey = s.own_base = s.alpha_ref =
        false;
}

// What the filter reads from the main control panel's bars.
struct FilterColours {
    std::array<int, 4> colour{};  // bars 1..4: red, green, blue and the alpha drawing density
    int density = 0;              // bar 5
    int strength = 128;           // bar 6, the purple bar: 128 is the full effect
};

inline FilterColours filter_colours(const BrushSettings& b) {
    return {{b.red, b.green, b.blue, b.alpha_density}, b.density, b.texture_strength};
}

}  // namespace tav
