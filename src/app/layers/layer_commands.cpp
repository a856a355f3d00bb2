// The layer panel's side of the application object: creating the panel, the layer menu
// commands and carrying out the panel's operations.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "brush/main_control_panel.hpp"
#include "image/image_window.hpp"
#include "image/window_layer.hpp"
#include "image/window_render.hpp"
#include "image/window_setup.hpp"
#include "layers/canvas.hpp"
#include "layers/composite.hpp"
#include "layers/layer_copy.hpp"
#include "layers/layer_creation.hpp"
#include "layers/layer_operations.hpp"
#include "layers/layer_panel.hpp"
#include "shell/autosave.hpp"
#include "shell/command_table.hpp"
#include "shell/main_frame.hpp"
#include "shell/ok_dialog.hpp"
#include "shell/tav0_app.hpp"
#include "shell/wait_dialog.hpp"

namespace tav::app {

namespace {

using dialog131::layer_button;
// Pixel offset between successive frames when windows are stacked in layer order.
constexpr int stack_step = 24;

}  // namespace

// Runs once; later calls return at once because the panel already exists.
void CTav0App::create_layer_panel() {
    if (layer_panel_) return;
    layer_panel_ = new CLayerDlg1(*this, frame_.get());
    // Left of the main control panel, in the panels' column at the right of the screen.
    layer_panel_->move(tool_panel_->frameGeometry().left() - layer_panel_->frameGeometry().width() - 8,
                       tool_panel_->frameGeometry().top());
    layer_panel_->show();
    // The tool panel's layer button shows or hides the panel; showing also raises it above other
    // windows.
    tool_panel_->set_panel_handler(layer_button, [this](bool show) {
        if (show) {
            layer_panel_->show();
            layer_panel_->raise();
        } else {
            layer_panel_->hide();
        }
    });
    // The panel was just shown, so the button starts in its shown state.
    tool_panel_->set_panel_shown(layer_button, true);
    // When the panel is shown or hidden by other means, the tool panel's button follows.
    connect(layer_panel_, &CLayerDlg1::shown_changed, this,
            [this](bool shown) { tool_panel_->set_panel_shown(layer_button, shown); });
    connect(this, &CTav0App::layers_changed, layer_panel_, &CLayerDlg1::redraw);
    // The select row's marker follows the brush kind.
    connect(tool_panel_, &CToolDlg1::brush_changed, layer_panel_, &CLayerDlg1::redraw);
}

void CTav0App::bind_layer_panel_commands() {
    CMainFrame& f = *frame_;
    // WIN >> LAYER and COMPLETE are bound per window. LAYER >> WIN and CLEAR act on the layer
    // table alone.
    f.bind_window(cmd::window_to_layer, [this](ImageWindow& w) { win_to_layer(w); });
    f.bind(cmd::layer_to_window, [this] { layer_to_win(); });
    f.bind(cmd::layer_clear, [this] { clear_all_layers(); });
    f.bind_window(cmd::complete, [this](ImageWindow&) { complete_command(); });
    // COMPLETE finishes a composite: it is offered only while compositing.
    f.set_enable_rule(cmd::complete, [this] { return state_.layer_table.composite_on != 0; });
    f.bind_window(cmd::window_stack_in_layer_order, [this](ImageWindow&) { stack_windows_in_layer_order(); });
}

void CTav0App::pointer_moved(ImageWindow& window) {
    // Coordinates are only forwarded once the layer panel exists.
    if (layer_panel_) layer_panel_->set_coordinates(window.view().cursor_x, window.view().cursor_y);
}

void CTav0App::show_layer_window(int layer_id, int channel) {
    ImageWindow* window = window_of_layer(layer_id);
    // A layer without an open window is not shown.
    if (!window) return;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame_->mdi_area()->setActiveSubWindow(frame);
    window->setFocus();
    // Only channels 1 and 2 change the window's display channel; any other value keeps the current
    // one.
    if (channel == 1 || channel == 2) window->view().display_channel = channel;
    window->refresh(true);
    window->show_title();
    layer_panel_->redraw();
}

void CTav0App::layer_options_changed(int layer_id) {
    LayerTable& table = state_.layer_table;
    WaitProgress wait(wait_setup(), 90);
    // Refreshes the layers after the option change with the wait dialog's progress. When a
    // rectangle comes back, only that part of the base layer's window is redrawn.
    const auto done =
        refresh_after_layer_change(table, layer_id, false, state_.composite_correction, wait.callback());
    if (done)
        if (ImageWindow* base = window_of_layer(table.base_layer_id())) base->refresh(false, *done);
    layer_panel_->redraw();
}

void CTav0App::layers_restructured() {
    const LayerTable& table = state_.layer_table;
    // Layers moved, merged or went: the next autosave copies every picture again.
    if (autosave_) autosave_->changes().all_pixels_changed();
    for (ImageWindow* w : image_windows()) {
        CBitmapView& view = w->view();
        // Each window re-finds its layer, takes new titles and is fully redrawn, because layer
        // positions in the table may have shifted.
        follow_window_layer(table, view);
        rebuild_titles(view, state_);
        w->show_title();
        w->refresh(true);
    }
    layer_panel_->redraw();
}

void CTav0App::perform_layer_operation(LayerOperation op) {
    LayerTable& table = state_.layer_table;
    const CompositeCorrection& correction = state_.composite_correction;
    const Rgb colour = state_.brush.current_colour();
    WaitProgress wait(wait_setup(), 90);
    bool done = false;
    switch (op) {
        case LayerOperation::remove:
            done = delete_select_layer(table, correction, wait.callback());
            break;
        case LayerOperation::insert:
            // insert_layer and add_layer return the new layer's id, and a negative id means
            // nothing was made.
            done = insert_layer(table, colour) >= 0;
            break;
        case LayerOperation::add:
            done = add_layer(table, colour, correction, wait.callback()) >= 0;
            break;
        case LayerOperation::exchange:
            done = exchange_select_and_active(table, correction, wait.callback());
            break;
        case LayerOperation::move:
            done = move_active_below_select(table, correction, wait.callback());
            break;
        case LayerOperation::copy:
            copy_select_to_active();
            // Copy only changes pixels, not the layer list. It refreshes just the changed
            // rectangle in copy_select_to_active, so it returns without layers_restructured.
            return;
        case LayerOperation::none:
            break;
    }
    // A failed operation leaves the layer list as it was, so nothing is redrawn.
    if (done) layers_restructured();
}

void CTav0App::copy_select_to_active() {
    LayerTable& table = state_.layer_table;
    ImageWindow* window = window_of_layer(table.active_id);
    // The active layer's window is brought forward first so the copy lands where the user can see
    // it.
    if (window) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            frame_->mdi_area()->setActiveSubWindow(frame);
        window->setFocus();
    }
    Rect changed;
    {
        WaitProgress wait(wait_setup(), 1, WaitKind::transfer);
        changed = copy_select_into_active(table, wait.callback());
    }
    // An empty rectangle means nothing was copied, so nothing is refreshed.
    if (changed.empty()) return;
    carry_out(plan_layer_refresh(table, table.active_id, changed));
}

