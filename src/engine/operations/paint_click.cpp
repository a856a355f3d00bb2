/*
 * Turns a click in PAINT mode into a fill. plan_paint_click reads the paint settings, brush and
 * masks from the shared state, picks the source and target layers, and refuses the click at any
 * failed check. run_paint_click then runs the chosen fill kind and returns the canvas rectangle to
 * redraw. paint_click chains the two steps, while fill_window_layer is a separate whole fill for
 * the menu.
 */
#include "operations/paint_click.hpp"

#include "image/window_render.hpp"
#include "operations/connected_fill.hpp"
#include "operations/fill_same_colour.hpp"
#include "operations/fill_whole.hpp"

namespace tav {
namespace {

// The brush's alpha density serves as the fill colour's alpha.
FillColour drawing_colour(const BrushSettings& brush) {
    return {brush.red, brush.green, brush.blue, brush.alpha_density};
}

// Shifts a rectangle by the layer's origin, so (2, 3, 10, 8) on a layer at (100, 50) becomes (102,
// 53, 110, 58); an empty rectangle is not moved.
Rect on_canvas(const CLayer2& layer, const Rect& r) {
    if (r.empty()) return {};
    return {r.x0 + layer.origin_x, r.y0 + layer.origin_y, r.x1 + layer.origin_x, r.y1 + layer.origin_y};
}

Rect whole(const CLayer2& layer) {
    return on_canvas(layer, {0, 0, layer.pixels.width, layer.pixels.height});
}

// Byte 3 of each pixel is its alpha.
void make_opaque(RgbaBuffer& pixels) {
    for (std::size_t i = 3; i < pixels.bytes.size(); i += 4) pixels.bytes[i] = 255;
}

}  // namespace

std::optional<PaintClickPlan> plan_paint_click(OperationsState& state, const CBitmapView& view,
                                               Point window_point) {
    const PaintSettings& settings = state.paint;
    std::optional<FillLayers> layers = choose_fill_layers(state.layer_table, view, settings);
    if (!layers) return std::nullopt;
    PaintClickPlan plan;
    plan.mode = settings.fill_mode;
    plan.layers = *layers;
    plan.rule.channel = fill_channel(view, state.masks);
    plan.rule.colour = drawing_colour(state.brush);
    plan.rule.thresholds = thresholds_of(settings);
    plan.rule.rgb_and_alpha = settings.rgb_and_alpha;
    // The write switches are checked against the panel's own RGB-and-alpha setting, before the
    // auto mask forces it on below.
    if (!writes_allowed(state.layer_table, plan.rule.channel, plan.rule.rgb_and_alpha, layers->auto_mask))
        return std::nullopt;
    if (layers->auto_mask) {
        // The filled area becomes transparent.
        plan.rule.rgb_and_alpha = true;
        // With RGB and alpha both written, alpha 0 makes the filled pixels transparent.
        plan.rule.colour.alpha = 0;
        // With a composite fill, the same-colour fill later writes into the source layer itself
        // rather than the target.
        plan.alpha_only = settings.composite_fill != CompositeFill::normal;
    }
    plan.click = layer_point(view, *layers->source, window_point);
    // Refused here so that no fill starts from a seed off the source picture.
    if (!layers->source->pixels.contains(plan.click.x, plan.click.y)) return std::nullopt;
    return plan;
}

PaintClickResult run_paint_click(const PaintClickPlan& plan, const FillProgress& progress) {
    CLayer2& source = *plan.layers.source;
    CLayer2& target = *plan.layers.target;
    PaintClickResult result{&target, {}};
    RgbaBuffer scratch;
    // The copy is taken before make_opaque, so when both flags are set the fill tests the source's
    // original alpha while the layer itself turns opaque.
    if (plan.layers.copy_source) scratch = source.pixels;
    if (plan.layers.auto_mask) make_opaque(source.pixels);
    RgbaBuffer& tested = plan.layers.copy_source ? scratch : source.pixels;
    // Converts source-layer points into target-layer points for the fills that write into the
    // target.
    const Point offset = layer_offset(source, target);
    FillRule rule = plan.rule;

    switch (plan.mode) {
        case FillMode::whole: {
            WholeFillOptions options;
            // Under the auto mask the whole fill keeps the RGB values and only clears the alpha.
            options.keep_rgb = plan.layers.auto_mask;
            options.busy = progress.busy;
            fill_whole(target.pixels, rule, options);
            result.canvas_dirty = whole(target);
            break;
        }
        case FillMode::same_colour: {
            if (plan.layers.auto_mask) {
                // The auto mask takes its fill colour from the clicked pixel by auto_mask_colour
                // and makes it transparent.
                const FillColour reference = colour_at(tested, plan.click);
                rule.colour = auto_mask_colour(reference);
                rule.colour.alpha = 0;
            }
            RgbaBuffer& written = plan.alpha_only ? source.pixels : target.pixels;
            // Writing back into the source needs no offset, since the click and the tested pixels
            // are already in source coordinates.
            const Point to = plan.alpha_only ? Point{} : offset;
            const Rect r = fill_same_colour(tested, written, to, plan.click, rule, plan.alpha_only);
            result.canvas_dirty = on_canvas(plan.alpha_only ? source : target, r);
            break;
        }
        case FillMode::connected: {
            FillMirror mirror;
            // With a copied source, the tested buffer is only scratch, so the mirror directs the
            // fill into the target's pixels at the layer offset.
            if (plan.layers.copy_source) mirror = {&target.pixels, offset};
            const SeedFillResult filled = connected_fill(tested, plan.click, rule, mirror, progress);
            const Rect dirty = fill_dirty_rect(filled.filled, tested.width, tested.height);
            // The filled pixels are in source coordinates; under the auto mask the whole target is
            // redrawn instead.
            result.canvas_dirty = plan.layers.auto_mask ? whole(target) : on_canvas(source, dirty);
            break;
        }
    }
    return result;
}

std::optional<PaintClickResult> paint_click(OperationsState& state, const CBitmapView& view,
                                            Point window_point, const FillProgress& progress) {
    const std::optional<PaintClickPlan> plan = plan_paint_click(state, view, window_point);
    if (!plan) return std::nullopt;
    return run_paint_click(*plan, progress);
}

std::optional<PaintClickResult> fill_window_layer(OperationsState& state, const CBitmapView& view,
                                                  const std::function<void()>& busy) {
    CLayer2* layer = window_layer(state.layer_table, view);
    if (!layer) return std::nullopt;
    // Only the channel and the colour are set; the thresholds and the RGB-and-alpha switch keep
    // FillRule's defaults, and the paint panel is not read.
    FillRule rule;
    rule.channel = fill_channel(view, state.masks);
    rule.colour = drawing_colour(state.brush);
    WholeFillOptions options;
    options.busy = busy;
    fill_whole(layer->pixels, rule, options);
    return PaintClickResult{layer, whole(*layer)};
}

}  // namespace tav
