#pragma once
// The whole-row loops of a filter run, compiled once per instruction set; a run picks one build
// and, from it, the one loop that fits its options.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tav {

// Division of a non-negative value by d as (value * multiplier) >> 16 >> shift, 16-bit
// multiplier, so that a row divides in 16-bit vector lanes.
struct ExactDivision {
    std::uint16_t multiplier = 0;
    int shift = 0;

    int divide(int value) const {
        return static_cast<int>((static_cast<std::uint32_t>(value) * multiplier) >> 16 >> shift);
    }
};

// The multiplier and shift for divisor d >= 2 that give value / d exactly for every value in
// 0 .. largest (at most 32767), checked over the whole range; nothing when there is none.
std::optional<ExactDivision> exact_division(long long d, int largest);

// Three sample rows in the work band's layout (4 samples a pixel, R, G, B, A), each starting one
// pixel left of the first output pixel, and the output row: count bytes, 4 a pixel.
struct FilterRowInput {
    // 16-bit loops: rows of 16-bit samples (widened once, as each row serves three output rows);
    // 32-bit loops: rows of bytes.
    const void* rows[3] = {};
    // The base of each output byte, in the loop's lane width (16 or 32 bits).
    const void* base = nullptr;
    std::uint8_t* out = nullptr;
    int count = 0;
    // With a negative divisor the weights come negated, so that every division is by |divisor|
    // and truncation toward zero stays the same.
    std::array<int, 9> weights{};
    // The taps the loop reads (tap i: row i / 3, pixel i % 3 of the three), as many as the loop
    // was chosen for: the non-zero weights for 16-bit loops, all nine for 32-bit ones.
    std::array<std::uint8_t, 9> taps{0, 1, 2, 3, 4, 5, 6, 7, 8};
    ExactDivision division;  // 16-bit loops
    float divisor = 1;       // 32-bit loops: exact while every sum stays below 2^24 in size
};

using FilterRowLoop = void (*)(const FilterRowInput&);

// One instruction-set build.
struct FilterRowKernels {
    // 16-bit lanes, every intermediate value within +-32767: the loop for `taps` non-zero
    // weights (0..9), uniform when they are all equal.
    FilterRowLoop (*narrow)(int taps, bool uniform, bool divides, bool folds);
    // 32-bit lanes, every intermediate value below 2^24 in size; all nine taps.
    FilterRowLoop (*wide)(bool divides, bool folds);
    // count bytes into 16-bit samples.
    void (*widen)(const std::uint8_t* bytes, std::int16_t* lanes, int count);
    // Output pixels (R, G, B, A) into picture pixels (B, G, R): their colour, or their alpha as
    // grey. Writes exactly 3 * count bytes.
    void (*picture_colour)(std::uint8_t* picture, const std::uint8_t* out, int count);
    void (*picture_alpha)(std::uint8_t* picture, const std::uint8_t* out, int count);
    // Output pixels into layer pixels, keeping the bits of `keep` of each old pixel (read as a
    // little-endian word). With the mask, only pixels whose alpha before was `open` change.
    void (*layer_all)(std::uint8_t* layer, const std::uint8_t* out, int count, std::uint32_t keep);
    void (*layer_masked)(std::uint8_t* layer, const std::uint8_t* before, const std::uint8_t* out, int count,
                         std::uint32_t keep, std::uint32_t open);
};

struct FilterRowBuild {
    const char* name;
    const FilterRowKernels* kernels;
};

// Every build this processor runs, fastest first; the plain build, which every processor runs,
// is last.
std::vector<FilterRowBuild> runnable_filter_row_builds();
const FilterRowKernels& best_filter_row_kernels();

}  // namespace tav
