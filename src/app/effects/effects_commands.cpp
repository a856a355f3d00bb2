// The image effects run from an image window's menu.
#include "brush/main_control_panel.hpp"
#include "effects/glimwork_dialog.hpp"
#include "effects/tone_dialog.hpp"
#include "effects/tone_paint_panel.hpp"
#include "effects/tone_paint_picks.hpp"
#include "image/tone_window.hpp"
#include "image/window_render.hpp"
#include "layers/layer_panel.hpp"
#include "shell/main_frame.hpp"
#include "shell/tav0_app.hpp"

namespace tav::app {

// Nothing happens without a layer or with empty pixels. The dialog works on the layer's pixels,
// and only an accepted dialog writes its result back.
void CTav0App::run_glimwork(ImageWindow& window) {
    CLayer2* layer = window.layer();
    if (!layer || layer->pixels.empty()) return;
    CGlimDlg1 dialog(state_, layer->pixels, frame_.get(), wait_setup());
    if (dialog.exec() != QDialog::Accepted) return;
    // The result has the layer's size: it replaces the layer's colour and alpha.
    layer->pixels = dialog.result();
    // The window is refreshed first, then the whole window is marked changed, and the layer panel
    // is redrawn only if it exists.
    window.refresh(true);
    layer_pixels_changed(window, whole_window(window.view()));
    if (layer_panel_) layer_panel_->redraw();
}

// The dialog writes its choices into state_, so the switches are read after exec returns.
void CTav0App::run_tone_dialog(ImageWindow& window) {
    CToneDlg1 dialog(state_, frame_.get());
    if (dialog.exec() != QDialog::Accepted) return;
    const ToneSwitches& switches = state_.layer_table.tones.switches;
    // Both switches are read before apply_tone_choice runs, so the decisions below use the values
    // the dialog left.
    const bool alpha_mask = switches.alpha_mask;
    const bool converts = switches.mode_request == 3;
    apply_tone_choice(state_, window.view());
    // "トーン変換" turns the layer's own pixels into the tone, which then stays when the window
    // shows its real data again.
    bool converted = false;
    if (converts) {
        WaitProgress wait(wait_setup(), 1);
        converted = convert_window_layer_to_tone(state_, window.view(), wait.callback());
    }
    window.refresh(true);
    // The layer is marked changed only if the alpha mask was on or a conversion happened, and only
    // when the window has a layer.
    if ((alpha_mask || converted) && window.layer())
        layer_pixels_changed(window, whole_window(window.view()));
    show_tone_paint_panel();
}

// The panel is created once, on first use; tone_engine_setup, the colour link to the tool panel
// and the placement below the tool panel happen only then. Each later call just syncs, shows and
// raises it.
void CTav0App::show_tone_paint_panel() {
    if (!tone_paint_panel_) {
        tone_engine_setup(state_.layer_table.tones, state_.data_path);
        tone_paint_panel_ = new CToneDlg2(state_, frame_.get());
        connect(tone_paint_panel_, &CToneDlg2::colour_changed, tool_panel_, &CToolDlg1::refresh_from_state);
        place_panel_clear_of_others(*tone_paint_panel_, tool_panel_->frameGeometry().bottomLeft());
    }
    tone_paint_panel_->sync();
    tone_paint_panel_->show();
    tone_paint_panel_->raise();
}

// Only a visible panel follows the colour; a hidden one is left alone.
void CTav0App::tone_panel_follows_colour() {
    if (!tone_paint_panel_ || !tone_paint_panel_->isVisible()) return;
    tone_follow_colour(state_);
    tone_paint_panel_->sync();
}

void CTav0App::paper_swatch_chosen() {
    ToneEngine& tones = state_.layer_table.tones;
    // Picking a paper swatch turns on tone painting unless mode_request is 2; the panel is shown
    // in both cases.
    if (tones.switches.mode_request != 2) tones.paint.tone_paint = true;
    show_tone_paint_panel();
}

}  // namespace tav::app
