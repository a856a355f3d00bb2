/*
 * Chooses what a window's picture is rendered from and with which hooks, then renders it.
 * window_layer finds the window's layer by id. render_source picks the composite or the layer
 * pixels, and render_options_for sets tone and mask hooks to match, so both rely on the same
 * shows_composite test. render_window drives render_layer over a rect, in row bands when progress
 * is reported. refresh_window picks that rect and settles the tone_display flag.
 */
#include "image/window_render.hpp"

#include <algorithm>

#include "image/render_layer.hpp"
#include "layers/tone_hook.hpp"

namespace tav {

CLayer2* window_layer(LayerTable& table, const CBitmapView& view) {
    return table.layer_at(table.find_layer(view.window_id));
}

const CLayer2* window_layer(const LayerTable& table, const CBitmapView& view) {
    // Shares the lookup with the non-const overload and hands its result back as const.
    return window_layer(const_cast<LayerTable&>(table), view);
}

bool shows_composite(const LayerTable& table, const CBitmapView& view) {
    // Only the window at table position 1 shows the composite, and only once a composite has been
    // built.
    return table.composite_on != 0 && table.find_layer(view.window_id) == 1 && !table.composite.empty();
}

const RgbaBuffer* render_source(const LayerTable& table, const CBitmapView& view) {
    const CLayer2* layer = window_layer(table, view);
    if (!layer) return nullptr;
    return shows_composite(table, view) ? &table.composite : &layer->pixels;
}

RenderOptions render_options_for(const ImageState& state, const CBitmapView& view) {
    RenderOptions options;
    const CLayer2* layer = window_layer(state.layer_table, view);
    const bool composite = shows_composite(state.layer_table, view);
    // The composite has already turned tone layers into tones.
    options.layer_tone = layer && !composite && layer->tone_mode == 2;
    // Screen tone needs tone display 2 on display channel 1. It stays off when the composite is
    // shown or a layer tone already maps the picture.
    options.screen_tone =
        view.tone_display == 2 && view.display_channel == 1 && !composite && !options.layer_tone;
    options.origin_x = view.origin_x;
    options.origin_y = view.origin_y;
    options.mask = state.masks;
    const ToneEngine& tones = state.layer_table.tones;
    if (options.layer_tone)
        options.layer_tone_map = layer_tone_mapping(*layer, tones, view.display_channel == 2);
    if (options.screen_tone)
        options.screen_tone_map = {&view.tone_table, &tones, ToneParams::from_array(view.tone_params), false};
    return options;
}

bool render_window(CBitmapView& view, const ImageState& state, Rect rect, const WorkProgress& progress) {
    const RgbaBuffer* source = render_source(state.layer_table, view);
    if (!source || !view.document) return false;
    const RenderOptions options = render_options_for(state, view);
    if (!progress) {
        render_layer(view, *source, rect, options);
        return true;
    }
    // Each row renders on its own, so bands of rows make the same picture as one call.
    constexpr int band_rows = 2 * rows_per_progress_report;
    // Rows are clipped to the picture so the fraction runs from 0 to 1. For example, rows -5 to 30
    // on a 20-row window render rows 0 to 20. An empty range runs no band and divides by nothing.
    const int y0 = std::max(rect.y0, 0), y1 = std::min(rect.y1, view.height);
    for (int y = y0; y < y1; y += band_rows) {
        const int band_end = std::min(y + band_rows, y1);
        render_layer(view, *source, {rect.x0, y, rect.x1, band_end}, options);
        progress(static_cast<double>(band_end - y0) / (y1 - y0));
    }
    return true;
}

Rect refresh_window(CBitmapView& view, const ImageState& state, bool full, Rect changed,
                    const WorkProgress& progress) {
    const bool whole = full || view.tone_display == -1 || view.tone_display == 3;
    const Rect rect = whole ? whole_window(view) : changed;
    const bool rendered = render_window(view, state, rect, progress);
    // This is reset even when nothing was rendered, so -1 forces at most one whole-window render.
    if (view.tone_display == -1) view.tone_display = 1;
    return rendered ? rect : Rect{};
}

}  // namespace tav
