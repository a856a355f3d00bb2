// The filter, mask and random panels: made on first show from the main control panel's buttons,
// kept in step with each other and with the image windows.
#include <QGuiApplication>
#include <QScreen>

#include "brush/brush_panel.hpp"
#include "brush/main_control_panel.hpp"
#include "brush/mask_panel.hpp"
#include "brush/random_panel.hpp"
#include "filter/filter_panel.hpp"
#include "filter/filter_rect.hpp"
#include "filter/filter_run_plan.hpp"
#include "layers/layer_panel.hpp"
#include "shell/floating_panel.hpp"
#include "shell/main_frame.hpp"
#include "shell/tav0_app.hpp"

namespace tav::app {

namespace {

using dialog131::filter_button;
using dialog131::mask_button;
using dialog131::random_button;

}  // namespace

void CTav0App::create_side_panels() {
    // Each handler captures its own button id, so the single show_side_panel serves all three
    // panels.
    for (int button : {filter_button, mask_button, random_button})
        tool_panel_->set_panel_handler(button, [this, button](bool show) { show_side_panel(button, show); });
    connect(tool_panel_, &CToolDlg1::switches_changed, this, &CTav0App::sync_switch_boxes);
    connect(tool_panel_, &CToolDlg1::brush_changed, this, &CTav0App::side_panels_follow_brush);
    // The relief brush is driven by the filter panel, so choosing it brings the panel up.
    connect(tool_panel_, &CToolDlg1::kind_chosen, this, [this](BrushKind kind) {
        // This only ever opens the filter panel. Checking panel_shown keeps an already open panel
        // from being shown and raised again whenever relief is chosen.
        if (kind == BrushKind::relief && !tool_panel_->panel_shown(filter_button))
            show_side_panel(filter_button, true);
    });
    // The chosen bar index goes straight into rebuilding the random stamp curve from the current
    // brush state.
    connect(tool_panel_, &CToolDlg1::random_colour_bar_changed, this,
            [this](int bar) { rebuild_stamp_curve(state_.random_params, bar, state_.brush); });
}

void CTav0App::show_side_panel(int button_id, bool show) {
    // This must be decided before make_side_panel runs. That call creates the missing panel, after
    // which every call would look like a later one and the panel would never be placed.
    const bool first = (button_id == filter_button && !filter_panel_) ||
                       (button_id == mask_button && !mask_panel_) ||
                       (button_id == random_button && !random_panel_);
    QDialog* panel = make_side_panel(button_id);
    // The button's shown state follows the request both ways, including when a hide request
    // arrives for a panel that was just created.
    tool_panel_->set_panel_shown(button_id, show);
    if (!show) {
        panel->hide();
        return;
    }
    panel->show();
    // Placed once shown, when the frame around it has its size.
    if (first) place_side_panel(button_id, *panel);
    // Raising on every show brings a panel that is already open back in front of the others.
    panel->raise();
}

// Below the layer panel: the filter panel at its left with the mask panel under it, the random
// panel to the filter panel's right; wherever another panel already stands, the nearest free place.
void CTav0App::place_side_panel(int button_id, QDialog& panel) {
    constexpr int gap = 8;
    const QRect layers = layer_panel_->frameGeometry();
    const int top = layers.bottom() + gap;
    QPoint preferred;
    switch (button_id) {
        case filter_button:
            preferred = {layers.left(), top};
            break;
        case mask_button:
            // When no filter panel exists yet, the mask panel asks for the filter panel's own spot
            // under the layer panel.
            preferred = {layers.left(), filter_panel_ ? filter_panel_->frameGeometry().bottom() + gap : top};
            break;
        default: {
            // Without a filter panel, a 260-pixel width is assumed for it. For example, a layer
            // panel at x = 100 gives the random panel x = 100 + 260 + 8 = 368.
            const int left = filter_panel_ ? filter_panel_->frameGeometry().right() : layers.left() + 260;
            preferred = {left + gap, top};
        }
    }
    // The preferred point is only where the search starts; place_panel_clear_of_others moves the
    // panel off any panel already standing there.
    place_panel_clear_of_others(panel, preferred);
}

QDialog* CTav0App::make_side_panel(int button_id) {
    // Any id other than the filter or mask button gets the random panel.
    switch (button_id) {
        case filter_button:
            make_filter_panel();
            return filter_panel_;
        case mask_button:
            make_mask_panel();
            return mask_panel_;
        default:
            make_random_panel();
            return random_panel_;
    }
}

void CTav0App::make_filter_panel() {
    // The panel is made once. Later calls return at once, so its connections are never doubled.
    if (filter_panel_) return;
    filter_panel_ = new CFilterDlg1(state_, frame_.get());
    connect(filter_panel_, &CFilterDlg1::run_requested, this, &CTav0App::run_filter);
    connect(filter_panel_, &CFilterDlg1::strength_changed, tool_panel_,
            [this] { tool_panel_->update_colour_display(); });
    // Closing the panel by itself clears its button, keeping the button and the panel in step.
    connect(filter_panel_, &CFilterDlg1::closed, this,
            [this] { tool_panel_->set_panel_shown(filter_button, false); });
    connect(filter_panel_, &CFilterDlg1::help_requested, tool_panel_, &CToolDlg1::show_help);
}

void CTav0App::make_mask_panel() {
    if (mask_panel_) return;
    mask_panel_ = new CMaskDlg1(state_, frame_.get());
    connect(mask_panel_, &CMaskDlg1::switches_changed, this, &CTav0App::sync_switch_boxes);
    connect(mask_panel_, &CMaskDlg1::redraw_requested, this, [this] {
        // Only the active image window is redrawn, and redrawn in full.
        if (ImageWindow* w = frame_->active_image_window()) w->refresh(true);
    });
    connect(mask_panel_, &CMaskDlg1::closed, this,
            [this] { tool_panel_->set_panel_shown(mask_button, false); });
    connect(mask_panel_, &CMaskDlg1::help_requested, tool_panel_, &CToolDlg1::show_help);
}

void CTav0App::make_random_panel() {
    if (random_panel_) return;
    random_panel_ = new CRamDlg1(state_, frame_.get());
    connect(random_panel_, &CRamDlg1::switches_changed, this, &CTav0App::sync_switch_boxes);
    connect(random_panel_, &CRamDlg1::brush_changed, tool_panel_, &CToolDlg1::refresh_from_state);
    connect(random_panel_, &CRamDlg1::brush_panel_wanted, tool_panel_, &CToolDlg1::show_brush_panel);
    connect(random_panel_, &CRamDlg1::closed, this,
            [this] { tool_panel_->set_panel_shown(random_button, false); });
    connect(random_panel_, &CRamDlg1::help_requested, tool_panel_, &CToolDlg1::show_help);
}

// Every existing set of switch boxes is re-synced. The brush panel, mask panel and random panel
// are each skipped while they do not exist.
void CTav0App::sync_switch_boxes() {
    tool_panel_->sync_switches();
    if (CBrushDlg1* brush = tool_panel_->brush_panel()) brush->sync_switches();
    if (mask_panel_) mask_panel_->sync();
    if (random_panel_) random_panel_->sync();
}

void CTav0App::side_panels_follow_brush() {
    // A hidden filter panel is not redrawn here.
    if (filter_panel_ && filter_panel_->isVisible()) filter_panel_->redraw();
    if (random_panel_) random_panel_->sync();
}

ImageWindow* CTav0App::filter_target_window() const {
    const LayerTable& table = state_.layer_table;
    // With compositing on, filters act on the window of the select layer, whatever window is
    // active. With it off, they act on the active window.
    if (table.composite_on) return window_of_layer(table.select_id);
    return frame_->active_image_window();
}

void CTav0App::run_filter(bool test) {
    if (state_.click_mode == ClickMode::DRAFT) {
        // In DRAFT mode the run covers the drafter's range, through the drafter's own run.
        DrafterState& d = state_.drafter;
        const DraftOperation before = d.operation;
        // The drafter's operation is swapped only for this run and restored afterwards, so its own
        // setting survives the filter.
        d.operation = DraftOperation::filter;
        run_drafter(test);
        d.operation = before;
        if (filter_panel_) filter_panel_->redraw();
        return;
    }
    ImageWindow* window = filter_target_window();
    // With no target window nothing runs, and the panel is not redrawn.
    if (!window) return;
    const FilterRun run =
        plan_filter_panel_run(state_.masks, state_.paper.current.data(), window->view(), test);
    const FilterRunTarget target = filter_run_target(state_, window->view(), window->layer());
    Rect done;
    {
        // The wait object lives only inside this block, so it ends before the panel redraw and the
        // layer refresh below.
        WaitProgress wait(wait_setup(), 1);
        // Each finished band is repainted at once, so the picture updates while the filter runs.
        // done receives the rectangle that was changed.
        done = filter_rect(
            state_.filter, filter_colours(state_.brush), target, run,
            [window](Rect band) { window->repaint_picture_rect(band); }, wait.callback());
    }
    // "Grey" leaves the panel's base greyed.
    if (filter_panel_) filter_panel_->redraw();
    // A test run, or a run that changed nothing, stops here. Layers, the composite and the
    // autosave are left untouched.
    if (test || rect_empty(done)) return;
    // Only a window with a layer goes through the layer refresh, which also marks its pixels as
    // changed for the autosave.
    if (window->layer()) layer_pixels_changed(*window, done);
    if (layer_panel_) layer_panel_->redraw();
}

}  // namespace tav::app
