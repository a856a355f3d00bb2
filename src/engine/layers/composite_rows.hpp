#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "layers/composite_correction.hpp"
#include "layers/pixel_blend.hpp"

namespace tav {

// While the layers go over a piece of a composite row, the piece is held as a work row: steps of
// 32 pixels, each three planes (R, G, B) of 16-bit values, so that each layer pass only has to
// split its own pixels, and alpha work is done once per pixel instead of once per channel. The
// base mask weights of the piece are one plane per step. Allocate with these sizes.
constexpr int work_step_pixels = 32;
constexpr int work_steps(int count) {
    return (count + work_step_pixels - 1) / work_step_pixels;
}
constexpr std::size_t work_row_size(int count) {
    return 3 * work_step_pixels * static_cast<std::size_t>(work_steps(count));
}
constexpr std::size_t weight_row_size(int count) {
    return work_step_pixels * static_cast<std::size_t>(work_steps(count));
}

// A layer's options turned into the per-row constants of the row blend. Everything that depends
// on the options is decided here, once per layer, so that the row loop does not branch per pixel.
struct RowBlend {
    int composite_mode = 0;
    bool base_mask = false;
    std::uint16_t alpha_density = 255;  // 255 once the density has gone in ahead of the row blend
    std::uint16_t mask_xor = 0;         // 255 turns alpha into 255 - alpha
    std::uint16_t mask_or = 0;          // 255 makes alpha 255
    std::uint16_t beta_density = 255;   // the layer density, weakening the base mask
};

// density_applied: the row already carries alpha x density / 255 (a corrected row).
RowBlend row_blend_for(const LayerBlend& blend, const BaseMask& base, bool density_applied);

// The row operations of one instruction-set build. Each build orders the pixels of a step in
// its planes its own way, so a work row must be loaded, blended and stored by the same build.
struct RowKernels {
    // Composite pixels (the base, already in the composite) into a work row, with the base
    // mask's weight for each pixel before the layer's density, which every layer of the row
    // shares. `weights` is not written without a base mask.
    void (*load_work_row)(const std::uint8_t* pixels, std::uint16_t* work, std::uint16_t* weights, int count,
                          const BaseMask& base);

    // The work row back into the composite: R, G, B only, since the composite's alpha is the
    // base layer's and no layer changes it.
    void (*store_work_row)(const std::uint16_t* work, std::uint8_t* pixels, int count);

    // Mixes layer pixels into work row pixels from .. to - 1 (piece positions), value for value
    // as blend_pixel_reference. `layer` is the layer pixel at position `from`. The layer must
    // contribute. `ahead` lines up with `layer` one row down and is fetched into the cache
    // meanwhile; it may be `layer` itself.
    void (*blend_layer_row)(std::uint16_t* work, const std::uint16_t* weights, int from, int to,
                            const std::uint8_t* layer, const std::uint8_t* ahead, const RowBlend& blend);
};

// The fastest build this processor runs (AVX-512BW, AVX2 or SSE2 on x86-64).
const RowKernels& best_row_kernels();
// Every build this processor can run, fastest first, with its name; the plain build, which every
// processor runs, is last.
struct RowKernelBuild {
    const char* name;
    const RowKernels* kernels;
};
std::vector<RowKernelBuild> runnable_row_kernels();

}  // namespace tav
