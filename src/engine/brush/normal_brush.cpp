#include "brush/normal_brush.hpp"

#include <algorithm>
#include <cstring>
#include <span>
#include <type_traits>

#include "brush/brush_colours.hpp"
#include "brush/dab_access.hpp"
#include "brush/eraser_fill.hpp"
#include "brush/kind_row_painter.hpp"
#include "brush/normal_pixel.hpp"
#include "brush/plain_dab_rows.hpp"
#include "brush/stroke_context.hpp"
#include "brush/tip_shape.hpp"
#include "common/brush_kinds.hpp"

namespace tav {

namespace {

bool is_white_colour(const BrushSettings& b) {
    return b.red > 250 && b.green > 250 && b.blue > 250;
}

KindBlend kind_blend(const StrokeContext& ctx) {
    const BrushSettings& b = ctx.state.brush;
    const int operation = ctx.tools.drafter_box_operation;
    const bool fog = operation == ToolActivity::fog_operation;
    switch (b.kind) {
        case BrushKind::lighten:
        case BrushKind::copy_lighten:
        case BrushKind::copy_alpha_lighten:
            return fog ? KindBlend::maximum : KindBlend::lighten;
        case BrushKind::darken:
            // A white colour would multiply to nothing; the darken kind then paints white instead.
            if (is_white_colour(b) && !ctx.switches().stamp_mode &&
                operation == ToolActivity::no_box_operation)
                return KindBlend::normal;
            [[fallthrough]];
        case BrushKind::copy_darken:
        case BrushKind::copy_alpha_darken:
            return fog ? KindBlend::minimum : KindBlend::darken;
        case BrushKind::copy_white_out:
        case BrushKind::copy_alpha_white_out:
            return KindBlend::white_out;
        case BrushKind::copy_black_out:
        case BrushKind::copy_alpha_black_out:
            return KindBlend::black_out;
        default:
            return KindBlend::normal;
    }
}

BrushColourSource colour_source(BrushKind kind, const Dab& dab) {
    if (kind == BrushKind::eraser) return BrushColourSource::fix_picture;
    if (kind == BrushKind::relief) return BrushColourSource::relief;
    if (kind == BrushKind::filter_test) return BrushColourSource::filter_test;
    // The lens blurs layer data only; elsewhere it paints the current colour.
    if (kind == BrushKind::lens && dab.target.valid()) return BrushColourSource::lens;
    if (is_copy_kind(kind)) return BrushColourSource::copy;
    return BrushColourSource::current;
}

}  // namespace

NormalPlan plan_normal(const StrokeContext& ctx, const Dab& dab) {
    const BrushSettings& b = ctx.state.brush;
    const MaskSwitches& m = ctx.state.masks;
    const LayerTable& table = ctx.state.layer_table;
    NormalPlan p;
    p.colour = {std::clamp(b.red, 0, 255), std::clamp(b.green, 0, 255), std::clamp(b.blue, 0, 255),
                std::clamp(b.alpha_density, 0, 255)};
    p.source = colour_source(b.kind, dab);
    // Stamp mode colours the dab of every kind that comes here (the smudge kinds have their own
    // routine) with the stamp picture in place of the kind's own colour, but not while a drafter
    // box operation paints through the brush.
    if (ctx.switches().stamp_mode && ctx.tools.drafter_box_operation == ToolActivity::no_box_operation) {
        p.source = BrushColourSource::stamp;
        p.stamp_weighted = true;
    }
    p.blend = kind_blend(ctx);
    p.gate_by_source_alpha = p.source == BrushColourSource::copy && is_copy_alpha_kind(b.kind);
    p.tip_shape = b.tip_shape;
    p.scale_by_tip = b.tip_shape != 2 || ctx.switches().stamp_mode;
    p.shape_picture = b.tip_shape < 0 || b.tip_shape > 3;
    p.mask_on = m.mask_on != 0;
    p.mask_invert = m.mask_invert != 0;
    p.alpha_only =
        p.mask_on && (m.mask_draw || (table.composite_on && !table.rgb_paint && table.alpha_paint));
    p.extended_tone = ctx.tools.extended_tone;
    p.tone_channel = ctx.tools.tone_channel;
    p.paper = plan_paper(ctx.state, ctx.tools.tone_paint);
    return p;
}

namespace {

// The strength of every possible table value for dab strength s when the paper plays no part,
// rebuilt only when s or the tip treatment changes. Indexed by the mask value, or by the tip
// picture's value for shapes 4 and 5.
const std::uint8_t* strength_table(BrushScratch& scratch, const NormalPlan& p, int s) {
    const int key = s | (p.tip_shape & 0xff) << 8 | (p.scale_by_tip ? 1 : 0) << 16;
    if (scratch.strength_key != key) {
        for (int v = 0; v < 256; ++v) {
            const int shaped = p.shape_picture ? v : shape_mask_value(v, p.tip_shape);
            scratch.strength_table[v] = static_cast<std::uint8_t>(tip_strength(p.scale_by_tip, shaped, s));
        }
        scratch.strength_key = key;
    }
    return scratch.strength_table.data();
}

struct PaintInputs {
    const NormalPlan& plan;
    int strength;                // the dab's strength before tip and paper
    const std::uint8_t* by_tip;  // strength by table value when the paper plays no part
    std::span<const std::uint8_t> scaled_tip;
    bool show_new_alpha;
};

// The table value of a mask value: the tip picture's value for shapes 4 and 5.
struct TableValue {
    std::span<const std::uint8_t> scaled_tip;
    int tip_shape;
    bool shape_picture;
    int operator()(int v, int i) const {
        return shape_picture ? shape_mask_value(v, tip_shape, scaled_tip, i) : v;
    }
};

// The normal brush's own case, the most common one: the current colour moves straight in and
// the strength comes from the table alone. The kernels hold copies of what they read, so that
// the compiler can keep them in registers across the layer writes.
struct PlainKernel {
    TableValue table_value;
    const std::uint8_t* by_tip;
    PlainDabConstants constants;

