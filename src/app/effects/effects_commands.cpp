// The image effects run from an image window's menu.
#include "effects/glimwork_dialog.hpp"
#include "image/window_render.hpp"
#include "layers/layer_panel.hpp"
#include "shell/main_frame.hpp"
#include "shell/tav0_app.hpp"

namespace tav::app {

void CTav0App::run_glimwork(ImageWindow& window) {
    CLayer2* layer = window.layer();
    if (!layer || layer->pixels.empty()) return;
    CGlimDlg1 dialog(state_, layer->pixels, frame_.get());
    if (dialog.exec() != QDialog::Accepted) return;
    // The result has the layer's size: it replaces the layer's colour and alpha.
    layer->pixels = dialog.result();
    window.refresh(true);
    layer_pixels_changed(window, whole_window(window.view()));
    if (layer_panel_) layer_panel_->redraw();
}

}  // namespace tav::app
