#include "drafter/box_operations.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "brush/box_pixels.hpp"
#include "brush/draw_segment.hpp"
#include "brush/light_brushes.hpp"
#include "brush/stroke_context.hpp"
#include "drafter/box_sums.hpp"
#include "drafter/copy_mapping_drafter.hpp"
#include "drafter/flare.hpp"
#include "drafter/quad_inside.hpp"
#include "drafter/transform_corners.hpp"
#include "drafter/vanishing_box.hpp"
#include "filter/filter_rect.hpp"
#include "filter/filter_run_plan.hpp"
#include "image/view_geometry.hpp"
#include "image/window_render.hpp"

namespace tav {

namespace {

// Puts back what a run changes of the brush and the transform corners.
class BrushRestore {
public:
    explicit BrushRestore(DraftState& state)
        : state_(state), brush_(state.brush), corners_(state.drafter.transform_corners) {}
    ~BrushRestore() {
        BrushSettings& b = state_.brush;
        b.red = brush_.red;
        b.green = brush_.green;
        b.blue = brush_.blue;
        b.alpha_density = brush_.alpha_density;
        b.density = brush_.density;
        b.kind = brush_.kind;
        state_.drafter.transform_corners = corners_;
    }
    BrushRestore(const BrushRestore&) = delete;
    BrushRestore& operator=(const BrushRestore&) = delete;

private:
    DraftState& state_;
    const BrushSettings brush_;
    const std::array<Point, 4> corners_;
};

Rect committed_range(const DrafterState& d) {
    return {d.last_range_start.x, d.last_range_start.y, d.last_range_end.x, d.last_range_end.y};
}

Rect shifted(Rect r, int dx, int dy) {
    return {r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy};
}

Rect widened(Rect r, int m) {
    return {r.x0 - m, r.y0 - m, r.x1 + m, r.y1 + m};
}

// The range in image points of the window, cut to the picture (and, on the composite window, to
// the select layer the pixels go to; a test run also to what is in view).
Rect target_rect(const StrokeContext& ctx, const DrafterState& d) {
    const Point o = ctx.layer_offset();
    Rect r = rect_intersection(shifted(committed_range(d), -o.x, -o.y),
                               Rect{0, 0, ctx.picture_width(), ctx.picture_height()});
    LayerTable& table = ctx.state.layer_table;
    if (ctx.is_composite_window() && !is_copy_kind(ctx.state.brush.kind)) {
        const CLayer2* select = table.layer_at(table.find_layer(table.select_id));
        if (!select) return {};
        const Rect on_canvas{select->origin_x, select->origin_y, select->origin_x + select->pixels.width,
                             select->origin_y + select->pixels.height};
        r = rect_intersection(r, shifted(on_canvas, -o.x, -o.y));
    }
    if (d.test_run && ctx.view.document) r = rect_intersection(r, visible_picture_rect(ctx.view));
    return r;
}

int run_step(const StrokeContext& ctx, const DrafterState& d) {
    return d.test_run ? std::max(1, ctx.view.reduce_factor) : 1;
}

// Only the quadrilateral of the transform corners is worked on while "変形" is on, unless the
// rotation copy is, or the range starts left of the window.
bool quad_applies(const StrokeContext& ctx, const DraftState& s, bool pasting_faces) {
    const DrafterState& d = s.drafter;
    return d.transform && !d.rotate && !s.perspective.reverse_copy && !pasting_faces &&
           ctx.layer_offset().x < d.last_range_start.x;
}

// The window's picture as it was before the run, over the part of it a run reads: the data the
// picture is rendered from (the layer, or the composite on the composite window), with the alpha
// of the layer the brush reads. Reading the data rather than the shown picture keeps the display's
// checkerboard, tints and alpha view out of the colours.
BoxPicture take_picture(const StrokeContext& ctx, Rect need) {
    BoxPicture pic;
    pic.width = ctx.picture_width();
    pic.height = ctx.picture_height();
    need = rect_intersection(need, Rect{0, 0, pic.width, pic.height});
    if (need.empty()) return pic;
    pic.x0 = need.x0;
    pic.y0 = need.y0;
    pic.w = need.x1 - need.x0;
    pic.h = need.y1 - need.y0;
    pic.pixels.assign(4 * static_cast<std::size_t>(pic.w) * pic.h, 0);
    LayerTable& table = ctx.state.layer_table;
    const RgbaBuffer* source = render_source(table, ctx.view);
    if (!source || source->empty()) source = &ctx.layer->pixels;
    const bool composite = ctx.is_composite_window();
    const LayerTarget alpha = resolve_read_target(table, ctx.layer, composite);
    const Point o = ctx.layer_offset();
    for (int y = need.y0; y < need.y1; ++y) {
        std::uint8_t* out = pic.pixels.data() + 4 * static_cast<std::size_t>(y - need.y0) * pic.w;
        const int sy = std::clamp(y, 0, source->height - 1);
        if (need.x1 <= source->width) {
            std::memcpy(out, source->at(need.x0, sy), 4 * static_cast<std::size_t>(pic.w));
        } else {
            for (int x = need.x0; x < need.x1; ++x)
                std::memcpy(out + 4 * (x - need.x0), source->at(std::min(x, source->width - 1), sy), 4);
        }
        if (!composite) continue;
        for (int x = need.x0; x < need.x1; ++x)
            out[4 * (x - need.x0) + 3] =
                static_cast<std::uint8_t>(read_layer_pixel(alpha, x + o.x, y + o.y).a);
    }
    return pic;
}

struct FlarePlan {
    bool alpha = false, shaped = false, corrected = false;
    bool per_channel = false;  // GRABOX and FILTER correct their own colour channel by channel
    FlareShape shape;
    const FlareCorrection* table = nullptr;
    bool any() const { return alpha || shaped; }
};

FlarePlan plan_flare(const DraftState& state, Rect range) {
    const DrafterState& d = state.drafter;
    FlarePlan p;
    p.alpha = d.alpha_flare;
    p.shaped = d.circle_flare || d.square_flare;
    p.corrected = d.corrected_flare;
    p.per_channel = d.operation == DraftOperation::grabox || d.operation == DraftOperation::filter;
    p.shape = {d.circle_flare, d.square_flare, range.x1 - range.x0, range.y1 - range.y0};
    p.table = &state.flare_correction;
    return p;
}

// The flare density of one pixel, from density d, the mean alpha around it and its place (x, y)
// in the range; the colour is corrected when "補正ﾌﾚｱ" says so.
// `replaced` tells whether it was.
[[gnu::always_inline]] inline int flare_density(const FlarePlan& p, int d, int mean_alpha, int x, int y,
                                                Rgba& colour, bool& replaced) {
    const FlareCorrection& t = *p.table;
    int f = d;
    bool replace = false;
    int level = 0;
    if (p.alpha) {
        int a = mean_alpha;
        if (p.corrected && !p.shaped) a = t.strength[a];
        if (p.corrected) replace = true, level = a;
        f = d * a / 255;
    }
    if (p.shaped) {
        int e = flare_factor(p.shape, x, y);
        if (p.corrected) {
            e = t.strength[e];
            if (!p.alpha) replace = true, level = e;
        }
        f = f * e / 255;
    }
    replaced = replace;
    if (replace) {
        if (p.per_channel)
            colour = {t.colour[0][colour.r], t.colour[1][colour.g], t.colour[2][colour.b], colour.a};
        else
            colour = {t.colour[0][level], t.colour[1][level], t.colour[2][level], colour.a};
    }
    return f;
}

std::uint8_t to_byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(v / 255.0f), 0, 255));
}

