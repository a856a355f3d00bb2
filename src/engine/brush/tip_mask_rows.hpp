#pragma once
// Filling a dab's mask from the tip table, compiled once per instruction set: every row of the
// mask reads the same columns of one table row.
#include <cstdint>
#include <vector>

namespace tav {

// Row j of the s x s mask is table row `rows[j]` (each `t` entries long) read at columns
// `cols[k]`; a negative row or column gives 0. Every column is below t, and t is at most 128.
struct TipMaskInput {
    const std::uint8_t* table = nullptr;  // the first row of the tip of diameter t
    int t = 0;
    const int* rows = nullptr;
    const int* cols = nullptr;
    int size = 0;
};

// Fills the mask; true when any value is non-zero.
using TipMaskFill = bool (*)(const TipMaskInput& in, std::int32_t* mask);

struct TipMaskBuild {
    const char* name;
    TipMaskFill fill;
};

// Every build this processor runs, fastest first; the plain build is last.
std::vector<TipMaskBuild> runnable_tip_mask_builds();
bool fill_tip_mask(const TipMaskInput& in, std::int32_t* mask);

}  // namespace tav
