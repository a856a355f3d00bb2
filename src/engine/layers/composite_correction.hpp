#pragma once
#include <array>
#include <cstdint>

namespace tav {

// The composite density table and colour table that layers with colour_correct pass through.
// The correction panel owns the real tables; the default is the identity.
struct CompositeCorrection {
    std::array<std::uint8_t, 256> density{};
    std::array<std::array<std::uint8_t, 3>, 256> colour{};  // R, G, B for each level

    constexpr CompositeCorrection() {
        for (int i = 0; i < 256; ++i) {
            const auto v = static_cast<std::uint8_t>(i);
            density[i] = v;
            colour[i] = {v, v, v};
        }
    }
};

inline constexpr CompositeCorrection identity_correction{};

}  // namespace tav
