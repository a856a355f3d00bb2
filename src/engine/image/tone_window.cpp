/*
 * Carries the tone dialog's result into a window and its layer, and converts a layer's pixels to
 * tone pixels. apply_tone_choice renders the whole window before the new settings are stored, then
 * copies the mode, parameters and shared 8 x 8 table into the view and its layer, then refreshes.
 * convert_window_layer_to_tone builds a mapping from the view's table and parameters and converts
 * the layer buffer in place.
 */
#include "image/tone_window.hpp"

#include "image/window_render.hpp"
#include "layers/canvas.hpp"
#include "layers/tone_hook.hpp"

namespace tav {

void apply_tone_choice(ImageState& state, CBitmapView& view) {
    ToneEngine& tones = state.layer_table.tones;
    ToneSwitches& switches = tones.switches;
    render_window(view, state, whole_window(view));

    view.tone_display = switches.mode_request;
    view.tone_params = ToneParams::from_switches(switches).to_array();
    view.tone_table = tones.table8;
    if (CLayer2* layer = window_layer(state.layer_table, view)) {
        layer->tone_params = view.tone_params;
        layer->tone_table = tones.table8;
        // A request of -1 is stored on the layer as tone mode 1.
        layer->tone_mode = switches.mode_request == -1 ? 1 : switches.mode_request;
    }
    refresh_window(view, state, true, {});
    if (switches.alpha_mask) mark_dirty_all(state.layer_table);
    // This reset comes after the refresh, so the convert request is still in place while the
    // window is rendered.
    if (switches.mode_request == 3) switches.mode_request = -1;
}

bool convert_window_layer_to_tone(ImageState& state, const CBitmapView& view, const WorkProgress& progress) {
    CLayer2* layer = window_layer(state.layer_table, view);
    if (!layer) return false;
    const ToneMapping mapping{&view.tone_table, &state.layer_table.tones,
                              ToneParams::from_array(view.tone_params), false};
    tone_convert_picture(mapping, layer->pixels.bytes, layer->pixels.width, layer->pixels.height,
                         layer->origin_x, layer->origin_y, progress);
    return true;
}

}  // namespace tav