// The GRABOX gradient: every edge and every row runs from its first colour toward its last in
// single precision, one step already taken at the first row and column.
class Gradient {
public:
    Gradient(const Palette& palette, Rect rect) : w_(rect.x1 - rect.x0), h_(rect.y1 - rect.y0) {
        left_.resize(3 * static_cast<std::size_t>(h_));
        right_.resize(3 * static_cast<std::size_t>(h_));
        row_.resize(3 * static_cast<std::size_t>(w_));
        ramp(palette.corner_colour[0], palette.corner_colour[2], h_, left_.data());
        ramp(palette.corner_colour[1], palette.corner_colour[3], h_, right_.data());
    }
    // Fills the row's colours for row i of the rectangle.
    void set_row(int i) {
        const std::uint8_t* l = &left_[3 * static_cast<std::size_t>(i)];
        const std::uint8_t* r = &right_[3 * static_cast<std::size_t>(i)];
        ramp(pack(l), pack(r), w_, row_.data());
    }
    Rgba at(int column) const {
        const std::uint8_t* c = &row_[3 * static_cast<std::size_t>(column)];
        return {c[0], c[1], c[2], (c[0] + c[1] + c[2]) / 3};
    }

private:
    static std::uint32_t pack(const std::uint8_t* c) {
        return c[0] | static_cast<std::uint32_t>(c[1]) << 8 | static_cast<std::uint32_t>(c[2]) << 16;
    }
    static void ramp(std::uint32_t from, std::uint32_t to, int n, std::uint8_t* out) {
        for (int c = 0; c < 3; ++c) {
            const int a = static_cast<int>(from >> (8 * c) & 0xff),
                      b = static_cast<int>(to >> (8 * c) & 0xff);
            float v = static_cast<float>(a * 255);
            const float s = static_cast<float>((a - b) * 255) / static_cast<float>(n);
            for (int i = 0; i < n; ++i) {
                v -= s;
                out[3 * i + c] = to_byte(v);
            }
        }
    }
    int w_, h_;
    std::vector<std::uint8_t> left_, right_, row_;
};