Rect CTav0App::drafter_range() const {
    const DrafterState& d = state_.drafter;
    // The drafter's last range, with its start corner as left/top and its end corner as
    // right/bottom, as stored.
    return {d.last_range_start.x, d.last_range_start.y, d.last_range_end.x, d.last_range_end.y};
}

void CTav0App::win_to_layer(ImageWindow& window) {
    LayerTable& table = state_.layer_table;
    // A full layer table takes no new layer; the command does nothing.
    if (table.full()) return;
    {
        WaitProgress wait(wait_setup(), 1, WaitKind::transfer);
        // A window that already has a layer gives a new layer cut from the drafter's range, filled
        // with the current colour and alpha density. Every layer is then marked dirty for
        // compositing. A window without a layer becomes a layer itself.
        if (window.layer()) {
            const BrushSettings& b = state_.brush;
            if (layer_from_range(table, window.view().window_id, drafter_range(), b.current_colour(),
                                 b.alpha_density, wait.callback()) < 0)
                return;
            mark_dirty_all(table);
        } else if (make_window_a_layer(table, window.view(), wait.callback()) < 0) {
            return;
        }
    }
    {
        WaitProgress wait(wait_setup(), 90);
        // Composites the dirty layers under a separate progress dialog after the transfer dialog
        // has closed.
        composite_dirty(table, state_.composite_correction, wait.callback());
    }
    layers_restructured();
}

void CTav0App::layer_to_win() {
    const std::optional<NewWindowRequest> request = select_layer_window_request(state_.layer_table);
    // No request, and so no window, is made when the select layer gives none.
    if (!request) return;
    {
        // The layer's pixels are drawn into the new window's picture.
        WaitProgress wait(wait_setup(), 1, WaitKind::transfer);
        const auto set_up = [&](CBitmapView& view) { return set_up_image_window(state_, *request, view); };
        // Returns before redrawing the panel when the window could not be made.
        if (!make_image_window(set_up, true, wait.callback())) return;
    }
    layer_panel_->redraw();
}

void CTav0App::clear_all_layers() {
    LayerTable& table = state_.layer_table;
    // With no layers there is nothing to confirm or clear.
    if (table.count() == 0) return;
    if (!confirm(
            QStringLiteral("すべてのレイヤーデータを削除します。\n表示中のウィンドウは無効になりますので、\n"
                           "実行前に保存し、実行後、閉じてください"),
            frame_.get()))
        return;
    clear_layers(table);
    layers_restructured();
}

void CTav0App::complete_command() {
    LayerTable& table = state_.layer_table;
    // When the composite cannot be completed, compositing stays as it was.
    if (!complete_composite(table)) return;
    // Compositing goes off so that the result can be checked in the base window.
    set_compositing(false);
}

void CTav0App::stack_windows_in_layer_order() {
    const LayerTable& table = state_.layer_table;
    QList<ImageWindow*> order;
    // order_ids is read from index 1 up to count, so the base layer's window comes first. Windows
    // without a layer are added after all layer windows.
    for (int k = 1; k <= table.count(); ++k)
        if (ImageWindow* w = window_of_layer(table.order_ids[k])) order.append(w);
    for (ImageWindow* w : image_windows())
        if (!order.contains(w)) order.append(w);
    // Base first and lowest, each later layer's window a step down and in front.
    int step = 0;
    // Each frame is raised in turn, so the last one ends on top. Three windows land at (0,0),
    // (24,24) and (48,48).
    for (ImageWindow* w : order) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            frame->move(step * stack_step, step * stack_step);
            frame->raise();
        }
        ++step;
    }
}

}  // namespace tav::app
