#include "brush/smudge_brush.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <type_traits>

#include "brush/dab_access.hpp"
#include "brush/kind_dab_rows.hpp"
#include "brush/paper_strength.hpp"
#include "brush/stroke_context.hpp"
#include "brush/tip_shape.hpp"
#include "common/blend.hpp"

namespace tav {

namespace {

// What stays the same for every pixel of one smudge dab.
struct SmudgePlan {
    BrushKind kind = BrushKind::smudge;
    const std::uint8_t* weights = nullptr;  // the size x size radial tip of the brush preview
    std::span<const std::uint8_t> scaled_tip;
    int tip_shape = 0;
    PaperPlan paper;
    int effective = 0;  // the pressure-scaled density
    int density = 0;    // the main bar's density
    Rgba colour;        // the current colour with the alpha density
    bool mask_on = false;
    bool mask_invert = false;
    bool mask_draw = false;
    bool keep_alpha = false;  // the mask is on but not drawn, on a window showing RGB
    bool extended_tone = false;
    int tone_channel = 1;
    bool composite_on = false;
};

SmudgePlan plan_smudge(const StrokeContext& ctx) {
    const BrushSettings& b = ctx.state.brush;
    const MaskSwitches& m = ctx.state.masks;
    SmudgePlan p;
    p.kind = b.kind;
    p.weights = ctx.scratch().tip_preview.data();
    p.scaled_tip = ctx.scratch().scaled_tip;
    p.tip_shape = b.tip_shape;
    p.paper = plan_paper(ctx.state, ctx.tools.tone_paint);
    p.effective = std::clamp(b.effective_density, 0, 255);
    p.density = std::clamp(b.density, 0, 255);
    p.colour = {std::clamp(b.red, 0, 255), std::clamp(b.green, 0, 255), std::clamp(b.blue, 0, 255),
                std::clamp(b.alpha_density, 0, 255)};
    p.mask_on = m.mask_on != 0;
    p.mask_invert = m.mask_invert != 0;
    p.mask_draw = p.mask_on && m.mask_draw != 0;
    p.keep_alpha = p.mask_on && !p.mask_draw && ctx.view.display_channel != 2;
    p.extended_tone = ctx.tools.extended_tone;
    p.tone_channel = ctx.tools.tone_channel;
    p.composite_on = ctx.state.layer_table.composite_on != 0;
    return p;
}

// The paper strength of the effective density, held back by the mask. The mask reads the
// target's alpha (inverted with mask invert) but leaves the pixel's own alpha alone.
int masked_strength(const SmudgePlan& p, int x, int y, int alpha) {
    int s = paper_strength(p.paper, x, y, p.effective);
    if (p.mask_on) s = blend_toward(0, s, p.mask_invert ? alpha : 255 - alpha);
    return s;
}

// Kinds 6, 11, 20, 21.
struct DragPixel {
    const SmudgePlan& p;
    Rgba before(const Rgba& t) const { return t; }
    Rgba paint(int x, int y, const Rgba& t, const Rgba&, const Rgba& c, int w, Rgba&) const {
        int s = masked_strength(p, x, y, t.a);
        int a = blend_toward(t.a, c.a, s);
        int k = t.a;
        if (p.kind == BrushKind::smudge_colour) {
            a = blend_toward(a, c.a, s);
            k = blend_toward(0, t.a, w);
        } else {
            s = blend_toward(0, s, w);
        }
        Rgba n{blend_toward(t.r, c.r, s), blend_toward(t.g, c.g, s), blend_toward(t.b, c.b, s), a};
        if (t.a != 0 && p.kind != BrushKind::smudge) shade_where_opaque(n, t, k / 5);
        if (p.extended_tone) keep_channel(n, t);
        return n;
    }
    // Kind 20 darkens and 21 lightens each channel by its own former value, 11 moves toward the
    // current colour; all three raise the alpha.
    void shade_where_opaque(Rgba& n, const Rgba& t, int q) const {
        int* c[3] = {&n.r, &n.g, &n.b};
        const int c0[3] = {t.r, t.g, t.b};
        const int K[3] = {p.colour.r, p.colour.g, p.colour.b};
        for (int ch = 0; ch < 3; ++ch) {
            int& v = *c[ch];
            if (p.kind == BrushKind::smudge_spread_dark)
                v = blend_toward(v, blend_toward(v, 0, 255 - c0[ch]), q);
            else if (p.kind == BrushKind::smudge_spread_light)
                v = blend_toward(v, blend_toward(v, 255, 255 - c0[ch]), q);
            else
                v = blend_toward(v, blend_toward(v, K[ch], 255 - K[ch]), q);
        }
        n.a = blend_toward(n.a, blend_toward(n.a, 255, t.a), q);
    }
    void keep_channel(Rgba& n, const Rgba& t) const {
        if (p.tone_channel != 1) n.r = t.r;
        if (p.tone_channel != 2) n.g = t.g;
        if (p.tone_channel != 3) n.b = t.b;
    }
};

// Kinds 9 and 10.
struct AlphaDragPixel {
    const SmudgePlan& p;
    Rgba before(const Rgba& t) const { return t; }
    Rgba paint(int, int, const Rgba& t, const Rgba&, const Rgba& c, int, Rgba&) const {
        Rgba n = t;
        if (t.a != 0) {
            const int q = t.a / 5;
            const int toward = p.kind == BrushKind::smudge_dark ? 0 : 255;
            n.r = blend_toward(n.r, blend_toward(n.r, toward, 255 - n.r), q);
            n.g = blend_toward(n.g, blend_toward(n.g, toward, 255 - n.g), q);
            n.b = blend_toward(n.b, blend_toward(n.b, toward, 255 - n.b), q);
            n.a = blend_toward(n.a, blend_toward(n.a, 255, c.a), q);
        }
        const int e = p.effective;
        return {blend_toward(n.r, c.r, e), blend_toward(n.g, c.g, e), blend_toward(n.b, c.b, e),
                blend_toward(n.a, c.a, e)};
    }
};

// Kinds 12 and 13.
struct EdgePixel {
    const SmudgePlan& p;
    // Without compositing the edge is measured against the alpha density.
    Rgba before(const Rgba& t) const { return {t.r, t.g, t.b, p.composite_on ? t.a : p.colour.a}; }
    Rgba paint(int x, int y, const Rgba& t, const Rgba& t0, const Rgba& c, int w, Rgba& keep) const {
        const int D = p.density;
        const int s = masked_strength(p, x, y, t.a);
        keep.a = blend_toward(t0.a, 255, w);
        int a = blend_toward(t.a, c.a, s);
        a = blend_toward(a, blend_toward(a, 255, w), p.colour.a);
        const int e = blend_toward(0, 255 - t0.a, D);
        const int edge = p.kind == BrushKind::edge_smudge_dark ? 0 : 255;
        const int f = blend_toward(0, blend_toward(t0.a, w, D), D);
        const auto channel = [&](int v, int K, int carried) {
            v = blend_toward(v, edge, e);
            v = blend_toward(v, K, f);
            return blend_toward(carried, v, D);
        };
        return {channel(t.r, p.colour.r, c.r), channel(t.g, p.colour.g, c.g), channel(t.b, p.colour.b, c.b),
                a};
    }
};

inline Rgba load(const std::uint8_t* c) {
    return {c[0], c[1], c[2], c[3]};
}
inline void store(std::uint8_t* c, const Rgba& v) {
    c[0] = static_cast<std::uint8_t>(v.r);
    c[1] = static_cast<std::uint8_t>(v.g);
    c[2] = static_cast<std::uint8_t>(v.b);
    c[3] = static_cast<std::uint8_t>(v.a);
}

// Walks the whole dab box row by row. Pixels past the picture's edge pass the nearest picture
// pixel on to the next dab; the others are painted where the tip reaches and then hand their
// former value on.
template <class Pixel, class Access>
void smudge_box(const SmudgePlan& p, const Pixel& pixel, Dab& dab, const Access& access,
                std::uint8_t* carried) {
    for (int j = 0; j < dab.size; ++j) {
        const int y = dab.box.y0 + j;
        const int cy = std::clamp(y, dab.clip.y0, dab.clip.y1 - 1);
        for (int k = 0; k < dab.size; ++k) {
            const int x = dab.box.x0 + k;
            const int i = j * dab.size + k;
            std::uint8_t* c = carried + 4 * i;
            if (y != cy || x < dab.clip.x0 || x >= dab.clip.x1) {
                store(c, access.read(std::clamp(x, dab.clip.x0, dab.clip.x1 - 1), cy, i));
                continue;
            }
            const Rgba t = access.read(x, y, i);
            const Rgba t0 = pixel.before(t);
            Rgba keep = t0;
            const int v = dab.mask[i];
            const int w = v != 0 ? shape_mask_value(p.weights[i], p.tip_shape, p.scaled_tip, i) : 0;
            if (w != 0) {
                Rgba n = pixel.paint(x, y, t, t0, load(c), w, keep);
                if (p.mask_draw) n.r = t0.r, n.g = t0.g, n.b = t0.b;
                if (p.keep_alpha) n.a = t0.a;
                access.write(x, y, n);
                put_stamp(dab.stamp + 4 * i, n, n.a);
            } else if (v != 0) {
                put_stamp(dab.stamp + 4 * i, t, t.a);
            }
            store(c, keep);
        }
    }
}

// The carried pixels of dab row j outside the clip box's columns: the nearest pixel of the row
// as it is now, or for rows outside the box of the nearest row.
void carry_edges(const Dab& dab, const DirectLayerAccess& access, std::uint8_t* carried, int j, int from,
                 int to) {
    const int cy = std::clamp(dab.box.y0 + j, dab.clip.y0, dab.clip.y1 - 1);
    for (int k = from; k < to; ++k) {
        const int x = std::clamp(dab.box.x0 + k, dab.clip.x0, dab.clip.x1 - 1);
        std::memcpy(carried + 4 * (j * dab.size + k), access.at(x, cy), 4);
    }
}

SmudgeRowConstants smudge_row_constants(const SmudgePlan& p, const DirectLayerAccess& access) {
    SmudgeRowConstants k;
    k.mask_and = p.mask_on ? 255 : 0;
    k.mask_xor = p.mask_on && p.mask_invert ? 0 : 255;
    k.colour = p.colour;
    if (p.extended_tone)
        k.tone_keep_bytes = (p.tone_channel != 1 ? 0xffu : 0u) | (p.tone_channel != 2 ? 0xff00u : 0u) |
                            (p.tone_channel != 3 ? 0xff0000u : 0u);
    k.keep_bytes = (p.mask_draw ? 0x00ffffffu : 0u) | (p.keep_alpha ? 0xff000000u : 0u);
    k.write_bytes = (access.write_rgb ? 0x00ffffffu : 0u) | (access.write_alpha ? 0xff000000u : 0u);
    return k;
}

// The drag kinds on a layer that holds the whole clip box, a row at a time. Rows and columns of the
// box past the clip box carry the nearest clip pixel as the per-pixel walk reads it: before the
// dab paints it above and to the left, after it to the right and below.
void smudge_rows(const SmudgePlan& p, SmudgeRowKind kind, Dab& dab, const DirectLayerAccess& access,
                 BrushScratch& scratch) {
    const KindRowLoops& loops = best_kind_row_loops();
    const SmudgeRowConstants k = smudge_row_constants(p, access);
    std::uint8_t* carried = scratch.smudge_buffer.data();
    const int count = dab.clip.x1 - dab.clip.x0, left = dab.clip.x0 - dab.box.x0;
    // The strength of every clip row first; it carries no tip: the weights scale it later.
    RowStrengthConstants paper;
    paper.strength = p.effective;
    paper.paper_density = p.paper.grain_on ? p.paper.paper_density : 255;
    paper.texture_strength = p.paper.texture_on ? p.paper.texture_strength : 255;
    paper.tone_or = p.paper.tone ? 0 : 255;
    TipStrengthRows rows;
    rows.mask = dab.mask + (dab.clip.y0 - dab.box.y0) * dab.size + left;
    rows.mask_step = dab.size;
    rows.shaped = full_strength_row().data();
    rows.grain = p.paper.grain_on ? p.paper.grain : nullptr;
    rows.paper = p.paper.texture_on || p.paper.tone ? p.paper.paper : nullptr;
    rows.x = dab.clip.x0;
    rows.y = dab.clip.y0;
    rows.mask_out = scratch.dab_masks.data();
    rows.out = scratch.dab_strengths.data();
    rows.count = count;
    rows.rows = dab.clip.y1 - dab.clip.y0;
    loops.strength(paper, rows);
    for (int j = 0; j < dab.size; ++j) {
        const int y = dab.box.y0 + j;
        if (y < dab.clip.y0 || y >= dab.clip.y1) {
            carry_edges(dab, access, carried, j, 0, dab.size);
            continue;
        }
        carry_edges(dab, access, carried, j, 0, left);
        const int first = j * dab.size + left;
        // The soft tip takes the preview tip's values as they are.
        alignas(64) std::array<std::uint8_t, kind_row_room> shaped{};
        const std::uint8_t* weight = shaped.data();
        if (p.tip_shape == 0) {
            weight = p.weights + first;
        } else if (p.tip_shape >= 1 && p.tip_shape <= 3) {
            loops.shape(p.weights + first, p.tip_shape, shaped.data(), count);
        } else {
            for (int x = 0; x < count; ++x)
                shaped[x] =
                    static_cast<std::uint8_t>(shape_mask_value(0, p.tip_shape, p.scaled_tip, first + x));
        }
        const auto at = static_cast<std::size_t>(y - dab.clip.y0) * kind_row_room;
        loops.smudge[static_cast<std::size_t>(kind)](
            k, {scratch.dab_masks.data() + at, weight, scratch.dab_strengths.data() + at, carried + 4 * first,
                access.at(dab.clip.x0, y), dab.stamp + 4 * first, count});
        carry_edges(dab, access, carried, j, left + count, dab.size);
    }
}

SmudgeRowKind smudge_row_kind(BrushKind kind) {
    switch (kind) {
        case BrushKind::smudge_colour:
            return SmudgeRowKind::smudge_colour;
        case BrushKind::smudge_spread_dark:
            return SmudgeRowKind::spread_dark;
        case BrushKind::smudge_spread_light:
            return SmudgeRowKind::spread_light;
        default:
            return SmudgeRowKind::smudge;
    }
}

template <class Pixel>
void smudge_dab(const StrokeContext& ctx, Dab& dab, DabLoops loops) {
    const SmudgePlan plan = plan_smudge(ctx);
    const Pixel pixel{plan};
    clear_outside_clip(dab);
    std::uint8_t* carried = ctx.scratch().smudge_buffer.data();
    with_dab_access(dab, !ctx.tools.drafter_preview_only, [&](const auto& access) {
        if constexpr (std::is_same_v<Pixel, DragPixel> &&
                      std::is_same_v<std::decay_t<decltype(access)>, DirectLayerAccess>) {
            if (loops == DabLoops::rows && rows_fit(dab, BrushScratch::max_size))
                return smudge_rows(plan, smudge_row_kind(plan.kind), dab, access, ctx.scratch());
        }
        smudge_box(plan, pixel, dab, access, carried);
    });
}

}  // namespace

void pick_up_smudge(const StrokeContext& ctx, const Dab& dab) {
    const int w = ctx.picture_width(), h = ctx.picture_height();
    if (w <= 0 || h <= 0) return;
    std::uint8_t* carried = ctx.scratch().smudge_buffer.data();
    for (int j = 0; j < dab.size; ++j) {
        const int y = std::clamp(dab.box.y0 + j, 0, h - 1);
        for (int k = 0; k < dab.size; ++k) {
            const int i = j * dab.size + k;
            if (!dab.target.valid()) {
                store(carried + 4 * i, CaptureAccess{dab}.read(0, 0, i));
                continue;
            }
            const int x = std::clamp(dab.box.x0 + k, 0, w - 1);
            store(carried + 4 * i, read_layer_pixel(dab.target, x + dab.ox, y + dab.oy));
        }
    }
}

void paint_smudge_dab(const StrokeContext& ctx, Dab& dab) {
    smudge_dab<DragPixel>(ctx, dab, DabLoops::rows);
}
void paint_smudge_dab_using(const StrokeContext& ctx, Dab& dab, DabLoops loops) {
    smudge_dab<DragPixel>(ctx, dab, loops);
}
void paint_alpha_smudge_dab(const StrokeContext& ctx, Dab& dab) {
    smudge_dab<AlphaDragPixel>(ctx, dab, DabLoops::per_pixel);
}
void paint_edge_smudge_dab(const StrokeContext& ctx, Dab& dab) {
    smudge_dab<EdgePixel>(ctx, dab, DabLoops::per_pixel);
}

}  // namespace tav