// BUMP: the picture shifted against the alpha gradient, scaled by the density and brush size.
struct Bump {
    const BoxPicture& pic;
    double scale;  // density and size together
    int alpha(int x, int y) const { return pic.clamped(x, y)[3]; }
    // The colour for (x, y), its alpha that of the pixel.
    Rgba at(int x, int y) const {
        const double gy = (alpha(x, y - 1) - alpha(x, y + 1)) * scale;
        const double gx = (alpha(x - 1, y) - alpha(x + 1, y)) * scale;
        const std::uint8_t* c = pic.clamped(x - static_cast<int>(gx), y - static_cast<int>(gy));
        return {c[0], c[1], c[2], alpha(x, y)};
    }
};

double bump_scale(int density, int size) {
    const double d = density > 127 ? density / 128.0 : 2.0 * density / 255.0;
    return d * size / 64.0;
}

void choose_kind(BrushSettings& b, DraftOperation op) {
    const bool light_or_dark = b.kind == BrushKind::lighten || b.kind == BrushKind::darken;
    if ((op == DraftOperation::grabox || op == DraftOperation::fog) && !light_or_dark)
        b.kind = BrushKind::crayon;
    if (op == DraftOperation::bump) b.kind = BrushKind::normal;
}

StrokeContext draft_context(DraftState& state, CBitmapView& view, CLayer2* layer, StrokeState& stroke,
                            PenTablet& tablet) {
    StrokeContext ctx{state, view, layer, stroke, tablet};
    ctx.tools.drafter_box_operation = static_cast<int>(state.drafter.operation);
    ctx.tools.drafter_preview_only = state.drafter.test_run;
    return ctx;
}

}  // namespace

