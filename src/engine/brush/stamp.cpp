#include "brush/stamp.hpp"

#include <algorithm>

#include "brush/kind_routines.hpp"
#include "brush/panel_tips.hpp"
#include "brush/random_modes.hpp"
#include "brush/simple_line.hpp"
#include "brush/smudge_brush.hpp"
#include "brush/stroke_context.hpp"
#include "brush/tip_value.hpp"
#include "common/brush_kinds.hpp"

namespace tav {

namespace {

// A pattern dab's pending rectangle is refreshed once it grows past this many pixels.
constexpr int widest_pattern_span = 30;

Rect dab_box(int x, int y, int size) {
    const int x0 = x - size / 2, y0 = y - size / 2;
    return {x0, y0, x + size - size / 2, y0 + size};
}

// The rectangle a dab may have changed, with a margin of two pixels.
Rect changed_rect(int x, int y, int size) {
    return {x - size / 2 - 2, y - size / 2 - 2, x + size / 2 + 3, y + size / 2 + 3};
}

int dab_size(const StrokeContext& ctx) {
    return std::clamp(ctx.state.brush.size, 1, BrushScratch::max_size);
}

Rect picture_rect(const StrokeContext& ctx) {
    return {0, 0, ctx.picture_width(), ctx.picture_height()};
}

TipInputs tip_inputs(const StrokeContext& ctx, int size) {
    const StrokeState& st = ctx.stroke;
    TipInputs in;
    in.size = size;
    in.stamp_density = st.stamp_density;
    in.density = ctx.state.brush.density;
    in.frac_x = st.frac_x;
    in.frac_y = st.frac_y;
    in.line_mode = ctx.switches().line_mode_on();
    in.drafter_curve3 = ctx.tools.drafter_curve_kind == 3;
    in.axis_aligned = st.axis_aligned;
    return in;
}

}  // namespace

// The preview tip (smudge weights) and the scaled tip picture follow the size and the shape.
// The panels rebuild them on every change; a dab catches up with any change they missed.
void keep_tips_current(StrokeContext& ctx, int size) {
    BrushScratch& scratch = ctx.scratch();
    const BrushSettings& b = ctx.state.brush;
    const bool needed = is_smudge_kind(b.kind) || b.tip_shape == 4 || b.tip_shape == 5;
    if (!needed || (scratch.tips_size == size && scratch.tips_shape == b.tip_shape)) return;
    rebuild_brush_tips(scratch, b, ctx.state.data);
    scratch.tips_size = size;
    scratch.tips_shape = b.tip_shape;
}

namespace {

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
    const LayerTable& table = ctx.state.layer_table;
    const MaskSwitches& m = ctx.state.masks;
    const bool shows_alpha = ctx.view.display_channel == 2;
    if (!table.composite_on) return shows_alpha ? 2 : 1;
    if (!shows_alpha) return table.rgb_paint || m.mask_on ? 1 : 0;
    return table.alpha_paint || (m.mask_on && m.mask_draw) ? 2 : 0;
}

}  // namespace

void put_dab_on_picture(const StrokeContext& ctx, const Dab& dab) {
    const int plane = shown_plane(ctx);
    if (plane == 0) return;
    CDIB& dib = ctx.view.picture();
    for (int y = dab.clip.y0; y < dab.clip.y1; ++y)
        for (int x = dab.clip.x0; x < dab.clip.x1; ++x) {
            const int i = (y - dab.box.y0) * dab.size + (x - dab.box.x0);
            if (dab.mask && dab.mask[i] == 0) continue;
            const std::uint8_t* p = dab.stamp + 4 * i;
            if (plane == 1)
                dib.set_pixel(x, y, p[0], p[1], p[2]);
            else
                dib.set_pixel(x, y, p[3], p[3], p[3]);
        }
}

namespace {

LayerTarget layer_target(const StrokeContext& ctx) {
    const int rgb_target = ctx.view.display_channel == 2 ? 0 : 1;
    const bool to_select = ctx.layer == ctx.state.layer_table.layer_at(1);
    return resolve_write_target(ctx.state.layer_table, ctx.state.masks, ctx.layer, to_select, rgb_target);
}

}  // namespace

bool find_dab_target(const StrokeContext& ctx, Dab& dab) {
    if (!ctx.layer) {
        capture_picture(ctx, dab, ctx.scratch().capture_buffer.data());
        return true;
    }
    dab.target = layer_target(ctx);
    dab.ox = ctx.layer->origin_x;
    dab.oy = ctx.layer->origin_y;
    return dab.target.valid();
}

bool place_dab(const StrokeContext& ctx, Dab& dab, int x, int y, int size) {
    dab.x = x;
    dab.y = y;
    dab.size = size;
    dab.box = dab_box(x, y, size);
    dab.clip = rect_intersection(dab.box, picture_rect(ctx));
    if (rect_empty(dab.clip)) return false;
    dab.stamp = ctx.scratch().stamp_buffer.data();
    return find_dab_target(ctx, dab);
}

