#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "layers/composite_correction.hpp"

namespace tav {

// The correction tables laid out one channel after another, the way the vector lookups read them.
struct CorrectionLanes {
    alignas(64) std::array<std::array<std::uint8_t, 256>, 4> tables{};  // R, G, B, then the density table
};
CorrectionLanes correction_lanes(const CompositeCorrection& correction);

using CorrectRowFn = void (*)(const std::uint8_t* in, std::uint8_t* out, int count, int density,
                              const CorrectionLanes& lanes);

// correct_pixel (layers/pixel_blend.hpp) over a row of pixels. Every build of the row this
// processor runs, fastest first; the plain one last. `in` and `out` may be the same row.
struct CorrectRowBuild {
    const char* name;
    CorrectRowFn run;
};
std::vector<CorrectRowBuild> runnable_correct_rows();

// The fastest of them.
void correct_row(const std::uint8_t* in, std::uint8_t* out, int count, int density,
                 const CorrectionLanes& lanes);

}  // namespace tav