namespace {

// FOG over whole rows. The means read the picture as it was, kept apart from the layer the rows
// are written into, so the rows can be split between two threads: each slides its own sums down
// its half, which gives the same sums as one pass. Only the calling thread reports progress; it
// counts the rows the other thread has finished as well.
void fog_by_rows(const BoxPicture& pic, int r, const Rect& rect, BoxPixels& box, int density,
                 const WorkProgress& progress) {
    const int count = rect.x1 - rect.x0;
    const int total = rect.y1 - rect.y0;
    std::atomic<int> lower_rows_done{0};
    const auto rows = [&](int y0, int y1, bool reports) {
        WindowSums means(pic, r, rect.x0, rect.x1 - 1);
        std::vector<std::uint8_t> colours(4 * static_cast<std::size_t>(count)), scratch;
        for (int y = y0; y < y1; ++y) {
            means.row_bytes(y, rect.x0, count, colours.data());
            box.paint_row(rect.x0, y, count, colours.data(), density, scratch);
            if (!reports) {
                lower_rows_done.fetch_add(1, std::memory_order_relaxed);
                continue;
            }
            const int done = y + 1 - y0;
            if (progress && done % rows_per_progress_report == 0)
                progress(static_cast<double>(done + lower_rows_done.load(std::memory_order_relaxed)) / total);
        }
    };
    const long long pixels = static_cast<long long>(count) * (rect.y1 - rect.y0);
    const bool two = box.paints_plain_rows() && pixels >= 256 * 1024 && rect.y1 - rect.y0 >= 4 &&
                     std::thread::hardware_concurrency() >= 2;
    if (!two) {
        rows(rect.y0, rect.y1, true);
    } else {
        const int middle = rect.y0 + (rect.y1 - rect.y0) / 2;
        std::thread lower(rows, middle, rect.y1, false);
        rows(rect.y0, middle, true);
        lower.join();
    }
    if (progress) progress(1);
}

// The box pixel loop; `face` is the copy of one perspective face while the faces are pasted.
Rect run_box_pixels(DraftState& state, CBitmapView& window, CLayer2* layer, StrokeState& stroke,
                    PenTablet& tablet, const DrafterCopy* face, const WorkProgress& progress) {
    const DrafterState& d = state.drafter;
    const DraftOperation op = d.operation;
    const BrushRestore restore(state);
    const int density = std::clamp(state.brush.density, 0, 255);
    const int alpha_density = std::clamp(state.brush.alpha_density, 0, 255);
    const int r = std::max(1, state.brush.size);
    choose_kind(state.brush, op);
    StrokeContext ctx = draft_context(state, window, layer, stroke, tablet);
    // "複写" maps the copy source onto the range; the copy kinds read it through the mapping.
    std::optional<DrafterCopy> copy;
    if (op == DraftOperation::boxfill && is_copy_kind(state.brush.kind)) {
        copy = face ? *face : drafter_copy_for_run(state, ctx.layer_offset());
        if (copy->kind() != DrafterCopy::Kind::none) ctx.tools.copy_mapping = &*copy;
    }
    const Rect rect = target_rect(ctx, d);
    if (rect.empty()) return {};
    BoxPixels box(ctx);
    if (!box.usable()) return {};

    const Point o = ctx.layer_offset();
    const Rect range = shifted(committed_range(d), -o.x, -o.y);
    const int step = run_step(ctx, d);
    FlarePlan flare = plan_flare(state, range);
    if (op == DraftOperation::bump) flare = FlarePlan{};
    const bool quad = quad_applies(ctx, state, face != nullptr);
    const bool fog = op == DraftOperation::fog;
    const bool bump = op == DraftOperation::bump;
    const bool sums = fog || flare.alpha;

    BoxPicture pic;
    if (bump)
        pic = take_picture(ctx, Rect{0, 0, ctx.picture_width(), ctx.picture_height()});
    else if (sums)
        pic = take_picture(ctx, widened(rect, r + 1));
    WindowSums means(pic, r, rect.x0, rect.x1 - 1);
    std::optional<Gradient> gradient;
    if (op == DraftOperation::grabox) gradient.emplace(state.palette, rect);
    const Bump bumps{pic, bump_scale(density, r)};

    const int count = (rect.x1 - rect.x0 + step - 1) / step;
    // A plain FOG of every pixel is whole rows: the means of a row, then the row moved toward them.
    const bool fog_rows = fog && !flare.any() && !quad && step == 1;
    if (fog_rows) fog_by_rows(pic, r, rect, box, density, progress);
    const int rows_total = (rect.y1 - rect.y0 + step - 1) / step;
    std::vector<Rgba> row_means(sums ? count : 0);
    std::vector<std::uint8_t> inside(quad ? count : 0);
    for (int y = rect.y0; !fog_rows && y < rect.y1; y += step) {
        if (sums) means.row(y, rect.x0, count, step, row_means.data());
        if (quad) quad_inside_row(d.transform_corners, y + o.y, rect.x0 + o.x, count, step, inside.data());
        if (gradient) gradient->set_row(y - rect.y0);
        int n = 0;
        for (int x = rect.x0; x < rect.x1; x += step, ++n) {
            if (quad && !inside[n]) continue;
            if (bump) {
                const Rgba c = bumps.at(x, y);
                if (c.a != 0) box.paint(x, y, c, 255);
                continue;
            }
            Rgba c;
            bool own = false;
            if (gradient)
                c = gradient->at(x - rect.x0);
            else if (fog)
                c = row_means[n];
            else
                own = true;
            int f = density;
            if (flare.any()) {
                bool replaced = false;
                f = flare_density(flare, density, sums ? row_means[n].a : 0, x - range.x0, y - range.y0, c,
                                  replaced);
                // A corrected colour takes the place of the kind's own, with the alpha density.
                if (own && replaced) c.a = alpha_density, own = false;
            }
            if (own)
                box.paint_own(x, y, f);
            else
                box.paint(x, y, c, f);
        }
        report_rows(progress, (y - rect.y0) / step + 1, rows_total);
    }
    if (!d.test_run && !ctx.is_composite_window()) render_window(window, state, rect);
    return widened(committed_range(d), r);
}

bool pastes_faces(const DraftState& s) {
    const DrafterState& d = s.drafter;
    return d.perspective_mode && s.perspective.paste_faces && d.duplicate && d.transform &&
           d.operation == DraftOperation::boxfill && is_copy_kind(s.brush.kind);
}

// Each chosen face of the perspective box in turn, as the transform corners of a copy.
Rect paste_faces(DraftState& state, CBitmapView& window, CLayer2* layer, StrokeState& stroke,
                 PenTablet& tablet, const WorkProgress& progress) {
    const Point origin = layer ? Point{layer->origin_x, layer->origin_y} : Point{};
    DrafterState& d = state.drafter;
    const Point start = d.last_range_start, end = d.last_range_end;
    const Rect dirty = paste_perspective_faces(state, [&](const std::array<Point, 4>& corners) {
        // Each face is worked over its own bounding box; the copy leaves what lies outside it.
        const Rect bounds = transform_corner_bounds(corners);
        d.last_range_start = {bounds.x0, bounds.y0};
        d.last_range_end = {bounds.x1 + 1, bounds.y1 + 1};
        const DrafterCopy face = face_copy(state, corners, origin);
        return run_box_pixels(state, window, layer, stroke, tablet, &face, progress);
    });
    d.last_range_start = start;
    d.last_range_end = end;
    return dirty;
}

}  // namespace

