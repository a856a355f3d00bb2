#pragma once
#include <array>
#include <cstdint>

namespace tav {

// The four curves in the order the dialog's channel buttons and the store blocks use.
enum CurveChannel : int { curve_red = 0, curve_green = 1, curve_blue = 2, curve_gray = 3 };
inline constexpr int curve_channel_count = 4;

// One 256-entry value map, kept with its 4 spare bytes.
using CurveMap = std::array<std::uint8_t, 260>;

inline void curve_identity(CurveMap& map) {
    for (int v = 0; v < 256; ++v) map[v] = static_cast<std::uint8_t>(v);
}

// The R, G, B and GRAY maps, and the copy of each that the curve display draws. `shown` follows
// `maps` through curve_show, so the display only ever draws a finished map.
struct CurveSet {
    std::array<CurveMap, curve_channel_count> maps{};
    std::array<CurveMap, curve_channel_count> shown{};

    CurveSet() {
        for (auto& m : maps) curve_identity(m);
        shown = maps;
    }
};

inline void curve_show(CurveSet& set) {
    set.shown = set.maps;
}

}  // namespace tav
