#include "brush/light_brushes.hpp"

#include <algorithm>
#include <cstring>
#include <span>

#include "brush/dab_access.hpp"
#include "brush/panel_tips.hpp"
#include "brush/stamp.hpp"
#include "brush/stroke_context.hpp"
#include "brush/tip_shape.hpp"
#include "brush/view_timer.hpp"
#include "common/blend.hpp"
#include "common/brush_kinds.hpp"

namespace tav {

namespace {

// What stays the same for every pixel of one glow.
struct GlowPlan {
    BrushKind kind = BrushKind::firefly;
    int size = 1;
    int density = 0;  // the main bar's density, not the pressure-scaled one
    int texture = 0;  // the purple bar
    int tip_shape = 0;
    std::span<const std::uint8_t> scaled_tip;
    Rgba colour;  // the current colour with the alpha density
    bool mask_on = false, mask_invert = false;
    bool keep_alpha = false;  // the mask is on but not drawn, on a window showing RGB
    int cx = 0, cy = 0;
};

// The mask holds the weight back where the pixel's mask value is high.
int masked(const GlowPlan& p, int w, int a) {
    if (!p.mask_on) return w;
    return blend_toward(0, w, p.mask_invert ? a : 255 - a);
}

// A screen blend of every channel, the alpha included, by w toward colour k.
Rgba light_blend(const Rgba& t, const Rgba& k, int w) {
    return {
        blend_toward(t.r, blend_toward(t.r, 255, k.r), w), blend_toward(t.g, blend_toward(t.g, 255, k.g), w),
        blend_toward(t.b, blend_toward(t.b, 255, k.b), w), blend_toward(t.a, blend_toward(t.a, 255, k.a), w)};
}

Rgba load(const std::uint8_t* c) {
    return {c[0], c[1], c[2], c[3]};
}

enum class Pass { core, halo, cross, diagonal };

// The weight of a pixel with tip value t in one pass, before the mask; 0 leaves it alone.
int pass_weight(const GlowPlan& p, Pass pass, int t, int j, int k, int y, int x, int i, int side) {
    const auto ray = [&](int v) {
        const int w = v * p.density / 255;
        return y == p.cy || x == p.cx ? w : w / 4;
    };
    switch (pass) {
        case Pass::core: {
            const int v = p.kind == BrushKind::firefly ? t : std::clamp(3 * t - 256, 0, 255);
            return blend_toward(0, v, std::min(255, 2 * p.size));
        }
        case Pass::halo: {
            // The tip pictures are scaled to the brush size, not to the glow: they are read at the
            // same place relative to the box.
            if (p.tip_shape == 4 || p.tip_shape == 5) i = j * p.size / side * p.size + k * p.size / side;
            const int shaped = shape_mask_value(t, p.tip_shape, p.scaled_tip, i);
            const int v = p.kind == BrushKind::firefly ? shaped : std::clamp(shaped - 128, 0, 255);
            return blend_toward(0, v, p.texture);
        }
        case Pass::cross:
            if (std::abs(y - p.cy) > 1 && std::abs(x - p.cx) > 1) return -1;
            return ray(t);
        case Pass::diagonal:
            if (k != j && k != side - j) return -1;
            return ray(std::min(2 * t, 255));
    }
    return -1;
}

// One pass over the glow box. The core and halo passes read the target; the rays read what the
// passes before them left in the stamp buffer. Every pixel reached goes to the target and to the
// stamp buffer.
template <class Access>
void glow_pass(const GlowPlan& p, Pass pass, Dab& dab, const Access& access) {
    const int side = dab.size;
    const bool reads_target = pass == Pass::core || pass == Pass::halo;
    const Rgba toward = pass == Pass::core ? Rgba{255, 255, 255, 255} : p.colour;
    for (int y = dab.clip.y0; y < dab.clip.y1; ++y) {
        const int j = y - dab.box.y0;
        for (int x = dab.clip.x0; x < dab.clip.x1; ++x) {
            const int k = x - dab.box.x0;
            const int i = j * side + k;
            std::uint8_t* out = dab.stamp + 4 * i;
            const int t = radial_tip_value(side, j, k);
            if (t == 0) {
                if (pass == Pass::core) {
                    const Rgba here = access.read(x, y, i);
                    put_stamp(out, here, here.a);
                }
                continue;
            }
            int w = pass_weight(p, pass, t, j, k, y, x, i, side);
            if (w < 0) continue;
            const Rgba before = reads_target ? access.read(x, y, i) : load(out);
            w = masked(p, w, before.a);
            if (reads_target) w = w * p.density / 255;
            const Rgba n = light_blend(before, toward, w);
            access.write(x, y, n);
            put_stamp(out, n, p.keep_alpha ? before.a : n.a);
        }
    }
}

GlowPlan plan_glow(const StrokeContext& ctx) {
    const BrushSettings& b = ctx.state.brush;
    const MaskSwitches& m = ctx.state.masks;
    GlowPlan p;
    p.kind = b.kind;
    p.size = std::clamp(b.size, 1, BrushScratch::max_size);
    p.density = std::clamp(b.density, 0, 255);
    p.texture = std::clamp(b.texture_strength, 0, 255);
    p.tip_shape = b.tip_shape;
    p.scaled_tip = ctx.scratch().scaled_tip;
    p.colour = {std::clamp(b.red, 0, 255), std::clamp(b.green, 0, 255), std::clamp(b.blue, 0, 255),
                std::clamp(b.alpha_density, 0, 255)};
    p.mask_on = m.mask_on != 0;
    p.mask_invert = m.mask_invert != 0;
    p.keep_alpha = p.mask_on && m.mask_draw == 0 && ctx.view.display_channel != 2;
    p.cx = ctx.stroke.light.centre.x;
    p.cy = ctx.stroke.light.centre.y;
    return p;
}

void draw_glow(StrokeContext& ctx) {
    StrokeState& st = ctx.stroke;
    const int side = std::clamp(st.light.radius, 1, widest_glow);
    const Point c = st.light.centre;
    Dab dab;
    if (!place_dab(ctx, dab, c.x, c.y, side)) return;
    keep_tips_current(ctx, std::clamp(ctx.state.brush.size, 1, BrushScratch::max_size));
    const GlowPlan plan = plan_glow(ctx);
    clear_outside_clip(dab);
    with_dab_access(dab, !ctx.tools.drafter_preview_only, [&](const auto& access) {
        glow_pass(plan, Pass::core, dab, access);
        // On a layer the halo reads the core's result back from the layer; without one it reads
        // the captured picture, which takes the core's result the same way.
        if (!ctx.layer)
            std::memcpy(ctx.scratch().capture_buffer.data(), dab.stamp,
                        4 * static_cast<std::size_t>(side) * side);
        glow_pass(plan, Pass::halo, dab, access);
        if (plan.kind == BrushKind::sparkle_cross || plan.kind == BrushKind::sparkle_star)
            glow_pass(plan, Pass::cross, dab, access);
        if (plan.kind == BrushKind::sparkle_diagonal || plan.kind == BrushKind::sparkle_star)
            glow_pass(plan, Pass::diagonal, dab, access);
    });
    if (!ctx.layer) put_dab_on_picture(ctx, dab);
    st.stroke_rect = rect_union(st.stroke_rect, dab.clip);
    st.output.add_refresh(dab.clip);
}

}  // namespace

void start_light_glow(StrokeContext& ctx) {
    StrokeState& st = ctx.stroke;
    st.light = {st.current, 1, 1, true};
    start_view_timer(st, ViewTimer::light_brush, light_timer_ms, true);
}

void light_glow_tick(StrokeContext& ctx) {
    StrokeState& st = ctx.stroke;
    LightGlow& g = st.light;
    if (!g.running || !is_light_kind(ctx.state.brush.kind)) {
        g.running = false;
        stop_view_timer(st, ViewTimer::light_brush);
        return;
    }
    draw_glow(ctx);
    const int size = std::clamp(ctx.state.brush.size, 1, BrushScratch::max_size);
    if (g.radius > 49) {
        g.radius += size;
    } else {
        g.radius = size / 5 + 2 * g.step;
        g.step *= 2;
    }
    if (g.radius > widest_glow) {
        g.radius = widest_glow;
        g.running = false;
        stop_view_timer(st, ViewTimer::light_brush);
    }
}

void stop_light_glow(StrokeContext& ctx) {
    StrokeState& st = ctx.stroke;
    if (!st.light.running) return;
    st.light.running = false;
    stop_view_timer(st, ViewTimer::light_brush);
}

}  // namespace tav