Rect run_box_operation(DraftState& state, CBitmapView& window, CLayer2* layer, StrokeState& stroke,
                       PenTablet& tablet, const WorkProgress& progress) {
    const DraftOperation op = state.drafter.operation;
    if (op == DraftOperation::filter) return run_filter_box(state, window, layer, stroke, tablet, progress);
    if (op == DraftOperation::line) return run_stroke_operation(state, window, layer, stroke, tablet);
    if (!layer || !window.document) return {};
    if (pastes_faces(state)) return paste_faces(state, window, layer, stroke, tablet, progress);
    return run_box_pixels(state, window, layer, stroke, tablet, nullptr, progress);
}

Rect run_filter_box(DraftState& state, CBitmapView& window, CLayer2* layer, StrokeState& stroke,
                    PenTablet& tablet, const WorkProgress& progress) {
    if (!layer || !window.document) return {};
    const BrushRestore restore(state);
    const DrafterState& d = state.drafter;
    const StrokeContext ctx = draft_context(state, window, layer, stroke, tablet);
    const Rect rect = target_rect(ctx, d);
    if (rect.empty()) return {};
    const int r = std::max(1, state.brush.size);
    FilterRun run = plan_filter_panel_run(state.masks, state.paper.current.data(), window, d.test_run);
    run.rect = rect;
    run.step = run_step(ctx, d);
    const FilterRunTarget target = filter_run_target(state, window, layer);
    const Point o = ctx.layer_offset();
    const Rect range = shifted(committed_range(d), -o.x, -o.y);
    const FlarePlan flare = plan_flare(state, range);
    const bool quad = quad_applies(ctx, state, false);
    CLayer2* written = target.layer;
    // A test run only draws; the flares and the quadrilateral mix into the layer, so they take
    // part only in real runs.
    if ((!flare.any() && !quad) || d.test_run || !written || written->pixels.empty()) {
        filter_rect(state.filter, filter_colours(state.brush), target, run, {}, progress);
        return widened(committed_range(d), r);
    }

    // The layer under the rectangle before the filter, to mix the filtered pixels into.
    const Rect in_layer = rect_intersection(shifted(rect, target.offset_x, target.offset_y),
                                            Rect{0, 0, written->pixels.width, written->pixels.height});
    if (in_layer.empty()) return {};
    const int w = in_layer.x1 - in_layer.x0;
    std::vector<std::uint8_t> before(4 * static_cast<std::size_t>(w) * (in_layer.y1 - in_layer.y0));
    for (int y = in_layer.y0; y < in_layer.y1; ++y)
        std::memcpy(&before[4 * static_cast<std::size_t>(y - in_layer.y0) * w],
                    written->pixels.at(in_layer.x0, y), 4 * static_cast<std::size_t>(w));
    const BoxPicture pic = flare.alpha ? take_picture(ctx, widened(rect, r + 1)) : BoxPicture{};
    WindowSums means(pic, r, rect.x0, rect.x1 - 1);

    filter_rect(state.filter, filter_colours(state.brush), target, run, {}, progress);

    const Rect mixed = shifted(in_layer, -target.offset_x, -target.offset_y);
    const int count = mixed.x1 - mixed.x0;
    std::vector<Rgba> row_means(flare.alpha ? count : 0);
    std::vector<std::uint8_t> inside(quad ? count : 0);
    for (int y = mixed.y0; y < mixed.y1; ++y) {
        if (flare.alpha) means.row(y, mixed.x0, count, 1, row_means.data());
        if (quad) quad_inside_row(d.transform_corners, y + o.y, mixed.x0 + o.x, count, 1, inside.data());
        const std::uint8_t* old = &before[4 * static_cast<std::size_t>(y - mixed.y0) * w];
        std::uint8_t* p = written->pixels.at(in_layer.x0, y + target.offset_y);
        for (int n = 0; n < count; ++n, old += 4, p += 4) {
            if (quad && !inside[n]) {
                std::memcpy(p, old, 4);
                continue;
            }
            if (!flare.any()) continue;
            Rgba c{p[0], p[1], p[2], p[3]};
            bool replaced = false;
            const int f = flare_density(flare, 255, flare.alpha ? row_means[n].a : 0, mixed.x0 + n - range.x0,
                                        y - range.y0, c, replaced);
            const int filtered[4] = {c.r, c.g, c.b, c.a};
            for (int k = 0; k < 4; ++k)
                p[k] = static_cast<std::uint8_t>(blend_toward(old[k], filtered[k], f));
        }
    }
    if (!ctx.is_composite_window()) render_window(window, state, rect);
    return widened(committed_range(d), r);
}

