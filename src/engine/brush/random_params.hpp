#pragma once
#include <array>
#include <cstdint>

#include "common/brush_settings.hpp"

namespace tav {

// One colour curve of the stamp mode: entry v is the value a stamp channel v is painted with.
using StampCurve = std::array<std::uint8_t, 256>;

// The smooth monotone curve through (0, 0), (128, middle) and (255, 255).
StampCurve make_stamp_curve(int middle);

// The random panel's settings: its seven sliders, the stamp in use and the stamp colour curves.
struct RandomParams {
    static constexpr int param_count = 7;
    static constexpr int initial_value = 64;
    // p[0] .. p[6] are the sliders p1 .. p7: the colour spreads of R, G, B and the alpha density,
    // the density jitter, the scatter radius / walk length, and the size jitter / walk fade.
    std::array<int, param_count> p{64, 64, 64, 64, 64, 64, 64};
    int selected_stamp = 0;  // 0..5
    // R, G, B and alpha; each bends toward the current colour's channel at 128.
    std::array<StampCurve, 4> stamp_curves = curves_for(BrushSettings{});

    int param(int n) const { return p[n - 1]; }  // n = 1..7

    static std::array<StampCurve, 4> curves_for(const BrushSettings& b) {
        return {make_stamp_curve(b.red), make_stamp_curve(b.green), make_stamp_curve(b.blue),
                make_stamp_curve(b.alpha_density)};
    }
};

// Bar 1..4 of the main control panel was set while stamp or random mode is on: its curve follows
// the new colour channel (bar 4: the alpha density). Other bars change nothing.
void rebuild_stamp_curve(RandomParams& params, int bar, const BrushSettings& brush);

// "初期設定": every slider back to its first value.
inline void reset_random_params(RandomParams& params) {
    params.p.fill(RandomParams::initial_value);
}

}  // namespace tav
