/*
 * Resolves once per dab or operation which layer a brush reads from and writes to, and the offset
 * from the caller's coordinates into that layer; single pixels are then read through the result.
 * resolve_write_target starts from resolve_read_target and adds which channels a write may change.
 * read_layer_pixel clamps coordinates to the layer's edges, while read_own_pixel returns (255, 0,
 * 255, 0) for anything outside.
 */
#include "layers/pixel_access.hpp"

#include <algorithm>

namespace tav {

LayerTarget resolve_read_target(LayerTable& table, CLayer2* own_layer, bool use_select) {
    LayerTarget t;
    t.layer =
        (table.composite_on && use_select) ? table.layer_at(table.find_layer(table.select_id)) : own_layer;
    if (t.layer) {
        // Example: draw offset x 10 and origin x 4 give offset_x 6, so caller x 0 is layer x 6.
        t.offset_x = table.draw_offset_x - t.layer->origin_x;
        t.offset_y = table.draw_offset_y - t.layer->origin_y;
    }
    return t;
}

LayerTarget resolve_write_target(LayerTable& table, const MaskSwitches& masks, CLayer2* own_layer,
                                 bool to_select, int rgb_target, bool resizing) {
    LayerTarget t = resolve_read_target(table, own_layer, to_select);
    const bool mask_drawing = masks.mask_on && masks.mask_draw;
    if (resizing) {
        t.write_rgb = t.write_alpha = true;
    } else if (table.composite_on) {
        t.write_rgb = table.rgb_paint == 1 && !mask_drawing;
        t.write_alpha = table.alpha_paint == 1 || mask_drawing;
    } else if (mask_drawing) {
        t.write_rgb = false;
        t.write_alpha = true;
    } else {
        // Without compositing exactly one channel is written: only RGB when rgb_target is 1,
        // otherwise only alpha.
        t.write_rgb = rgb_target == 1;
        t.write_alpha = rgb_target != 1;
    }
    return t;
}

Rgba read_layer_pixel(const LayerTarget& target, int x, int y) {
    if (!target.layer) return {};
    const RgbaBuffer& px = target.layer->pixels;
    if (px.empty()) return {};
    const int lx = std::clamp(x + target.offset_x, 0, px.width - 1);
    const int ly = std::clamp(y + target.offset_y, 0, px.height - 1);
    const std::uint8_t* p = px.at(lx, ly);
    return {p[0], p[1], p[2], p[3]};
}

Rgba read_own_pixel(const CLayer2* own_layer, int x, int y, bool canvas_coordinates) {
    // No layer reads the same as a pixel outside the layer.
    if (!own_layer) return {255, 0, 255, 0};
    if (canvas_coordinates) {
        x -= own_layer->origin_x;
        y -= own_layer->origin_y;
    }
    if (!own_layer->pixels.contains(x, y)) return {255, 0, 255, 0};
    const std::uint8_t* p = own_layer->pixels.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace tav