Rect run_edge_strokes(DraftState& state, CBitmapView& window, CLayer2* layer, StrokeState& stroke,
                      PenTablet& tablet, std::span<const StrokeEdge> edges) {
    if (!layer || !window.document || edges.empty()) return {};
    const BrushRestore restore(state);
    StrokeContext ctx = draft_context(state, window, layer, stroke, tablet);
    // The drafter's strokes walk straight in every stroke mode, and are drawn at once even while
    // the simple line mode collects points.
    ctx.tools.drafter_curve_kind = 3;
    const ClickMode mode = state.click_mode;
    state.click_mode = ClickMode::DRAFT;
    StrokeSwitches& sw = state.stroke_switches;
    const int line_mode = sw.simple_line_mode;
    sw.simple_line_mode = LINE_OFF;
    const Point o = ctx.layer_offset();
    const bool light = is_light_kind(state.brush.kind);
    Rect bounds;
    for (const StrokeEdge& e : edges) {
        const Point a{e.start.x - o.x, e.start.y - o.y}, b{e.end.x - o.x, e.end.y - o.y};
        stroke.pen_active = false;
        stroke.progress = 0;
        if (light) {
            // The light kinds paint no dabs along a line: one glow at its start.
            stroke.current = a;
            start_light_glow(ctx);
            light_glow_tick(ctx);
            stop_light_glow(ctx);
        }
        stroke.back3 = stroke.back2 = stroke.previous = a;
        stroke.current = b;
        stroke.segment_count = 1;
        draw_segment(ctx, a, b);
        stroke.segment_count = 0;
        bounds = rect_union(bounds, Rect{std::min(e.start.x, e.end.x), std::min(e.start.y, e.end.y),
                                         std::max(e.start.x, e.end.x) + 1, std::max(e.start.y, e.end.y) + 1});
    }
    sw.simple_line_mode = line_mode;
    state.click_mode = mode;
    return widened(bounds, std::max(1, state.brush.size));
}

