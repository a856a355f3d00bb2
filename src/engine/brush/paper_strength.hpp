#pragma once
#include <cstdint>

#include "common/blend.hpp"

namespace tav {

struct BrushState;
struct StrokeContext;

// What the paper does to the strength of one dab, worked out once per dab.
struct PaperPlan {
    const std::uint8_t* paper = nullptr;  // the current paper, 128 x 128
    const std::uint8_t* grain = nullptr;  // always the first data texture
    int paper_density = 255;
    int texture_strength = 255;
    bool grain_on = false;
    bool texture_on = false;
    bool tone = false;  // tone paint: the paper is a tone pattern every kind paints through

    bool any() const { return grain_on || texture_on || tone; }
};

// The plan for the current kind. The normal brush has no paper unless tone paint is
// on; the airbrush has the grain only. A paper density of 255 drops the paper, but the
// grain drops out only when the density is 255 as well.
PaperPlan plan_paper(const BrushState& app, bool tone_paint);

// Strength d (0..255) after the paper and the grain at image point (x, y).
[[gnu::always_inline]] inline int paper_strength(const PaperPlan& p, int x, int y, int d) {
    // & 127 is the non-negative remainder for negative coordinates as well.
    const int at = (y & 127) << 7 | (x & 127);
    if (p.grain_on) d = blend_toward(0, d, blend_toward(p.grain[at], 255, p.paper_density));
    if (p.texture_on) d = blend_toward(0, d, blend_toward(p.paper[at], 255, p.texture_strength));
    if (p.tone) d = blend_toward(0, d, p.paper[at]);
    return d;
}

// `paper_strength` for the brush of a stroke call.
int paper_strength(const StrokeContext& ctx, int x, int y, int d);

}  // namespace tav