    PlainKernel(const PaintInputs& in, const PlainDabConstants& k)
        : table_value{in.scaled_tip, in.plan.tip_shape, in.plan.shape_picture},
          by_tip(in.by_tip),
          constants(k) {}
    int strength(int, int, int v, int i) const { return by_tip[table_value(v, i)]; }
    Rgba paint(const Rgba& t, const Rgba& c, int s2) const { return plain_dab_pixel(constants, t, c, s2); }
};

// Every other kind: paper per pixel, the kind's blend, copy-alpha gating and extended tone.
struct KindKernel {
    NormalPlan plan;
    TableValue table_value;
    const std::uint8_t* by_tip;
    int dab_strength;

    explicit KindKernel(const PaintInputs& in)
        : plan(in.plan),
          table_value{in.scaled_tip, in.plan.tip_shape, in.plan.shape_picture},
          by_tip(in.by_tip),
          dab_strength(in.strength) {}
    [[gnu::always_inline]] int strength(int x, int y, int v, int i) const {
        if (!plan.paper.any()) return by_tip[table_value(v, i)];
        const int shaped = shape_mask_value(v, plan.tip_shape, table_value.scaled_tip, i);
        return tip_strength(plan.scale_by_tip, shaped, paper_strength(plan.paper, x, y, dab_strength));
    }
    [[gnu::always_inline]] Rgba paint(const Rgba& t, const Rgba& c, int s2) const {
        return paint_pixel(plan, t, c, s2);
    }
};

template <class Kernel, class Colour, class Access>
void paint_clip_row(const Kernel& kernel, const Colour& colour, Dab& dab, const Access& access,
                    bool show_new_alpha, int y) {
    const int row = (y - dab.box.y0) * dab.size - dab.box.x0;
    for (int x = dab.clip.x0; x < dab.clip.x1; ++x) {
        const int i = row + x;
        const int v = dab.mask[i];
        if (v == 0) continue;
        const Rgba t = access.read(x, y, i);
        Rgba c;
        if (!colour.at(access, x, y, i, c)) {
            put_stamp(dab.stamp + 4 * i, t, t.a);
            continue;
        }
        const Rgba n = kernel.paint(t, c, kernel.strength(x, y, v, i));
        access.write(x, y, n);
        put_stamp(dab.stamp + 4 * i, n, show_new_alpha ? n.a : t.a);
    }
}

template <class Kernel, class Colour, class Access>
void paint_clip(const Kernel kernel, const Colour colour, Dab& dab, const Access& access,
                bool show_new_alpha) {
    for (int y = dab.clip.y0; y < dab.clip.y1; ++y)
        paint_clip_row(kernel, colour, dab, access, show_new_alpha, y);
}

bool plain_case(const NormalPlan& p) {
    return p.source == BrushColourSource::current && p.blend == KindBlend::normal && !p.extended_tone &&
           !p.paper.any();
}

PlainDabConstants plain_constants(const PaintInputs& in, bool write_rgb, bool write_alpha) {
    const NormalPlan& p = in.plan;
    PlainDabConstants k;
    k.colour = p.colour;
    k.strength = in.strength;
    k.tip_shape = p.tip_shape;
    k.scale_by_tip = p.scale_by_tip;
    k.mask_on = p.mask_on;
    k.mask_invert = p.mask_invert;
    k.alpha_only = p.alpha_only;
    k.write_rgb = write_rgb;
    k.write_alpha = write_alpha;
    k.show_new_alpha = in.show_new_alpha;
    return k;
}

// The plain case on a layer that holds the whole clip box, in one call for the whole box.
void paint_plain_rows(const PaintInputs& in, Dab& dab, const DirectLayerAccess& access) {
    const PlainDabConstants k = plain_constants(in, access.write_rgb, access.write_alpha);
    const int i = (dab.clip.y0 - dab.box.y0) * dab.size + dab.clip.x0 - dab.box.x0;
    PlainDabRows rows{dab.mask + i, access.at(dab.clip.x0, dab.clip.y0), dab.stamp + 4 * i,
                      dab.clip.x1 - dab.clip.x0, dab.clip.y1 - dab.clip.y0};
    rows.mask_step = dab.size;
    rows.stamp_step = 4 * static_cast<std::ptrdiff_t>(dab.size);
    rows.pixel_step = 4 * static_cast<std::ptrdiff_t>(dab.target.layer->pixels.width);
    plain_dab_loop(k)(k, rows);
}

// The selected stamp stretched over this dab's box: stamp column trunc(100 / size * k) for dab
// column k, in single precision as the stamp scaling has always been done.
StampColour stamp_colour(const StrokeContext& ctx, const Dab& dab) {
    const RandomParams& params = ctx.state.random_params;
    StampColour c{};
    c.stamps = ctx.state.data.stamps.data();
    c.stamp = std::clamp(params.selected_stamp, 0, DataTables::stamp_count - 1);
    c.x0 = dab.box.x0;
    c.y0 = dab.box.y0;
    const float step = static_cast<float>(StampColour::side) / static_cast<float>(dab.size);
    for (int k = 0; k < dab.size; ++k) {
        const int at = std::min(StampColour::side - 1, static_cast<int>(step * static_cast<float>(k)));
        c.columns[k] = c.rows[k] = static_cast<std::uint8_t>(at);
    }
    c.curves = &params.stamp_curves;
    for (int n = 0; n < 4; ++n) c.spreads[n] = std::clamp(params.p[n], 0, 255);
    return c;
}

// The filter panel's settings as the two filter brushes use them. "Grey" greys the panel's base
// as a run of the panel does, even for the relief brush, which blends toward the colour instead.
FilterPixelRule filter_brush_rule(const StrokeContext& ctx, bool paper) {
    FilterSettings& f = ctx.state.filter;
    if (f.grey) f.base = grey_base(f.base);
    return filter_pixel_rule(f, filter_colours(ctx.state.brush), paper);
}

// The picture entry of the neighbourhood at column i of its row j, clamped into the picture and,
// for a layer, into the layer as well, as every layer read is.
struct NeighbourhoodSource {
    const StrokeContext& ctx;
    const Dab& dab;
    const RgbaBuffer* layer;  // null: the window picture, alpha 0
    int x0, y0, w, h;

