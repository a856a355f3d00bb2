// Colour curves, prism and binarise on an image window, and the correction panel.
#include <QApplication>

#include "brush/main_control_panel.hpp"
#include "effects/binarise.hpp"
#include "effects/correction_tables_panel.hpp"
#include "effects/curve_apply.hpp"
#include "effects/curve_editor.hpp"
#include "effects/prism.hpp"
#include "effects/prism_dialog.hpp"
#include "shell/main_frame.hpp"
#include "shell/tav0_app.hpp"

namespace tav::app {

using dialog131::correction_button;

// The dialog works on a copy of the stored curves, and they replace c.curves only on OK. They are
// then applied to the window's current layer, and after_work_buffer takes the result.
void CTav0App::run_curve_dialog(ImageWindow& window) {
    CorrectionState& c = state_.correction;
    CCorrect1 dialog(c.curves, c.blocks, frame_.get());
    if (dialog.exec() != QDialog::Accepted) return;
    c.curves = dialog.curves();
    after_work_buffer(window, curve_apply_window(window.view(), window.layer(), c.curves));
}

void CTav0App::run_prism(ImageWindow& window) {
    CorrectionState& c = state_.correction;
    CPrism1 dialog(c.prism, prism_test_sample(state_.brush, state_.data), frame_.get());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The offsets and the chosen colour are kept whether or not they are applied.
    c.prism = dialog.settings();
    // Only the offsets reach prism_window; the rest of the settings stays in state for the next
    // time the dialog opens.
    if (accepted) after_work_buffer(window, prism_window(window.view(), window.layer(), c.prism.offsets));
}

void CTav0App::run_binarise(ImageWindow& window) {
    // binarise_window runs synchronously, so the wait cursor covers it. The mask is used only when
    // mask_on is exactly 1.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const WorkBufferResult result =
        binarise_window(window.view(), window.layer(), state_.brush.density, state_.masks.mask_on == 1);
    QApplication::restoreOverrideCursor();
    after_work_buffer(window, result);
}

void CTav0App::create_correction_panel() {
    // The tool panel's correction button shows or hides the panel. When the brush changes, an open
    // panel repaints so its bars follow the new state.
    tool_panel_->set_panel_handler(correction_button, [this](bool show) { show_correction_panel(show); });
    connect(tool_panel_, &CToolDlg1::brush_changed, this, [this] {
        if (correction_panel_) correction_panel_->sync();
    });
}

void CTav0App::show_correction_panel(bool show) {
    // The panel is created on the first show and kept afterwards; the signal connections are made
    // only at that point, so they are never duplicated.
    const bool first = !correction_panel_;
    if (first) {
        correction_panel_ = new CCoreDlg1(state_, frame_.get());
        connect(correction_panel_, &CCoreDlg1::colour_changed, tool_panel_, &CToolDlg1::refresh_from_state);
        connect(correction_panel_, &CCoreDlg1::composite_refresh_requested, this,
                &CTav0App::refresh_whole_canvas);
        connect(correction_panel_, &CCoreDlg1::closed, this,
                [this] { tool_panel_->set_panel_shown(correction_button, false); });
    }
    tool_panel_->set_panel_shown(correction_button, show);
    // Hiding keeps the panel and its settings; the next show reuses it.
    if (!show) {
        correction_panel_->hide();
        return;
    }
    correction_panel_->sync();
    correction_panel_->show();
    // The panel is placed only on its first showing, starting from the tool panel's bottom-left
    // corner, so a position the user chooses later is not overridden.
    if (first) place_panel_clear_of_others(*correction_panel_, tool_panel_->frameGeometry().bottomLeft());
    correction_panel_->raise();
}

void CTav0App::refresh_whole_canvas() {
    std::vector<int> ids;
    // Collects the id of every open image window so the whole-refresh plan covers all of them.
    for (ImageWindow* w : image_windows()) ids.push_back(w->view().window_id);
    carry_out(plan_whole_refresh(state_.layer_table, ids));
}

}  // namespace tav::app
