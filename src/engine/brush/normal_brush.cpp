#include "brush/normal_brush.hpp"

#include <algorithm>
#include <cstring>

#include "brush/stroke_context.hpp"
#include "brush/tip_shape.hpp"
#include "common/blend.hpp"

namespace tav {

namespace {

// What stays the same for every pixel of one dab.
struct NormalBlend {
    int red = 0, green = 0, blue = 0, alpha = 0;  // the brush colour and alpha density
    int tip_shape = 0;
    bool scale_by_tip = false;  // the hard tip uses the full strength wherever it touches
    bool mask_on = false;
    bool mask_invert = false;
    bool alpha_only = false;  // mask drawing: the colour stays, only the alpha moves
    bool shape_picture = false;  // shapes 4 and 5 take their value from the scaled tip picture
};

NormalBlend plan_blend(const StrokeContext& ctx) {
    const BrushSettings& b = ctx.app.brush;
    const MaskSwitches& m = ctx.app.masks;
    const LayerTable& table = ctx.app.layer_table;
    NormalBlend p;
    p.red = std::clamp(b.red, 0, 255);
    p.green = std::clamp(b.green, 0, 255);
    p.blue = std::clamp(b.blue, 0, 255);
    p.alpha = std::clamp(b.alpha_density, 0, 255);
    p.tip_shape = b.tip_shape;
    p.scale_by_tip = b.tip_shape != 2 || ctx.switches.stamp_mode;
    p.mask_on = m.mask_on != 0;
    p.mask_invert = m.mask_invert != 0;
    p.alpha_only = p.mask_on && (m.mask_draw || (table.composite_on && !table.rgb_paint && table.alpha_paint));
    p.shape_picture = b.tip_shape < 0 || b.tip_shape > 3;
    return p;
}

// Strength before the mask for a tip value v and dab strength s.
int tip_strength(const NormalBlend& p, int v, int s) {
    if (!p.scale_by_tip) return s;
    const int s2 = blend_toward(0, s, v);
    return s2 > 249 && s == 255 ? 255 : s2;
}

// The strength of every possible table value, rebuilt only when the dab strength or the tip
// treatment changes. Indexed by the mask value, or by the tip picture's value for shapes 4, 5.
const std::uint8_t* strength_table(BrushScratch& scratch, const NormalBlend& p, int s) {
    const int key = s | (p.tip_shape & 0xff) << 8 | (p.scale_by_tip ? 1 : 0) << 16;
    if (scratch.strength_key != key) {
        for (int v = 0; v < 256; ++v) {
            const int shaped = p.shape_picture ? v : shape_mask_value(v, p.tip_shape);
            scratch.strength_table[v] = static_cast<std::uint8_t>(tip_strength(p, shaped, s));
        }
        scratch.strength_key = key;
    }
    return scratch.strength_table.data();
}

// One pixel of the normal brush: target t at strength s2 (tip and paper applied).
inline Rgba paint_pixel(const NormalBlend& p, const Rgba& t, int s2) {
    const int pre = s2;
    if (p.mask_on) {
        const int m = p.mask_invert ? 255 - t.a : t.a;
        s2 = blend_toward(0, s2, 255 - m);
    }
    if (p.alpha_only) return {t.r, t.g, t.b, blend_toward(t.a, p.alpha, pre)};
    return {blend_toward(t.r, p.red, s2), blend_toward(t.g, p.green, s2), blend_toward(t.b, p.blue, s2),
            blend_toward(t.a, p.alpha, s2)};
}

inline void put_stamp(std::uint8_t* out, const Rgba& c, int shown_alpha) {
    out[0] = static_cast<std::uint8_t>(c.r);
    out[1] = static_cast<std::uint8_t>(c.g);
    out[2] = static_cast<std::uint8_t>(c.b);
    out[3] = static_cast<std::uint8_t>(shown_alpha);
}

// Dab pixels outside the picture carry nothing.
void clear_outside_clip(Dab& dab) {
    for (int j = 0; j < dab.size; ++j) {
        const int y = dab.box.y0 + j;
        std::uint8_t* row = dab.stamp + 4 * j * dab.size;
        if (y < dab.clip.y0 || y >= dab.clip.y1) {
            std::memset(row, 0, 4 * static_cast<std::size_t>(dab.size));
            continue;
        }
        std::memset(row, 0, 4 * static_cast<std::size_t>(dab.clip.x0 - dab.box.x0));
        std::memset(row + 4 * (dab.clip.x1 - dab.box.x0), 0, 4 * static_cast<std::size_t>(dab.box.x1 - dab.clip.x1));
    }
}

// Reads and writes of one dab's target, in image coordinates of the window.
struct CaptureAccess {  // a window without layer: the copy of its picture, alpha 0
    const Dab& dab;
    Rgba read(int, int, int i) const {
        const std::uint8_t* c = dab.capture + 4 * i;
        return {c[0], c[1], c[2], 0};
    }
    void write(int, int, const Rgba&) const {}
};

struct ClampedLayerAccess {  // a layer the dab does not fit in: reads clamp, writes outside drop
    const Dab& dab;
    bool writes;
    Rgba read(int x, int y, int) const { return read_layer_pixel(dab.target, x + dab.ox, y + dab.oy); }
    void write(int x, int y, const Rgba& n) const {
        if (writes) write_layer_pixel(dab.target, x + dab.ox, y + dab.oy, n.r, n.g, n.b, n.a);
    }
};

struct DirectLayerAccess {  // the whole clip box lies inside the layer
    const Dab& dab;
    bool write_rgb, write_alpha;
    std::uint8_t* at(int x, int y) const {
        return dab.target.layer->pixels.at(x + dab.ox + dab.target.offset_x, y + dab.oy + dab.target.offset_y);
    }
    Rgba read(int x, int y, int) const {
        const std::uint8_t* p = at(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    void write(int x, int y, const Rgba& n) const {
        std::uint8_t* p = at(x, y);
        if (write_rgb) {
            p[0] = static_cast<std::uint8_t>(n.r);
            p[1] = static_cast<std::uint8_t>(n.g);
            p[2] = static_cast<std::uint8_t>(n.b);
        }
        if (write_alpha) p[3] = static_cast<std::uint8_t>(n.a);
    }
};

bool clip_inside_layer(const Dab& dab) {
    const LayerTarget& t = dab.target;
    const int dx = dab.ox + t.offset_x, dy = dab.oy + t.offset_y;
    return dab.clip.x0 + dx >= 0 && dab.clip.y0 + dy >= 0 && dab.clip.x1 + dx <= t.layer->pixels.width &&
           dab.clip.y1 + dy <= t.layer->pixels.height;
}

struct PaintInputs {
    const NormalBlend& plan;
    const std::uint8_t* strength;
    std::span<const std::uint8_t> scaled_tip;
    bool show_new_alpha;
};

template <class Access>
void paint_clip(const PaintInputs& in, Dab& dab, const Access& access) {
    for (int y = dab.clip.y0; y < dab.clip.y1; ++y) {
        const int row = (y - dab.box.y0) * dab.size - dab.box.x0;
        for (int x = dab.clip.x0; x < dab.clip.x1; ++x) {
            const int i = row + x;
            const int v = dab.mask[i];
            if (v == 0) continue;
            const int shaped = in.plan.shape_picture ? shape_mask_value(v, in.plan.tip_shape, in.scaled_tip, i) : v;
            const Rgba t = access.read(x, y, i);
            const Rgba n = paint_pixel(in.plan, t, in.strength[shaped]);
            access.write(x, y, n);
            put_stamp(dab.stamp + 4 * i, n, in.show_new_alpha ? n.a : t.a);
        }
    }
}

}  // namespace

void paint_normal_dab(const StrokeContext& ctx, Dab& dab) {
    const NormalBlend plan = plan_blend(ctx);
    const MaskSwitches& m = ctx.app.masks;
    // The normal brush has no paper: the strength is the dab density itself.
    const int s = std::clamp(dab.density, 0, 255);
    const PaintInputs in{plan, strength_table(ctx.scratch, plan, s), ctx.scratch.scaled_tip,
                         ctx.view.display_channel == 2 || (m.mask_on && m.mask_draw)};
    clear_outside_clip(dab);
    if (!dab.target.valid()) {
        paint_clip(in, dab, CaptureAccess{dab});
        return;
    }
    const bool writes = !ctx.tools.drafter_preview_only;
    if (clip_inside_layer(dab))
        paint_clip(in, dab, DirectLayerAccess{dab, writes && dab.target.write_rgb, writes && dab.target.write_alpha});
    else
        paint_clip(in, dab, ClampedLayerAccess{dab, writes});
}

}  // namespace tav