    const std::uint8_t* layer_row(int j) const {
        const int y = std::clamp(y0 + j, 0, h - 1);
        return layer->at(0, std::clamp(y + dab.oy + dab.target.offset_y, 0, layer->height - 1));
    }
    void put(std::uint8_t* p, const std::uint8_t* row, int i, int j) const {
        const int x = std::clamp(x0 + i, 0, w - 1);
        if (layer) {
            std::memcpy(p, row + 4 * std::clamp(x + dab.ox + dab.target.offset_x, 0, layer->width - 1), 4);
            return;
        }
        const Rgb c = ctx.view.picture().get_pixel(x, std::clamp(y0 + j, 0, h - 1));
        p[0] = static_cast<std::uint8_t>(c.red), p[1] = static_cast<std::uint8_t>(c.green);
        p[2] = static_cast<std::uint8_t>(c.blue), p[3] = 0;
    }
};

// Fills the scratch copy of the picture around the dab: from the layer when the window has one,
// else from the window picture (alpha 0), which the dab only changes after it is done. For the
// row passes the entries of a layer row that no clamp moves are copied as one run.
DabNeighbourhood snapshot_around(const StrokeContext& ctx, const Dab& dab, DabLoops loops) {
    const int stride = dab.size + 2;
    std::vector<std::uint8_t>& buffer = ctx.scratch().filter_neighbourhood;
    const std::size_t entries = 4 * static_cast<std::size_t>(stride) * stride;
    if (buffer.size() < entries) buffer.resize(entries);
    const DabNeighbourhood around{buffer.data(), dab.box.x0 - 1, dab.box.y0 - 1, stride};
    const RgbaBuffer* layer = dab.target.valid() ? &dab.target.layer->pixels : nullptr;
    if (layer && layer->empty()) {
        std::fill_n(buffer.begin(), entries, 0);
        return around;
    }
    const NeighbourhoodSource source{
        ctx, dab, layer, around.x0, around.y0, ctx.picture_width(), ctx.picture_height()};
    int first = 0, end = 0;  // the run of each layer row
    if (layer && loops == DabLoops::rows) {
        const int dx = dab.ox + dab.target.offset_x;
        first = std::clamp(std::max(-around.x0, -dx - around.x0), 0, stride);
        end = std::clamp(std::min(source.w, layer->width - dx) - around.x0, first, stride);
    }
    for (int j = 0; j < stride; ++j) {
        std::uint8_t* p = buffer.data() + 4 * static_cast<std::size_t>(j) * stride;
        const std::uint8_t* row = layer ? source.layer_row(j) : nullptr;
        for (int i = 0; i < first; ++i) source.put(p + 4 * i, row, i, j);
        if (end > first)
            std::memcpy(p + 4 * first, row + 4 * (around.x0 + first + dab.ox + dab.target.offset_x),
                        4 * static_cast<std::size_t>(end - first));
        for (int i = end; i < stride; ++i) source.put(p + 4 * i, row, i, j);
    }
    return around;
}

ReliefColour relief_colour(const StrokeContext& ctx, const Dab& dab, DabLoops loops) {
    const FilterSettings& f = ctx.state.filter;
    return {make_filter_kernel(f, ctx.state.brush.texture_strength, true), filter_brush_rule(ctx, true),
            ctx.state.paper.current.data(), f.alpha_ref,
            f.alpha_ref ? snapshot_around(ctx, dab, loops) : DabNeighbourhood{}};
}

FilterTestColour filter_test_colour(const StrokeContext& ctx, const Dab& dab, DabLoops loops) {
    const FilterSettings& f = ctx.state.filter;
    return {make_filter_kernel(f, ctx.state.brush.texture_strength, false), filter_brush_rule(ctx, false),
            f.alpha_ref, snapshot_around(ctx, dab, loops)};
}

template <class Access>
void paint_plain(const PaintInputs& in, Dab& dab, const Access& access) {
    if constexpr (std::is_same_v<Access, DirectLayerAccess>) {
        if (!in.plan.shape_picture) {
            paint_plain_rows(in, dab, access);
            return;
        }
    }
    // Elsewhere the layer takes nothing, or its reads are clamped.
    const PlainDabConstants k = plain_constants(in, true, true);
    paint_clip(PlainKernel{in, k}, CurrentColour{in.plan.colour}, dab, access, in.show_new_alpha);
}

// The row passes for the kinds they take, on a layer that holds the whole clip box; false for
// the others.
bool paint_by_rows(const StrokeContext& ctx, const PaintInputs& in, Dab& dab,
                   const DirectLayerAccess& access) {
    if (!rows_fit(dab, BrushScratch::max_size)) return false;
    const NormalPlan& plan = in.plan;
    const KindDabInputs rows_in{plan, in.strength, in.scaled_tip, in.show_new_alpha};
    const auto each_row = [&](KindRowPainter& painter, const auto& fill) {
        for (int y = dab.clip.y0; y < dab.clip.y1; ++y) {
            painter.start_row(y);
            if (fill(y)) painter.paint_row();
        }
    };
    switch (plan.source) {
        case BrushColourSource::current: {
            KindRowPainter painter(rows_in, dab, access, ctx.scratch());
            each_row(painter, [&](int) {
                painter.fill_current();
                return true;
            });
            return true;
        }
        case BrushColourSource::copy: {
            const CopyReader reader = copy_reader(ctx);
            if (ctx.tools.copy_mapping || !reader.valid()) return false;
            KindRowPainter painter(rows_in, dab, access, ctx.scratch());
            const CopyColour colour{reader, nullptr};
            each_row(painter, [&](int y) {
                if (painter.fill_copy(reader)) return true;
                paint_clip_row(KindKernel{in}, colour, dab, access, in.show_new_alpha, y);
                return false;
            });
            return true;
        }
        case BrushColourSource::lens: {
            KindRowPainter(rows_in, dab, access, ctx.scratch()).paint_lens();
            return true;
        }
        case BrushColourSource::relief: {
            const ReliefColour relief = relief_colour(ctx, dab, DabLoops::rows);
            if (!KindRowPainter::filter_fits(relief.kernel)) return false;
            KindRowPainter painter(rows_in, dab, access, ctx.scratch());
            painter.prepare_relief(relief);
            each_row(painter, [&](int) {
                painter.fill_relief(relief);
                return true;
            });
            return true;
        }
        case BrushColourSource::filter_test: {
            const FilterTestColour filter = filter_test_colour(ctx, dab, DabLoops::rows);
            if (!KindRowPainter::filter_fits(filter.kernel)) return false;
            KindRowPainter painter(rows_in, dab, access, ctx.scratch());
            painter.prepare_filter_test(filter);
            each_row(painter, [&](int) {
                painter.fill_filter_test(filter);
                return true;
            });
            return true;
        }
        default:
            return false;
    }
}

template <class Access>
void paint_by_source(const StrokeContext& ctx, const PaintInputs& in, Dab& dab, const Access& access,
                     DabLoops loops) {
    if constexpr (std::is_same_v<Access, DirectLayerAccess>) {
        if (loops == DabLoops::rows && !plain_case(in.plan) && paint_by_rows(ctx, in, dab, access)) return;
    }
    const KindKernel kernel{in};
    const bool show = in.show_new_alpha;
    switch (in.plan.source) {
        case BrushColourSource::current:
            if (plain_case(in.plan))
                paint_plain(in, dab, access);
            else
                paint_clip(kernel, CurrentColour{in.plan.colour}, dab, access, show);
            break;
        case BrushColourSource::fix_picture:
            eraser_fill(ctx, dab, ctx.scratch().fix_copy.data());
            paint_clip(kernel, FixColour{ctx.scratch().fix_copy.data()}, dab, access, show);
            break;
        case BrushColourSource::lens:
            paint_clip(kernel, LensColour{dab.clip, dab.box, dab.size}, dab, access, show);
            break;
        case BrushColourSource::copy:
            paint_clip(kernel, CopyColour{copy_reader(ctx), ctx.tools.copy_mapping}, dab, access, show);
            break;
        case BrushColourSource::stamp:
            paint_clip(kernel, stamp_colour(ctx, dab), dab, access, show);
            break;
        case BrushColourSource::relief:
            paint_clip(kernel, relief_colour(ctx, dab, loops), dab, access, show);
            break;
        case BrushColourSource::filter_test:
            paint_clip(kernel, filter_test_colour(ctx, dab, loops), dab, access, show);
            break;
    }
}

}  // namespace

void paint_normal_dab_using(const StrokeContext& ctx, Dab& dab, DabLoops loops) {
    const NormalPlan plan = plan_normal(ctx, dab);
    const MaskSwitches& m = ctx.state.masks;
    const int s = std::clamp(dab.density, 0, 255);
    const PaintInputs in{plan, s, strength_table(ctx.scratch(), plan, s), ctx.scratch().scaled_tip,
                         ctx.view.display_channel == 2 || (m.mask_on && m.mask_draw)};
    clear_outside_clip(dab);
    with_dab_access(dab, !ctx.tools.drafter_preview_only,
                    [&](const auto& access) { paint_by_source(ctx, in, dab, access, loops); });
}

void paint_normal_dab(const StrokeContext& ctx, Dab& dab) {
    paint_normal_dab_using(ctx, dab, DabLoops::rows);
}

}  // namespace tav
