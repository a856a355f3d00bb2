// The lasso commands: an outline drawn with the left button in BRUSH mode, then its area painted
// ("なげなわペイント") or copied and dragged to where a further click puts it down ("なげなわコピー").
#include <QMdiArea>

#include "image/window_render.hpp"
#include "layers/layer_panel.hpp"
#include "operations/lasso.hpp"
#include "shell/command_table.hpp"
#include "shell/main_frame.hpp"
#include "shell/tav0_app.hpp"

namespace tav::app {

namespace {

// The lasso waits for the outline with nothing else on screen, so the status bar says what to do.
QString lasso_prompt(LassoKind kind) {
    // Any kind other than paint gets the copy prompt.
    return kind == LassoKind::paint
               ? QStringLiteral("なげなわペイント：左ボタンで範囲を囲むと、その中を描画色で塗ります。")
               : QStringLiteral(
                     "なげなわコピー：左ボタンで範囲を囲み、クリックで持ち上げ、もう一度クリックで置きます"
                     "。");
}

}  // namespace

// Linear search by the stored id; null when no open window has it, as after that window closes or
// the lasso ends.
ImageWindow* CTav0App::lasso_window() const {
    for (ImageWindow* w : image_windows())
        if (w->view().window_id == lasso_window_id_) return w;
    return nullptr;
}

// Both lasso actions are enabled or disabled together, from the active window alone.
void CTav0App::update_lasso_commands() {
    const ImageWindow* w = frame_->active_image_window();
    const bool allowed = w && lasso_allowed(w->view(), state_.click_mode, state_.stroke_switches);
    for (const int id : {cmd::lasso_paint, cmd::lasso_copy})
        if (QAction* a = frame_->action(id)) a->setEnabled(allowed);
}

// A running lasso is ended first, putting down any held copy. The new one starts only if allowed
// and start_lasso accepts the layer; the recorded window id makes lasso_mouse ignore other
// windows.
void CTav0App::start_lasso_command(ImageWindow& window, LassoKind kind) {
    end_lasso();
    CLayer2* layer = window.layer();
    if (!layer || !lasso_allowed(window.view(), state_.click_mode, state_.stroke_switches)) return;
    if (!start_lasso(state_.lasso, kind, layer->pixels)) return;
    lasso_window_id_ = window.view().window_id;
    lasso_button_down_ = lasso_dragging_ = false;
    frame_->show_message(lasso_prompt(kind));
}

// Outline pixels go onto the window's displayed picture, not the layer, and only their bounding
// union is repainted. Points past the picture's width or height are skipped.
void CTav0App::show_lasso_outline(ImageWindow& window, const std::vector<OutlinePixel>& pixels) {
    Rect drawn;
    CDIB& dib = window.view().picture();
    for (const OutlinePixel& p : pixels) {
        if (p.at.x >= dib.width() || p.at.y >= dib.height()) continue;
        dib.set_pixel(p.at.x, p.at.y, p.shown.red, p.shown.green, p.shown.blue);
        drawn = rect_union(drawn, {p.at.x, p.at.y, p.at.x + 1, p.at.y + 1});
    }
    window.repaint_picture_rect(drawn);
}

// Called after the layer's pixels changed: the state is cleared, refresh(true) redraws the window,
// the whole window is reported changed and the layer panel redrawn.
void CTav0App::finish_lasso_paint(ImageWindow& window) {
    tav::end_lasso(state_.lasso);
    lasso_window_id_ = 0;
    frame_->show_ready();
    window.refresh(true);
    layer_pixels_changed(window, whole_window(window.view()));
    if (layer_panel_) layer_panel_->redraw();
}

// Returns true when the lasso consumed the event. Left clicks add points while the outline is
// open; once closed, a copy lasso's first click picks the copy up and the next puts it down and
// finishes.
bool CTav0App::lasso_mouse(ImageWindow& window, DraftMouse event, Point image) {
    LassoState& lasso = state_.lasso;
    if (!lasso.active || window.view().window_id != lasso_window_id_) return false;
    CLayer2* layer = window.layer();
    if (!layer) {
        end_lasso();
        return false;
    }
    const Rgb colour = state_.brush.current_colour();
    std::vector<OutlinePixel> shown;
    switch (event) {
        case DraftMouse::left_down:
            lasso_button_down_ = true;
            if (!lasso.closed) {
                add_lasso_point(lasso, image, colour, shown);
                show_lasso_outline(window, shown);
            } else if (lasso.kind == LassoKind::copy && !lasso.copy_held) {
                lasso.copy_held = lasso_dragging_ = true;
                lasso.copy_point = image;
            } else if (lasso.copy_held) {
                put_down_lasso_copy(lasso, layer->pixels);
                lasso_button_down_ = false;
                finish_lasso_paint(window);
            }
            return true;
        case DraftMouse::move:
            if (!lasso_button_down_) return true;
            if (!lasso.closed) {
                add_lasso_point(lasso, image, colour, shown);
                show_lasso_outline(window, shown);
            } else if (lasso_dragging_) {
                // The offset from the pick-up point: picked at (10,10) with the pointer at (15,8),
                // move_value is (5,-2).
                lasso.move_value = {image.x - lasso.copy_point.x, image.y - lasso.copy_point.y};
                show_lasso_picture(lasso.images, compose_lasso_copy(lasso), window.view().picture());
                window.viewport()->update();
            }
            return true;
        case DraftMouse::left_up:
            lasso_button_down_ = false;
            // Releasing after a drag only stops dragging; the copy stays held until the next
            // click.
            if (lasso_dragging_) {
                lasso_dragging_ = false;
                return true;
            }
            if (lasso.closed) return true;
            // Releasing while the outline is open closes it; a paint lasso fills and finishes at
            // once, a copy lasso waits for the pick-up click.
            close_lasso(lasso, colour, shown);
            show_lasso_outline(window, shown);
            if (lasso.kind == LassoKind::paint) {
                paint_lasso(lasso, layer->pixels, colour);
                finish_lasso_paint(window);
            }
            return true;
        default:
            return false;
    }
}

// A held copy is put down on the window's layer before the state is cleared, and only that case
// reports a layer change.
void CTav0App::end_lasso() {
    LassoState& lasso = state_.lasso;
    if (!lasso.active) return;
    ImageWindow* window = lasso_window();
    const bool put_down = lasso.copy_held && window && window->layer();
    if (put_down) put_down_lasso_copy(lasso, window->layer()->pixels);
    tav::end_lasso(state_.lasso);
    lasso_window_id_ = 0;
    lasso_button_down_ = lasso_dragging_ = false;
    frame_->show_ready();
    if (!window) return;
    window->refresh(true);  // the outline goes
    if (put_down) layer_pixels_changed(*window, whole_window(window->view()));
}

}  // namespace tav::app
