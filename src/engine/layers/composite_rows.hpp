#pragma once
#include <cstdint>

#include "layers/composite_correction.hpp"
#include "layers/pixel_blend.hpp"

namespace tav {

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

// The base mask's weight for each composite pixel, before the layer's density: what every layer
// of a row shares. Written as four equal bytes per pixel, so it lines up with the pixels.
void base_mask_row(const std::uint8_t* composite, std::uint8_t* weights, int count, const BaseMask& base);

// Mixes `count` layer pixels into `count` composite pixels, byte for byte as
// blend_pixel_reference. Only R, G, B of the composite change. The layer must contribute.
// `weights` is the base_mask_row of these composite pixels; it is not read without a base mask.
// `ahead`, when given, is the layer data needed next (the same span one row down): it is
// fetched into the cache while this row is mixed.
void blend_layer_row(std::uint8_t* composite, const std::uint8_t* layer, const std::uint8_t* weights, int count,
                     const RowBlend& blend, const std::uint8_t* ahead = nullptr);

// The same on processors without AVX2 or AVX-512 (plain SSE2 on x86-64).
void blend_layer_row_portable(std::uint8_t* composite, const std::uint8_t* layer, const std::uint8_t* weights,
                              int count, const RowBlend& blend, const std::uint8_t* ahead = nullptr);

// For layers with colour_correct: applies the density and then the correction tables to a copy
// of the layer row, so that the row blend only mixes.
void correct_layer_row(std::uint8_t* row, int count, int density, const CompositeCorrection& correction);

}  // namespace tav
