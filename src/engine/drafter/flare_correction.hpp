#pragma once
#include <array>
#include <cstdint>

namespace tav {

// The correction panel's two flare tables, read by "補正ﾌﾚｱ": the strength table bends a flare
// density, the colour table maps a level (or a channel value) to R, G and B. Both start as the
// identity until the correction panel sets them.
struct FlareCorrection {
    std::array<std::uint8_t, 256> strength{};
    std::array<std::array<std::uint8_t, 256>, 3> colour{};

    FlareCorrection() {
        for (int i = 0; i < 256; ++i) {
            strength[i] = static_cast<std::uint8_t>(i);
            for (auto& channel : colour) channel[i] = static_cast<std::uint8_t>(i);
        }
    }
};

}  // namespace tav
