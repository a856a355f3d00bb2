#pragma once
#include <algorithm>

#include "brush/paper_strength.hpp"
#include "common/blend.hpp"
#include "layers/pixel_access.hpp"

namespace tav {

// Where the brush colour of each pixel comes from.
enum class BrushColourSource {
    current,      // the current colour and alpha density
    fix_picture,  // the eraser: the FIX picture under the pixel
    lens,         // the mean of the pixel's eight neighbours
    copy,         // the copy source under the pixel
    stamp,        // stamp mode: the stamp picture coloured by the current colour
    relief,       // the filter panel's filter over the paper texture
    filter_test,  // the filter panel's filter over the picture under the brush
};

// How the colour channels move toward the brush colour.
enum class KindBlend {
    normal,     // straight toward the colour
    lighten,    // screen blend
    darken,     // multiply blend
    maximum,    // lighten while the drafter's FOG runs
    minimum,    // darken while the drafter's FOG runs
    white_out,  // light brush colours are left out
    black_out,  // dark brush colours are left out
};

// What stays the same for every pixel of one dab of the normal routine.
struct NormalPlan {
    Rgba colour;  // the current colour with the alpha density
    BrushColourSource source = BrushColourSource::current;
    KindBlend blend = KindBlend::normal;
    bool gate_by_source_alpha = false;  // copy-alpha kinds: no copy where the source alpha is low
    // Stamp mode: the brush colour's alpha is the stamp's weight, which scales the strength; the
    // alpha itself moves toward the alpha density.
    bool stamp_weighted = false;
    int tip_shape = 0;
    bool scale_by_tip = false;   // the hard tip uses the full strength wherever it touches
    bool shape_picture = false;  // shapes 4 and 5 take their value from the scaled tip picture
    bool mask_on = false;
    bool mask_invert = false;
    bool alpha_only = false;  // mask drawing: the colour stays, only the alpha moves
    bool extended_tone = false;
    int tone_channel = 1;  // the one channel extended tone lets change
    PaperPlan paper;
};

// Strength from dab strength s and shaped tip value v.
[[gnu::always_inline]] inline int tip_strength(bool scale_by_tip, int v, int s) {
    if (!scale_by_tip) return s;
    const int s2 = blend_toward(0, s, v);
    return s2 > 249 && s == 255 ? 255 : s2;
}

inline int screen_channel(int c, int C, int s2) {
    return blend_toward(c, blend_toward(c, 255, C), s2);
}
inline int multiply_channel(int c, int C, int s2) {
    return blend_toward(c, blend_toward(c, 0, 255 - C), s2);
}
// Moves toward the brush colour by w, and keeps only w * s2 / 255 of that move.
inline int leave_out_channel(int c, int C, int w, int s2) {
    return blend_toward(c, blend_toward(c, C, w), product_table(w, s2));
}

[[gnu::always_inline]] inline Rgba blend_colour(KindBlend blend, const Rgba& t, const Rgba& c, int s2) {
    switch (blend) {
        case KindBlend::normal:
            break;
        case KindBlend::lighten:
            return {screen_channel(t.r, c.r, s2), screen_channel(t.g, c.g, s2), screen_channel(t.b, c.b, s2),
                    0};
        case KindBlend::darken:
            return {multiply_channel(t.r, c.r, s2), multiply_channel(t.g, c.g, s2),
                    multiply_channel(t.b, c.b, s2), 0};
        case KindBlend::maximum:
            return {std::max(t.r, c.r), std::max(t.g, c.g), std::max(t.b, c.b), 0};
        case KindBlend::minimum:
            return {std::min(t.r, c.r), std::min(t.g, c.g), std::min(t.b, c.b), 0};
        case KindBlend::white_out:
        case KindBlend::black_out: {
            const int w =
                blend == KindBlend::white_out ? 255 - std::min({c.r, c.g, c.b}) : std::max({c.r, c.g, c.b});
            return {leave_out_channel(t.r, c.r, w, s2), leave_out_channel(t.g, c.g, w, s2),
                    leave_out_channel(t.b, c.b, w, s2), 0};
        }
    }
    return {blend_toward(t.r, c.r, s2), blend_toward(t.g, c.g, s2), blend_toward(t.b, c.b, s2), 0};
}

[[gnu::always_inline]] inline Rgba blend_colour(const NormalPlan& p, const Rgba& t, const Rgba& c, int s2) {
    return blend_colour(p.blend, t, c, s2);
}

// Extended tone: of the colour channels only the chosen one takes the new value.
inline void keep_tone_channel(Rgba& n, const Rgba& t, int channel) {
    if (channel != 1) n.r = t.r;
    if (channel != 2) n.g = t.g;
    if (channel != 3) n.b = t.b;
}

// One pixel of the normal routine: target t, brush colour c, strength s2 (tip and paper applied).
[[gnu::always_inline]] inline Rgba paint_pixel(const NormalPlan& p, const Rgba& t, Rgba c, int s2) {
    if (p.gate_by_source_alpha) s2 = blend_toward(0, s2, c.a);
    if (p.stamp_weighted) {
        s2 = blend_toward(0, s2, c.a);
        c.a = p.colour.a;
    }
    const int pre = s2;
    if (p.mask_on) {
        const int m = p.mask_invert ? 255 - t.a : t.a;
        s2 = blend_toward(0, s2, 255 - m);
    }
    if (p.alpha_only) return {t.r, t.g, t.b, blend_toward(t.a, c.a, pre)};
    Rgba n = blend_colour(p, t, c, s2);
    n.a = blend_toward(t.a, c.a, s2);
    if (p.extended_tone && !(c.r == 255 && c.g == 255 && c.b == 255)) keep_tone_channel(n, t, p.tone_channel);
    return n;
}

}  // namespace tav
