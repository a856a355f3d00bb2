/*
 * Takes the brush colour at an image point. pick_colour first turns away modes and points it must
 * ignore, then reads either the resolved layer's pixel or what the window displays there. Alpha
 * density comes from the layer pixel, or is set to 0 when there is no layer, but only if the
 * switches pick alpha or the display channel is 2. Any point that passes the checks marks the
 * colour as changed.
 */
#include "brush/eyedropper.hpp"

#include "brush/stroke_context.hpp"
#include "common/brush_kinds.hpp"
#include "image/view_geometry.hpp"
#include "layers/pixel_access.hpp"

namespace tav {

namespace {

bool reads_layer(const StrokeContext& ctx) {
    const MaskSwitches& m = ctx.state.masks;
    // Any one of these sends the pick to a layer: composite on, display channel 2, the eyedropper
    // kind itself, or picking alpha while drawing the mask.
    return ctx.state.layer_table.composite_on || ctx.view.display_channel == 2 ||
           ctx.state.brush.kind == BrushKind::eyedropper ||
           (ctx.switches().eyedropper_picks_alpha && m.mask_on && m.mask_draw);
}

// What the window shows at the point, wherever its display puts it.
void take_displayed(StrokeContext& ctx, Point p) {
    const Point shown = picture_pixel_of(ctx.view, p.x, p.y);
    // p was checked before the display mapping, so the mapped point is checked against the picture
    // again.
    if (shown.x >= ctx.picture_width() || shown.y >= ctx.picture_height()) return;
    ctx.state.brush.set_current_colour(ctx.view.picture().get_pixel(shown.x, shown.y));
}

void take_layer_pixel(StrokeContext& ctx, Point p) {
    const LayerTarget source =
        resolve_read_target(ctx.state.layer_table, ctx.layer, ctx.is_composite_window());
    if (!source.valid()) return;
    // The layer's origin is added to p before reading, and source is the target resolved for the
    // composite or the plain window.
    const Rgba px = read_layer_pixel(source, p.x + ctx.layer->origin_x, p.y + ctx.layer->origin_y);
    BrushSettings& b = ctx.state.brush;
    b.set_current_colour({px.r, px.g, px.b});
    if (ctx.switches().eyedropper_picks_alpha || ctx.view.display_channel == 2) b.alpha_density = px.a;
}

}  // namespace

bool pick_colour(StrokeContext& ctx, Point p) {
    const ClickMode mode = ctx.state.click_mode;
    if (mode == ClickMode::MAGNIFY) return false;
    if (mode == ClickMode::BRUSH && ctx.switches().line_mode_on() &&
        ctx.switches().line_points.holds_points())
        return false;
    if (p.x < 0 || p.y < 0 || p.x >= ctx.picture_width() || p.y >= ctx.picture_height()) return false;
    if (ctx.layer) {
        // The layer is read only when reads_layer agrees and the select-layer switch is on.
        // Otherwise the displayed pixel is taken.
        if (reads_layer(ctx) && ctx.switches().eyedropper_from_select_layer)
            take_layer_pixel(ctx, p);
        else
            take_displayed(ctx, p);
    } else {
        take_displayed(ctx, p);
        if (ctx.switches().eyedropper_picks_alpha || ctx.view.display_channel == 2)
            ctx.state.brush.alpha_density = 0;
    }
    // Set, with true returned, on every path that passed the checks above, even if the helper
    // returned early without reading.
    ctx.stroke.output.colour_changed = true;
    return true;
}

}  // namespace tav
