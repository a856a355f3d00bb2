#pragma once
// The normal brush's most common dab (the current colour, the normal blend, a round tip, no
// paper) as whole-row loops over the layer, compiled once per instruction set. The plain build
// is the per-pixel rule itself and the reference every other build is tested against.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/blend.hpp"
#include "layers/pixel_access.hpp"

namespace tav {

// What stays the same for every pixel of one dab.
struct PlainDabConstants {
    Rgba colour;        // the current colour with the alpha density
    int strength = 0;   // the dab's strength, 0..255
    int tip_shape = 0;  // 0..3: the shapes computed from the mask value
    bool scale_by_tip = false;
    bool mask_on = false, mask_invert = false, alpha_only = false;
    bool write_rgb = false, write_alpha = false;  // what the layer takes
    bool show_new_alpha = false;                  // the stamp shows the new alpha, else the old
};

// The dab's clip box: `rows` rows of `count` mask values, and the layer pixels and stamp pixels
// (R, G, B, A) under them; each has its own step from row to row, in its own units. Pixels whose
// mask value is 0 are left alone in both.
struct PlainDabRows {
    const std::int32_t* mask = nullptr;
    std::uint8_t* pixels = nullptr;
    std::uint8_t* stamp = nullptr;
    int count = 0;
    int rows = 1;
    std::ptrdiff_t mask_step = 0, pixel_step = 0, stamp_step = 0;
};

using PlainDabRowLoop = void (*)(const PlainDabConstants&, const PlainDabRows&);

struct PlainDabBuild {
    const char* name;
    PlainDabRowLoop (*pick)(const PlainDabConstants&);  // the build's loop for one dab
};

// Every build this processor runs, fastest first; the plain build is last.
std::vector<PlainDabBuild> runnable_plain_dab_builds();
// The fastest build's loop for one dab.
PlainDabRowLoop plain_dab_loop(const PlainDabConstants& k);

// The per-pixel rule of the plain dab: target t, colour c, strength s2 (tip applied).
inline Rgba plain_dab_pixel(const PlainDabConstants& k, const Rgba& t, const Rgba& c, int s2) {
    const int pre = s2;
    if (k.mask_on) s2 = blend_toward(0, s2, k.mask_invert ? t.a : 255 - t.a);
    if (k.alpha_only) return {t.r, t.g, t.b, blend_toward(t.a, c.a, pre)};
    return {blend_toward(t.r, c.r, s2), blend_toward(t.g, c.g, s2), blend_toward(t.b, c.b, s2),
            blend_toward(t.a, c.a, s2)};
}

}  // namespace tav
