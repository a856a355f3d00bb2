// The paint fill: PAINT mode's click on an image window, the paint panel and the menu's whole fill.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "brush/main_control_panel.hpp"
#include "image/window_render.hpp"
#include "layers/layer_panel.hpp"
#include "layers/refresh_plan.hpp"
#include "operations/paint_click.hpp"
#include "operations/paint_panel.hpp"
#include "shell/command_table.hpp"
#include "shell/main_frame.hpp"
#include "shell/tav0_app.hpp"
#include "shell/wait_dialog.hpp"

namespace tav::app {

namespace {

// The busy cursor while a fill runs; Qt keeps it until the fill returns.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

Rect in_layer(const CLayer2& layer, Rect canvas) {
    return {canvas.x0 - layer.origin_x, canvas.y0 - layer.origin_y, canvas.x1 - layer.origin_x,
            canvas.y1 - layer.origin_y};
}

}  // namespace

void CTav0App::bind_fill_commands() {
    CMainFrame& f = *frame_;
    // Any other command ends a lasso first, putting a moved copy down.
    for (const CommandInfo& info : command_table()) {
        if (info.id == cmd::lasso_paint || info.id == cmd::lasso_copy) continue;
        if (QAction* a = f.action(info.id)) connect(a, &QAction::triggered, this, [this] { end_lasso(); });
    }
    f.bind_window(cmd::paint_fill, [this](ImageWindow& w) { fill_window_command(w); });
    f.bind_window(cmd::lasso_paint, [this](ImageWindow& w) { start_lasso_command(w, LassoKind::paint); });
    f.bind_window(cmd::lasso_copy, [this](ImageWindow& w) { start_lasso_command(w, LassoKind::copy); });
    // After the frame's own menu refresh on activation, which enables every window command. The
    // window comes with the signal: the frame may be going away.
    const QPointer<QAction> paint = f.action(cmd::lasso_paint), copy = f.action(cmd::lasso_copy);
    connect(f.mdi_area(), &QMdiArea::subWindowActivated, this, [this, paint, copy](QMdiSubWindow* sub) {
        const auto* w = sub ? qobject_cast<ImageWindow*>(sub->widget()) : nullptr;
        const bool allowed = w && lasso_allowed(w->view(), state_.click_mode, state_.stroke_switches);
        for (QAction* a : {paint.data(), copy.data()})
            if (a) a->setEnabled(allowed);
    });
}

void CTav0App::create_paint_panel() {
    tool_panel_->set_panel_handler(dialog131::paint_button, [this](bool show) { show_paint_panel(show); });
    connect(tool_panel_, &CToolDlg1::click_mode_changed, this, [this] {
        end_lasso();
        update_lasso_commands();
    });
}

void CTav0App::show_paint_panel(bool show) {
    const bool first = !paint_panel_;
    if (first) {
        paint_panel_ = new CPaintDlg1(state_, frame_.get());
        connect(paint_panel_, &CPaintDlg1::colour_changed, tool_panel_, &CToolDlg1::refresh_from_state);
        connect(paint_panel_, &CPaintDlg1::closed, this,
                [this] { tool_panel_->set_panel_shown(dialog131::paint_button, false); });
        connect(paint_panel_, &CPaintDlg1::help_requested, tool_panel_, &CToolDlg1::show_help);
    }
    tool_panel_->set_panel_shown(dialog131::paint_button, show);
    if (!show) {
        paint_panel_->hide();
        return;
    }
    paint_panel_->sync();
    paint_panel_->show();
    if (first) place_panel_clear_of_others(*paint_panel_, tool_panel_->frameGeometry().bottomLeft());
    paint_panel_->raise();
}

void CTav0App::paint_click(ImageWindow& window, Point image) {
    end_lasso();
    const std::optional<PaintClickPlan> plan = plan_paint_click(state_, window.view(), image);
    if (!plan) return;
    window.refresh(true);
    CLayer2& target = *plan->layers.target;
    const CLayer2& tested = *plan->layers.source;
    ImageWindow* shown = window_of_layer(target.layer_id);
    FillProgress progress;
    progress.redraw_every_seed = state_.paint.slow_display == TriState::on;
    if (shown) {
        // What is filled so far, on the target's window.
        progress.redraw = [shown, &target, &tested](const Rect& filled) {
            const Rect canvas{filled.x0 + tested.origin_x, filled.y0 + tested.origin_y,
                              filled.x1 + tested.origin_x, filled.y1 + tested.origin_y};
            shown->refresh(false, in_layer(target, canvas));
            shown->viewport()->repaint();
        };
    }
    PaintClickResult result;
    {
        BusyCursor busy;
        // A connected fill has no end known in advance: the wait dialog shows it is working.
        WaitProgress wait(wait_setup(), 0);
        progress.busy = [&wait] { wait.report(0); };
        result = run_paint_click(*plan, progress);
    }
    after_fill(target, result.canvas_dirty);
}

void CTav0App::fill_window_command(ImageWindow& window) {
    std::optional<PaintClickResult> result;
    {
        BusyCursor busy;
        // The whole fill tells only that it is working, every 40000 pixels.
        WaitProgress wait(wait_setup(), 0);
        result = fill_window_layer(state_, window.view(), [&wait] { wait.report(0); });
    }
    if (result) after_fill(*result->target, result->canvas_dirty);
}

void CTav0App::after_fill(CLayer2& target, Rect canvas_dirty) {
    if (canvas_dirty.empty()) return;
    const Rect changed = in_layer(target, canvas_dirty);
    note_pixels_changed(target.layer_id);
    if (ImageWindow* shown = window_of_layer(target.layer_id)) shown->refresh(false, changed);
    carry_out(plan_layer_refresh(state_.layer_table, target.layer_id, changed));
    if (layer_panel_) layer_panel_->redraw();
}

}  // namespace tav::app