namespace {

// Places a dab of the brush size at (x, y) and finds what it paints: the layer, or a capture of
// the picture. False when it has nothing to paint into.
bool aim_dab(const StrokeContext& ctx, Dab& dab, int x, int y) {
    dab.mask = ctx.scratch().stamp_mask.data();
    return place_dab(ctx, dab, x, y, dab_size(ctx));
}

// One dab with the mask already built. Returns the changed rectangle, empty when nothing changed.
Rect paint_dab(StrokeContext& ctx, KindRoutine routine, int x, int y, int density) {
    Dab dab;
    dab.density = density;
    if (!aim_dab(ctx, dab, x, y)) return {};
    routine(ctx, dab);
    // The smudge kinds show nothing on a window without a layer until the stroke's first segment.
    const bool shown = !is_smudge_kind(ctx.state.brush.kind) || ctx.stroke.segment_count > 1;
    if (!ctx.layer && shown) put_dab_on_picture(ctx, dab);
    return rect_intersection(changed_rect(x, y, dab.size), picture_rect(ctx));
}

// Toward the inside of the picture by half its side.
int pattern_shift(int at, int half) {
    return at >= half ? -half : half;
}

// The three pattern copies of the dab at (x, y). A copy kind copies the same source pixels into
// each quarter, so its copy offset moves against the dab for the copies.
void pattern_dabs(StrokeContext& ctx, KindRoutine routine, int x, int y, int density) {
    StrokeState& st = ctx.stroke;
    const int sx = pattern_shift(x, ctx.picture_width() / 2), sy = pattern_shift(y, ctx.picture_height() / 2);
    const Point shifts[3] = {{sx, 0}, {0, sy}, {sx, sy}};
    CopySource& copy = ctx.state.copy_source;
    const Point move = copy.move_value;
    for (int n = 0; n < 3; ++n) {
        copy.move_value = {move.x - shifts[n].x, move.y - shifts[n].y};
        const Rect changed = paint_dab(ctx, routine, x + shifts[n].x, y + shifts[n].y, density);
        copy.move_value = move;
        st.stroke_rect = rect_union(st.stroke_rect, changed);
        Rect& pending = st.pattern_pending[n];
        pending = rect_union(pending, changed);
        const bool wide =
            pending.x1 - pending.x0 > widest_pattern_span || pending.y1 - pending.y0 > widest_pattern_span;
        if (wide || (!st.in_segment && !ctx.switches().line_executing)) {
            st.output.add_refresh(pending);
            pending = {};
        }
    }
}

// Whether a dab at (x, y), or in pattern mode one of its copies, reaches into the picture.
bool reaches_picture(const StrokeContext& ctx, int x, int y, int size) {
    const Rect picture = picture_rect(ctx);
    if (!rect_empty(rect_intersection(dab_box(x, y, size), picture))) return true;
    if (!ctx.switches().pattern_mode) return false;
    const int sx = pattern_shift(x, picture.x1 / 2), sy = pattern_shift(y, picture.y1 / 2);
    return !rect_empty(rect_intersection(dab_box(x + sx, y, size), picture)) ||
           !rect_empty(rect_intersection(dab_box(x, y + sy, size), picture)) ||
           !rect_empty(rect_intersection(dab_box(x + sx, y + sy, size), picture));
}

}  // namespace

Rect plain_dab(StrokeContext& ctx, KindRoutine routine, int x, int y, int density, bool gathered) {
    StrokeSwitches& sw = ctx.switches();
    StrokeState& st = ctx.stroke;
    const int size = dab_size(ctx);
    if (!reaches_picture(ctx, x, y, size)) return {};

    TipInputs tip = tip_inputs(ctx, size);
    const bool any_tip = build_stamp_mask(ctx.scratch().tip_table, tip, ctx.scratch().stamp_mask.data());
    st.stamp_density = tip.stamp_density;
    if (!any_tip) return {};
    keep_tips_current(ctx, size);

    const Rect changed = paint_dab(ctx, routine, x, y, density);
    st.stroke_rect = rect_union(st.stroke_rect, changed);
    if (!gathered && !st.in_segment && !sw.line_executing) st.output.add_refresh(changed);
    if (sw.pattern_mode) pattern_dabs(ctx, routine, x, y, density);
    return changed;
}

void stamp_at(StrokeContext& ctx, int x, int y, int density) {
    StrokeSwitches& sw = ctx.switches();
    const BrushSettings& brush = ctx.state.brush;
    if (sw.simple_line_mode == LINE_COLLECTING && !sw.line_executing) return;
    if (sw.line_executing && brush.stroke_mode != STROKE_CURVE) density = line_dab_density(ctx, density);

    const KindRoutine routine = kind_routine(brush.kind);
    if (!routine) return;
    const ModeJitter jitter(ctx);
    if (!jitter.scatters()) {
        plain_dab(ctx, routine, x, y, density, false);
        return;
    }
    // The scattered dabs may land anywhere around the point, far outside the span the walk
    // refreshes, so they are refreshed here together, inside a segment too.
    Rect changed;
    if (sw.rough_mode && !sw.random_mode)
        rough_dab(ctx, routine, {x, y}, density, changed);
    else
        random_dab(ctx, routine, {x, y}, density, changed);
    ctx.stroke.output.add_refresh(changed);
    ctx.state.random.wrap_after_dab();
}

void pick_up_dab(StrokeContext& ctx, Point p) {
    const StrokeSwitches& sw = ctx.switches();
    if (sw.simple_line_mode == LINE_COLLECTING && !sw.line_executing) return;
    // The pick-up draws its random bytes like any dab of these modes, though it neither scatters
    // nor colours anything.
    const ModeJitter jitter(ctx);
    if (jitter.scatters()) ctx.state.random.wrap_after_dab();
    Dab dab;
    dab.size = dab_size(ctx);
    dab.box = dab_box(p.x, p.y, dab.size);
    if (rect_empty(picture_rect(ctx)) || !find_dab_target(ctx, dab)) return;
    pick_up_smudge(ctx, dab);
}

void flush_pattern_refresh(StrokeState& st) {
    for (Rect& pending : st.pattern_pending) {
        st.output.add_refresh(pending);
        pending = {};
    }
}

}  // namespace tav