Rect run_stroke_operation(DraftState& state, CBitmapView& window, CLayer2* layer, StrokeState& stroke,
                          PenTablet& tablet) {
    const DrafterState& d = state.drafter;
    const Point a = d.drawn_start, b = d.drawn_end;
    if (d.perspective_mode && state.perspective.box_outline) {
        // The box's outline in place of the line or the range's edges.
        std::vector<StrokeEdge> edges;
        for (const OutlineStroke& o : box_outline_strokes(state.perspective, false))
            edges.push_back({o.from, o.to});
        run_edge_strokes(state, window, layer, stroke, tablet, edges);
        return box_outline_rect(state.perspective, std::max(1, state.brush.size));
    }
    if (d.operation == DraftOperation::line) {
        const StrokeEdge line[1] = {{a, b}};
        return run_edge_strokes(state, window, layer, stroke, tablet, line);
    }
    const int x0 = a.x, y0 = a.y, x1 = b.x - 1, y1 = b.y - 1;
    const StrokeEdge sides[4] = {
        {{x0, y0}, {x1, y0}}, {{x1, y0}, {x1, y1}}, {{x1, y1}, {x0, y1}}, {{x0, y1}, {x0, y0}}};
    return run_edge_strokes(state, window, layer, stroke, tablet, sides);
}

Rect run_draft_operation(DraftState& state, CBitmapView& target, CLayer2* layer, StrokeState& stroke,
                         PenTablet& tablet, const WorkProgress& progress) {
    DrafterState& d = state.drafter;
    d.executing = 1;
    Rect changed;
    const DraftOperation op = d.operation;
    const bool line_box =
        op == DraftOperation::boxfill && state.stroke_switches.line_mode_on() && !d.duplicate;
    if (op == DraftOperation::filter)
        changed = run_filter_box(state, target, layer, stroke, tablet, progress);
    else if (op == DraftOperation::line || line_box)
        changed = run_stroke_operation(state, target, layer, stroke, tablet);
    else
        changed = run_box_operation(state, target, layer, stroke, tablet, progress);
    d.executing = 0;
    return changed;
}

}  // namespace tav
