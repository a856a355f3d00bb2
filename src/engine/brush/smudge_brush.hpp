#pragma once
#include "brush/dab.hpp"

namespace tav {

struct StrokeContext;

// The smudge kinds drag the picture along: each dab blends toward the pixels the smudge buffer
// carries from the dab before, then leaves its own target there for the next one. The stroke's
// first dab only picks the target up.

// Copies the target under every pixel of the dab box into the smudge buffer; pixels past the
// picture's edge take the nearest picture pixel. Paints nothing.
void pick_up_smudge(const StrokeContext& ctx, const Dab& dab);

// Kinds 6, 11, 20, 21: blend toward the carried pixels by the paper strength and the tip; 20 and
// 21 then darken or lighten, 11 moves toward the current colour, where the alpha is high.
void paint_smudge_dab(const StrokeContext& ctx, Dab& dab);
void paint_smudge_dab_using(const StrokeContext& ctx, Dab& dab, DabLoops loops);

// Kinds 9, 10: darken (9) or lighten (10) where the alpha is high, then blend toward the carried
// pixels by the effective density alone.
void paint_alpha_smudge_dab(const StrokeContext& ctx, Dab& dab);

// Kinds 12, 13: edge smudge toward black (12) or white (13) where the alpha is low.
void paint_edge_smudge_dab(const StrokeContext& ctx, Dab& dab);

}  // namespace tav
