#include "brush/box_pixels.hpp"

#include "brush/copy_source_read.hpp"
#include "brush/kind_routines.hpp"
#include "brush/normal_brush.hpp"
#include "brush/stroke_context.hpp"
#include "common/vector_clones.hpp"
#include "image/render_layer.hpp"
#include "image/window_render.hpp"

namespace tav {

namespace {

// The kinds whose colour the box operations can take pixel by pixel: the normal routine's,
// less the two filter kinds, whose colour needs the picture around a whole dab.
bool has_pixel_rule(BrushKind kind) {
    return kind_routine(kind) == paint_normal_dab && kind != BrushKind::relief &&
           kind != BrushKind::filter_test;
}

}  // namespace

BoxPixels::BoxPixels(const StrokeContext& ctx) : ctx_(ctx) {
    if (!ctx.layer || !has_pixel_rule(ctx.state.brush.kind)) return;
    LayerTable& table = ctx.state.layer_table;
    const int rgb_target = ctx.view.display_channel == 2 ? 0 : 1;
    const bool to_select = ctx.layer == table.layer_at(1);
    target_ = resolve_write_target(table, ctx.state.masks, ctx.layer, to_select, rgb_target);
    if (!target_.valid() || target_.layer->pixels.empty()) return;
    ox_ = ctx.layer->origin_x;
    oy_ = ctx.layer->origin_y;

    Dab dab;
    dab.target = target_;
    plan_ = plan_normal(ctx, dab);
    RgbaBuffer& pixels = target_.layer->pixels;
    pixels_ = pixels.bytes.data();
    width_ = pixels.width;
    height_ = pixels.height;
    dx_ = ox_ + target_.offset_x;
    dy_ = oy_ + target_.offset_y;
    write_rgb_ = target_.write_rgb;
    write_alpha_ = target_.write_alpha;
    preview_ = ctx.tools.drafter_preview_only;
    picture_ = {0, 0, ctx.picture_width(), ctx.picture_height()};
    if (plan_.source == BrushColourSource::copy) copy_ = CopyColour{copy_reader(ctx), ctx.tools.copy_mapping};
    if (plan_.source == BrushColourSource::fix_picture) {
        // The FIX picture of the window that owns the written layer.
        const CBitmapView* window = target_.layer == ctx.layer ? &ctx.view : target_.layer->window;
        if (window && !window->undo_buffer.empty()) {
            fix_ = &window->undo_buffer;
            fix_dx_ = dx_;
            fix_dy_ = dy_;
        }
    }
    if (preview_ && ctx.view.document) display_ = render_options_for(ctx.state, ctx.view);
    usable_ = true;
    plain_rows_ = !preview_ && plan_.blend == KindBlend::normal && !plan_.mask_on && !plan_.alpha_only &&
                  !plan_.extended_tone && !plan_.gate_by_source_alpha && !plan_.stamp_weighted;
}

namespace {

// Every byte moves toward its colour byte by its own strength s / 255 of the way: blend_toward
// with the product by the exact division identity (which also gives the whole way at 255), so
// that the loop runs in vector registers. A channel that is not written has strength 0.
TAV_VECTOR_CLONES void blend_bytes_toward(std::uint8_t* p, const std::uint8_t* colours,
                                          const std::uint8_t* strengths, int n) {
    for (int i = 0; i < n; ++i) {
        const int a = p[i], b = colours[i], s = strengths[i];
        p[i] = static_cast<std::uint8_t>(b > a ? a + div255((b - a) * s) : a - div255((a - b) * s));
    }
}

}  // namespace

void BoxPixels::paint_row(int x0, int y, int count, const std::uint8_t* colours, int strength) {
    if (!plain_rows_) {
        for (int i = 0; i < count; ++i, colours += 4)
            paint(x0 + i, y, Rgba{colours[0], colours[1], colours[2], colours[3]}, strength);
        return;
    }
    const int ly = y + dy_;
    if (!pixels_ || ly < 0 || ly >= height_) return;
    // The part of the run that lies on the layer.
    const int first = std::max(0, -(x0 + dx_)), last = std::min(count, width_ - (x0 + dx_));
    if (first >= last) return;
    const int n = last - first, start = x0 + first;
    // The paper repeats every 128 columns: one period of strengths, repeated along the run, each
    // pixel's given to the channels written and 0 to the others.
    std::uint8_t period[4 * 128];
    for (int i = 0; i < 128; ++i) {
        const auto s = static_cast<std::uint8_t>(
            plan_.paper.any() ? paper_strength(plan_.paper, start + i, y, strength) : strength);
        std::uint8_t* q = period + 4 * ((start + i) & 127);
        q[0] = q[1] = q[2] = write_rgb_ ? s : 0;
        q[3] = write_alpha_ ? s : 0;
    }
    row_strengths_.resize(4 * static_cast<std::size_t>(n));
    for (int i = 0; i < n;) {
        const int from = (start + i) & 127, run = std::min(n - i, 128 - from);
        std::copy_n(period + 4 * from, 4 * run, row_strengths_.data() + 4 * i);
        i += run;
    }
    std::uint8_t* p = pixels_ + 4 * (static_cast<std::size_t>(ly) * width_ + start + dx_);
    blend_bytes_toward(p, colours + 4 * first, row_strengths_.data(), 4 * n);
}

bool BoxPixels::own_colour(int x, int y, Rgba& out) const {
    // Reads of the written layer, for the lens's neighbours.
    struct LayerRead {
        const BoxPixels& box;
        Rgba read(int px, int py, int) const { return box.read(px, py); }
    };
    switch (plan_.source) {
        case BrushColourSource::current:
            out = plan_.colour;
            return true;
        case BrushColourSource::copy:
            return copy_.at(LayerRead{*this}, x, y, 0, out);
        case BrushColourSource::fix_picture: {
            if (!fix_) return false;
            const int fx = x + fix_dx_, fy = y + fix_dy_;
            if (!fix_->contains(fx, fy)) return false;
            const std::uint8_t* p = fix_->at(fx, fy);
            out = {p[0], p[1], p[2], p[3]};
            return true;
        }
        case BrushColourSource::lens:
            if (picture_.empty()) return false;
            return LensColour{picture_, picture_, 0}.at(LayerRead{*this}, x, y, 0, out);
        default:
            return false;
    }
}

void BoxPixels::show(int x, int y, const Rgba& n) {
    CBitmapView& view = ctx_.view;
    if (!view.document || x < 0 || y < 0 || x >= picture_.x1 || y >= picture_.y1) return;
    const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(n.r), static_cast<std::uint8_t>(n.g),
                                  static_cast<std::uint8_t>(n.b), static_cast<std::uint8_t>(n.a)};
    show_pixel(view, x, y, rgba, display_);
}

}  // namespace tav
