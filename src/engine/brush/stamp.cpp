#include "brush/stamp.hpp"

#include <algorithm>

#include "brush/kind_routines.hpp"
#include "brush/simple_line.hpp"
#include "brush/stroke_context.hpp"
#include "brush/tip_value.hpp"

namespace tav {

namespace {

Rect dab_box(int x, int y, int size) {
    const int x0 = x - size / 2, y0 = y - size / 2;
    return {x0, y0, x + size - size / 2, y0 + size};
}

// The rectangle a dab may have changed, with a margin of two pixels.
Rect changed_rect(int x, int y, int size) {
    return {x - size / 2 - 2, y - size / 2 - 2, x + size / 2 + 3, y + size / 2 + 3};
}

TipInputs tip_inputs(const StrokeContext& ctx, int size) {
    const StrokeState& st = ctx.stroke;
    TipInputs in;
    in.size = size;
    in.stamp_density = st.stamp_density;
    in.density = ctx.app.brush.density;
    in.frac_x = st.frac_x;
    in.frac_y = st.frac_y;
    in.line_mode = ctx.switches.line_mode_on();
    in.drafter_curve3 = ctx.tools.drafter_curve_kind == 3;
    in.axis_aligned = st.axis_aligned;
    return in;
}

// A window without a layer paints over a copy of its picture; points past the edge repeat it.
void capture_picture(const StrokeContext& ctx, Dab& dab, std::uint8_t* capture) {
    const CDIB& dib = ctx.view.picture();
    for (int j = 0; j < dab.size; ++j) {
        const int y = std::clamp(dab.box.y0 + j, 0, dib.height() - 1);
        for (int k = 0; k < dab.size; ++k) {
            const int x = std::clamp(dab.box.x0 + k, 0, dib.width() - 1);
            const Rgb c = dib.get_pixel(x, y);
            std::uint8_t* out = capture + 4 * (j * dab.size + k);
            out[0] = static_cast<std::uint8_t>(c.red);
            out[1] = static_cast<std::uint8_t>(c.green);
            out[2] = static_cast<std::uint8_t>(c.blue);
        }
    }
    dab.capture = capture;
}

// Which plane of the stamp a window without a layer shows: 1 colour, 2 alpha as grey, 0 none.
int shown_plane(const StrokeContext& ctx) {
    const LayerTable& table = ctx.app.layer_table;
    const MaskSwitches& m = ctx.app.masks;
    const bool shows_alpha = ctx.view.display_channel == 2;
    if (!table.composite_on) return shows_alpha ? 2 : 1;
    if (!shows_alpha) return table.rgb_paint || m.mask_on ? 1 : 0;
    return table.alpha_paint || (m.mask_on && m.mask_draw) ? 2 : 0;
}

void put_dab_on_picture(const StrokeContext& ctx, const Dab& dab) {
    const int plane = shown_plane(ctx);
    if (plane == 0) return;
    CDIB& dib = ctx.view.picture();
    for (int y = dab.clip.y0; y < dab.clip.y1; ++y)
        for (int x = dab.clip.x0; x < dab.clip.x1; ++x) {
            const int i = (y - dab.box.y0) * dab.size + (x - dab.box.x0);
            if (dab.mask[i] == 0) continue;
            const std::uint8_t* p = dab.stamp + 4 * i;
            if (plane == 1)
                dib.set_pixel(x, y, p[0], p[1], p[2]);
            else
                dib.set_pixel(x, y, p[3], p[3], p[3]);
        }
}

LayerTarget layer_target(const StrokeContext& ctx) {
    const int rgb_target = ctx.view.display_channel == 2 ? 0 : 1;
    const bool to_select = ctx.layer == ctx.app.layer_table.layer_at(1);
    return resolve_write_target(ctx.app.layer_table, ctx.app.masks, ctx.layer, to_select, rgb_target);
}

}  // namespace

void stamp_at(StrokeContext& ctx, int x, int y, int density) {
    StrokeSwitches& sw = ctx.switches;
    StrokeState& st = ctx.stroke;
    const BrushSettings& brush = ctx.app.brush;
    if (sw.simple_line_mode == LINE_COLLECTING && !sw.line_executing) return;
    if (sw.line_executing && brush.stroke_mode != STROKE_CURVE) density = line_dab_density(ctx, density);

    const KindRoutine routine = kind_routine(brush.kind);
    const int size = std::clamp(brush.size, 1, BrushScratch::max_size);
    const Rect picture{0, 0, ctx.picture_width(), ctx.picture_height()};
    Dab dab;
    dab.x = x;
    dab.y = y;
    dab.size = size;
    dab.density = density;
    dab.box = dab_box(x, y, size);
    dab.clip = rect_intersection(dab.box, picture);
    if (!routine || rect_empty(dab.clip)) return;

    TipInputs tip = tip_inputs(ctx, size);
    const bool any_tip = build_stamp_mask(ctx.scratch.tip_table, tip, ctx.scratch.stamp_mask.data());
    st.stamp_density = tip.stamp_density;
    if (!any_tip) return;
    dab.mask = ctx.scratch.stamp_mask.data();
    dab.stamp = ctx.scratch.stamp_buffer.data();

    if (ctx.layer) {
        dab.target = layer_target(ctx);
        if (!dab.target.valid()) return;
        dab.ox = ctx.layer->origin_x;
        dab.oy = ctx.layer->origin_y;
    } else {
        capture_picture(ctx, dab, ctx.scratch.capture_buffer.data());
    }
    routine(ctx, dab);
    if (!ctx.layer) put_dab_on_picture(ctx, dab);

    const Rect changed = rect_intersection(changed_rect(x, y, size), picture);
    st.stroke_rect = rect_union(st.stroke_rect, changed);
    if (!st.in_segment && !sw.line_executing) st.output.add_refresh(changed);
}

}  // namespace tav
