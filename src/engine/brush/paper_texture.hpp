#pragma once
#include <array>
#include <cstdint>

#include "common/data_files.hpp"

namespace tav {

// The paper every textured brush reads: one 128 x 128 grey pattern sampled at
// (x mod 128, y mod 128). The layer panel copies one of the six data textures into it and tone
// paint fills it with tone patterns.
struct PaperTexture {
    static constexpr int side = DataTables::texture_side;
    std::array<std::uint8_t, side * side> current{};
    int selected = 0;  // the data texture last copied in, 0..5
};

// Copies data texture `index` (0..5; others are ignored) into the current paper.
void select_paper(PaperTexture& paper, const DataTables& data, int index);

}  // namespace tav
