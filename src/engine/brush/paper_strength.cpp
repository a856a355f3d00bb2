/*
 * Builds the per-dab PaperPlan from the brush state, and applies it to a stroke call's strength.
 */
#include "brush/paper_strength.hpp"

#include <algorithm>

#include "brush/stroke_context.hpp"
#include "common/brush_kinds.hpp"

namespace tav {

PaperPlan plan_paper(const BrushState& app, bool tone_paint) {
    const BrushSettings& b = app.brush;
    PaperPlan p;
    p.paper = app.paper.current.data();
    p.grain = app.data.texture(0);
    p.paper_density = std::clamp(b.paper_density, 0, 255);
    p.texture_strength = std::clamp(b.texture_strength, 0, 255);
    const bool textured = b.kind != BrushKind::normal;
    // At paper density 255 the grain factor is 255 whatever the density: the step changes nothing.
    p.grain_on = textured && (b.paper_density != 255 || b.density != 255) && p.paper_density != 255;
    // The airbrush takes the grain but never the paper texture.
    p.texture_on = textured && b.kind != BrushKind::airbrush && b.texture_strength != 255;
    p.tone = tone_paint;
    return p;
}

int paper_strength(const StrokeContext& ctx, int x, int y, int d) {
    // Builds a fresh plan on every call. Code that dabs many points can build one plan with
    // plan_paper and use the inline overload.
    return paper_strength(plan_paper(ctx.state, ctx.tools.tone_paint), x, y, std::clamp(d, 0, 255));
}

}  // namespace tav
