/*
 * Makes the random panel's thumbnail of one stamp. It samples the stamp table at a fixed step in
 * both directions and lays each sample over a light grey ground by its alpha; the result is
 * opaque.
 */
#include "brush/random_panel_face.hpp"

#include <algorithm>
#include <cstdint>

#include "brush/stamp_edit.hpp"

namespace tav {

RgbaBuffer stamp_thumbnail(const DataTables& data, int stamp) {
    constexpr int step = stamp_side / stamp_thumbnail_side;
    constexpr int ground = 220;
    RgbaBuffer out(stamp_thumbnail_side, stamp_thumbnail_side);
    for (int y = 0; y < stamp_thumbnail_side; ++y)
        for (int x = 0; x < stamp_thumbnail_side; ++x) {
            // The texel at row y * step and column x * step, four channels per texel. The stamp
            // table is indexed by texel channel first and by stamp second.
            const std::size_t texel = static_cast<std::size_t>(y * step * stamp_side + x * step) * 4;
            // Stamp values are kept wider than a byte; anything past 255 shows as 255.
            const auto channel = [&](int c) {
                return static_cast<int>(std::min<std::uint32_t>(data.stamps[texel + c][stamp], 255));
            };
            const int a = channel(3);
            std::uint8_t* p = out.at(x, y);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>((channel(c) * a + ground * (255 - a)) / 255);
            p[3] = 255;
        }
    return out;
}

}  // namespace tav
