#pragma once
#include <algorithm>
#include <cstdint>

#include "common/blend.hpp"
#include "layers/composite_correction.hpp"
#include "layers/layer.hpp"
#include "layers/layer_table.hpp"

namespace tav {

// The options of one layer that decide how it mixes into the composite.
struct LayerBlend {
    int mask_mode = to_int(MaskMode::alpha);
    int composite_mode = to_int(CompositeMode::alpha);
    int colour_correct = 0;
    int density = 255;
};

// The base layer's alpha acting as a mask over every other layer.
struct BaseMask {
    int on = 0;
    int inverted = 0;
    int density = 255;
};

// Densities come from files and dialogs; out-of-range values would index past the product table.
inline LayerBlend blend_of(const CLayer2& layer) {
    return {layer.mask_mode, layer.composite_mode, layer.colour_correct, std::clamp(layer.density, 0, 255)};
}

inline BaseMask base_mask_of(const LayerTable& table) {
    return {table.base_mask_on, table.base_mask_inverted, std::clamp(table.base_density, 0, 255)};
}

// Whether a layer can change the composite at all. Unknown modes draw nothing.
inline bool layer_contributes(const LayerBlend& blend) {
    if (blend.composite_mode < 0 || blend.composite_mode >= composite_mode_count) return false;
    return !(as_mask_mode(blend.mask_mode) == MaskMode::none &&
             as_composite_mode(blend.composite_mode) == CompositeMode::alpha);
}

// One layer pixel `l` (R, G, B, A) into one composite pixel `d`. Only R, G, B of `d` change; its
// alpha is the base layer's and acts as the base mask. This is the plain statement of the mix; the
// row compositor must give the same bytes.
inline void blend_pixel_reference(std::uint8_t* d, const std::uint8_t* l, const LayerBlend& blend,
                                  const BaseMask& base, const CompositeCorrection& correction) {
    int lc[3] = {l[0], l[1], l[2]};
    int alpha = l[3];
    if (blend.density != 255) alpha = alpha * blend.density / 255;
    if (!layer_contributes(blend)) return;
    if (blend.colour_correct == 1) {
        alpha = correction.density[alpha];
        for (int c = 0; c < 3; ++c) lc[c] = correction.colour[lc[c]][c];
    }
    if (as_mask_mode(blend.mask_mode) == MaskMode::inverted) alpha = 255 - alpha;
    if (as_mask_mode(blend.mask_mode) == MaskMode::none) alpha = 255;
    if (base.on) {
        int beta = d[3];
        if (base.density != 255) beta = beta * base.density / 255;
        if (!base.inverted) beta = 255 - beta;
        if (blend.density != 255) beta = blend_toward(0, beta, blend.density);
        alpha = blend_toward(0, alpha, beta);
    }

    int out[3];
    switch (as_composite_mode(blend.composite_mode)) {
        case CompositeMode::alpha:
            for (int c = 0; c < 3; ++c) out[c] = blend_toward(d[c], lc[c], alpha);
            break;
        case CompositeMode::black_subtract:
            for (int c = 0; c < 3; ++c)
                out[c] = blend_toward(d[c], blend_toward(d[c], 0, 255 - lc[c]), alpha);
            break;
        case CompositeMode::white_add:
            for (int c = 0; c < 3; ++c) out[c] = blend_toward(d[c], blend_toward(d[c], 255, lc[c]), alpha);
            break;
        default: {
            const int k = as_composite_mode(blend.composite_mode) == CompositeMode::black_cut
                              ? std::max({lc[0], lc[1], lc[2]})
                              : 255 - std::min({lc[0], lc[1], lc[2]});
            const int cut_alpha = alpha * k / 255;
            for (int c = 0; c < 3; ++c) out[c] = blend_toward(d[c], blend_toward(d[c], lc[c], k), cut_alpha);
            break;
        }
    }
    for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(out[c]);
}

// A pixel of a layer with "合成色補正" as it enters the composite: its alpha scaled by the layer's
// density and put through the density table, R, G and B through the colour table. The base layer
// enters with density 255, which leaves its alpha to the table alone. `in` and `out` may be one.
inline void correct_pixel(const std::uint8_t* in, std::uint8_t* out, int density,
                          const CompositeCorrection& correction) {
    const int alpha = in[3] * density / 255;
    for (int c = 0; c < 3; ++c) out[c] = correction.colour[in[c]][c];
    out[3] = correction.density[alpha];
}

}  // namespace tav
