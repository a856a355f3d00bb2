/*
 * Decides how a click in a bitmap window fills: which plane it works on, which layers it reads and
 * writes, and whether the composite's write switches let it run. It also converts window points
 * and layer positions between coordinate spaces. choose_fill_layers starts from the window's own
 * layer, and each enabled setting in turn may replace that choice or refuse the click.
 */
#include "operations/fill_target.hpp"

#include "image/window_render.hpp"

namespace tav {

FillChannel fill_channel(const CBitmapView& view, const MaskSwitches& masks) {
    const bool drawing_mask = masks.mask_on != 0 && masks.mask_draw != 0;
    return view.display_channel == 2 || drawing_mask ? FillChannel::alpha : FillChannel::rgb;
}

namespace {

bool is_base_window(const LayerTable& table, const CBitmapView& view) {
    // A window counts as the base layer's when its layer is found at index 1; an empty table never
    // does.
    return table.count() > 0 && table.find_layer(view.window_id) == 1;
}

std::optional<FillLayers> auto_mask_layers(LayerTable& table, const CBitmapView& view) {
    if (view.display_channel == 2) return std::nullopt;
    if (table.composite_on && table.alpha_paint == 0) return std::nullopt;
    // The auto mask tests and writes one layer, asking for a scratch copy to test in.
    const int id = is_base_window(table, view) ? table.select_id : table.active_id;
    CLayer2* layer = table.find_layer_record(id);
    if (!layer) return std::nullopt;
    return FillLayers{layer, layer, true, true};
}

}  // namespace

std::optional<FillLayers> choose_fill_layers(LayerTable& table, const CBitmapView& view,
                                             const PaintSettings& settings) {
    CLayer2* own = window_layer(table, view);
    if (!own) return std::nullopt;
    std::optional<FillLayers> layers = FillLayers{own, own, false, false};
    if (settings.auto_alpha_mask == TriState::on) {
        layers = auto_mask_layers(table, view);
        if (!layers) return std::nullopt;
    }
    CLayer2* select = table.find_layer_record(table.select_id);
    if (settings.from_select == TriState::on) {
        const bool usable = is_base_window(table, view) && table.composite_on && table.count() >= 2 &&
                            select && table.find_layer(table.select_id) != 1;
        if (!usable) return std::nullopt;
        // An auto-mask choice is kept as it is; otherwise the select layer is tested and the
        // window's own layer is written.
        if (!layers->auto_mask) layers = FillLayers{select, own, true, false};
    }
    if (table.composite_on && settings.composite_fill != CompositeFill::normal) {
        CLayer2* active = table.find_layer_record(table.active_id);
        if (!select || !active) return std::nullopt;
        // select_to_active tests the select layer and writes the active one, and the other mode
        // swaps them; both layers must exist even when an auto mask keeps its own choice.
        if (!layers->auto_mask) {
            const bool to_active = settings.composite_fill == CompositeFill::select_to_active;
            layers = FillLayers{to_active ? select : active, to_active ? active : select, true, false};
        }
    }
    return layers;
}

bool writes_allowed(const LayerTable& table, FillChannel channel, bool rgb_and_alpha, bool auto_mask) {
    if (!table.composite_on) return true;
    // A fill that writes both RGB and alpha needs both switches on, whatever its channel.
    if (rgb_and_alpha && (table.rgb_paint == 0 || table.alpha_paint == 0)) return false;
    if (channel == FillChannel::alpha) return table.alpha_paint != 0;
    return table.rgb_paint != 0 || auto_mask;
}

Point layer_point(const CBitmapView& view, const CLayer2& layer, Point window_point) {
    // Window to canvas adds the view origin, then canvas to layer subtracts the layer origin: view
    // origin (10,0), layer origin (4,2) and window point (1,1) give (7,-1).
    return {window_point.x + view.origin_x - layer.origin_x, window_point.y + view.origin_y - layer.origin_y};
}

Point layer_offset(const CLayer2& from, const CLayer2& to) {
    return {from.origin_x - to.origin_x, from.origin_y - to.origin_y};
}

}  // namespace tav
