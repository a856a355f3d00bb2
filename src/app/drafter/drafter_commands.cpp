// The drafter panel and what the image windows hand to the drafter in DRAFT mode: ranges,
// transform corners, the perspective box, copy points, and running the operation.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "brush/main_control_panel.hpp"
#include "drafter/box_operations.hpp"
#include "drafter/copy_options.hpp"
#include "drafter/draft_target.hpp"
#include "drafter/drafter_panel.hpp"
#include "drafter/range_drawing.hpp"
#include "drafter/transform_corners.hpp"
#include "drafter/vanishing_box.hpp"
#include "layers/layer_panel.hpp"
#include "shell/main_frame.hpp"
#include "shell/tav0_app.hpp"

namespace tav::app {

namespace {

using dialog131::drafter_button;

// A window without a layer counts as having its origin at (0, 0).
Point layer_origin(const ImageWindow& window) {
    const CLayer2* own = window.layer();
    return own ? Point{own->origin_x, own->origin_y} : Point{};
}

// Converts a point in the window's image into canvas coordinates; with origin (100, 50), image
// (10, 20) becomes (110, 70).
Point canvas_point(const ImageWindow& window, Point image) {
    const Point origin = layer_origin(window);
    return {image.x + origin.x, image.y + origin.y};
}

}  // namespace

void CTav0App::create_drafter_panel() {
    // The panel is not built here; only the tool panel's drafter button handler is registered, and
    // construction waits for the first show.
    tool_panel_->set_panel_handler(drafter_button, [this](bool show) { show_drafter_panel(show); });
}

void CTav0App::show_drafter_panel(bool show) {
    // On the first call the panel is created and wired once. `closed` clears the tool panel's
    // button so it matches a panel shut from its own frame.
    const bool first = !drafter_panel_;
    if (first) {
        drafter_panel_ = new CDraftDlg1(state_, frame_.get());
        connect(drafter_panel_, &CDraftDlg1::run_requested, this, &CTav0App::run_drafter);
        connect(drafter_panel_, &CDraftDlg1::origin_change_requested, this, &CTav0App::drafter_origin_change);
        connect(drafter_panel_, &CDraftDlg1::whole_picture_requested, this, &CTav0App::drafter_whole_picture);
        connect(drafter_panel_, &CDraftDlg1::brush_changed, tool_panel_, &CToolDlg1::refresh_from_state);
        connect(drafter_panel_, &CDraftDlg1::range_changed, this, &CTav0App::drafter_shown_again);
        connect(drafter_panel_, &CDraftDlg1::closed, this,
                [this] { tool_panel_->set_panel_shown(drafter_button, false); });
        connect(drafter_panel_, &CDraftDlg1::help_requested, tool_panel_, &CToolDlg1::show_help);
    }
    tool_panel_->set_panel_shown(drafter_button, show);
    if (!show) {
        drafter_panel_->hide();
        return;
    }
    // Boxes are synced with the state before showing, since the state may have changed while the
    // panel was hidden.
    drafter_panel_->sync();
    drafter_panel_->show();
    // The panel is placed below the tool panel only the first time; after that it keeps wherever
    // it was.
    if (first) place_panel_clear_of_others(*drafter_panel_, tool_panel_->frameGeometry().bottomLeft());
    drafter_panel_->raise();
}

void CTav0App::drafter_shown_again() {
    for (ImageWindow* w : image_windows()) w->update_drafter_preview();
    if (drafter_panel_) drafter_panel_->redraw_texts();
}

void CTav0App::reset_drafter_range(int width, int height) {
    DrafterState& d = state_.drafter;
    // The range, the last range and the four transform corners are all reset to the whole
    // width×height, with corners running clockwise from the top left.
    d.range_start = d.last_range_start = {0, 0};
    d.range_end = d.last_range_end = {width, height};
    d.transform_corners = {Point{0, 0}, Point{width, 0}, Point{width, height}, Point{0, height}};
}

void CTav0App::drafter_mouse(ImageWindow& window, DraftMouse event, Point image) {
    DraftState& s = state_;
    DrafterState& d = s.drafter;
    const Point at = canvas_point(window, image);
    // Clicks build the perspective box only in perspective mode when neither point fix nor point
    // reference is on.
    const bool box_clicks = d.perspective_mode && !d.point_fix && !d.point_reference;
    switch (event) {
        case DraftMouse::left_down:
            // In perspective mode a left press never starts a range drag; without box clicks it
            // does nothing at all.
            if (d.perspective_mode) {
                if (box_clicks) perspective_step(s, at, true);
                break;
            }
            // Outside perspective mode, any left press clears the perspective box progress.
            d.perspective_state = 0;
            if (press_range(s, at).what == RangePress::transform_corner) press_transform_corner(s, at);
            break;
        case DraftMouse::move:
            // The readout gets the canvas point, the point relative to the scrolled view, and the
            // scroll offset.
            if (drafter_panel_)
                drafter_panel_->show_pointer(
                    at, {image.x - window.view().scroll_x, image.y - window.view().scroll_y},
                    {window.view().scroll_x, window.view().scroll_y});
            if (box_clicks) {
                // While building a box, moves go to `perspective_step` with false and never drag a
                // range.
                perspective_step(s, at, false);
                break;
            }
            // A move without a drag in progress returns here and skips the redraw at the end.
            if (!d.dragging) return;
            // With transform on and rotate off, a drag moves the grabbed corner; in every other
            // case it moves the range.
            if (d.transform && !d.rotate)
                drag_transform_corner(s, at);
            else
                drag_range(s, at);
            break;
        case DraftMouse::left_up:
            if (!d.dragging) return;
            // When `release_range` reports true, the operation runs at once as a real run. The
            // return avoids a second redraw, because `run_drafter` ends with one.
            if (release_range(s)) {
                drafter_shown_again();
                run_drafter(false);
                return;
            }
            break;
        case DraftMouse::right_down:
            if (box_clicks) {
                take_back_perspective_point(s);
                break;
            }
            // A right press sets the move value, but only when the brush is a copy kind.
            if (is_copy_kind(s.brush.kind)) take_move_value(s.copy_source, at);
            break;
        case DraftMouse::right_double_click: {
            if (!is_copy_kind(s.brush.kind)) return;
            const CLayer2* own = window.layer();
            // The copy point is limited by the layer's far edge in canvas coordinates, or by the
            // view size when the window has no layer.
            set_copy_point(s.copy_source, at, own ? own->origin_x + own->pixels.width : window.view().width,
                           own ? own->origin_y + own->pixels.height : window.view().height);
            break;
        }
    }
    // Every case that did not return ends here, so the previews and texts show the new state.
    drafter_shown_again();
}

void CTav0App::run_drafter(bool test) {
    const DraftTarget where = draft_target(state_, !image_windows().empty());
    if (where.refused) return;
    ImageWindow* active = frame_->active_image_window();
    ImageWindow* target = window_of_layer(where.window_id);
    // `draft_target` can name no layer window, in which case the active window is used.
    if (!target) target = active;  // a window without a layer runs on itself
    if (!target) return;
    DrafterState& d = state_.drafter;
    // `executing` is 1 during the run and 2 afterwards, and `test_run` is set only for the length
    // of the run.
    d.executing = 1;
    d.test_run = test;
    if (where.raise_first) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(target->parentWidget()))
            frame_->mdi_area()->setActiveSubWindow(frame);
    }
    target->setFocus();
    Rect changed;
    {
        WaitProgress wait(wait_setup(), 1);
        changed = target->run_drafter_operation(wait.callback());
    }
    d.test_run = false;
    d.executing = 2;
    // A real run with a non-empty change on a layer window reports the rectangle in layer-local
    // coordinates by subtracting the origin; for example, x0 = 150 with origin x 100 becomes 50.
    // Test runs, empty changes and windows without a layer get a full refresh instead.
    if (!test && !rect_empty(changed) && target->layer()) {
        const Point origin = layer_origin(*target);
        layer_pixels_changed(*target, {changed.x0 - origin.x, changed.y0 - origin.y, changed.x1 - origin.x,
                                       changed.y1 - origin.y});
    } else {
        target->refresh(true);
    }
    // When asked, the base layer's window is made active again after the run.
    if (where.raise_base_after) {
        const CLayer2* base = state_.layer_table.base_layer();
        if (ImageWindow* base_window = base ? window_of_layer(base->layer_id) : nullptr)
            if (auto* frame = qobject_cast<QMdiSubWindow*>(base_window->parentWidget()))
                frame_->mdi_area()->setActiveSubWindow(frame);
    }
    if (layer_panel_) layer_panel_->redraw();
    drafter_shown_again();
}

void CTav0App::drafter_origin_change() {
    // If `change_origin` reports false, nothing is redrawn.
    if (!change_origin(state_)) return;
    // The select layer moved: its window's title, the whole composite and the panels follow.
    if (ImageWindow* select = window_of_layer(state_.layer_table.select_id)) select->show_title();
    redraw_after_composite();
    if (layer_panel_) layer_panel_->redraw();
    drafter_shown_again();
}

void CTav0App::drafter_whole_picture() {
    ImageWindow* active = frame_->active_image_window();
    // This needs an active window that has a layer.
    if (!active || !active->layer()) return;
    whole_picture(state_, *active->layer());
    drafter_shown_again();
}

}  // namespace tav::app
