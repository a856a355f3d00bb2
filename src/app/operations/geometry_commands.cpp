/*
 * Binds the window-geometry menu commands to handlers that take the app and, for most of them, the
 * active image window. Mirrors, the half turn, REPEAT COPY and the scroll rewrite the window's
 * layer at its own size, then redraw that window and report the whole window as changed. Quarter
 * turns, RESIZE, new window layers, the pattern cut and the crops change window or layer
 * structure, and each ends with everything_changed. RESIZE keeps one ResizeUndo in AppState: the
 * old window is hidden, not closed, so its undo can show it again and close the resized window.
 * Slow work runs inside a WaitProgress block that closes before any refresh.
 */
#include "operations/geometry_commands.hpp"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <optional>

#include "drafter/copy_mapping_drafter.hpp"
#include "image/image_window.hpp"
#include "image/window_render.hpp"
#include "layers/refresh_plan.hpp"
#include "operations/crop_square.hpp"
#include "operations/layer_mirror.hpp"
#include "operations/layer_resize.hpp"
#include "operations/pattern_cut.hpp"
#include "operations/repeat_copy.hpp"
#include "operations/resize_dialog.hpp"
#include "operations/resize_undo.hpp"
#include "operations/scroll_dialog.hpp"
#include "operations/window_turn.hpp"
#include "shell/command_table.hpp"
#include "shell/main_frame.hpp"
#include "shell/tav0_app.hpp"

namespace tav::app {

namespace {

// The MDI frame hosting the image window, reached through its parent widget; hiding, showing and
// closing act on this frame, not on the window itself.
QMdiSubWindow* frame_of(ImageWindow& window) {
    return qobject_cast<QMdiSubWindow*>(window.parentWidget());
}

// Window ids of all open image windows, in image_windows order, for building a whole-canvas
// refresh plan.
std::vector<int> window_ids(const CTav0App& app) {
    std::vector<int> ids;
    for (ImageWindow* w : app.image_windows()) ids.push_back(w->view().window_id);
    return ids;
}

// The layer's pixels changed in place: FIX and UNDO work on them as on a stroke.
void layer_changed_in_place(CTav0App& app, ImageWindow& window) {
    window.refresh(true);
    // whole_window gives the full view area, so the whole layer counts as touched, however little
    // the change moved.
    app.layer_pixels_changed(window, whole_window(window.view()));
}

// Layers came, went or changed size: every window follows and the whole canvas is composited.
void everything_changed(CTav0App& app) {
    // The app learns of the new layer structure first, the refresh plan is built from the layer
    // table and current window ids next, and menus are refreshed last so their state is read after
    // the change.
    app.layers_restructured();
    app.carry_out(plan_whole_refresh(app.state().layer_table, window_ids(app)));
    app.main_frame()->refresh_menus();
}

// Applies a transform that keeps the layer's size; a missing or empty layer does nothing and
// reports no change.
void change_in_place(CTav0App& app, ImageWindow& window, void (*change)(RgbaBuffer&)) {
    CLayer2* layer = window.layer();
    if (!layer || layer->pixels.empty()) return;
    change(layer->pixels);
    layer_changed_in_place(app, window);
}

// A quarter turn swaps width and height, so the scroll range and every window are refreshed. If
// the turn fails, nothing is refreshed.
void turn_quarter_command(CTav0App& app, ImageWindow& window, QuarterTurn turn) {
    {
        WaitProgress wait(app.wait_setup(), 1);
        if (!turn_window_layer(app.state().layer_table, window.view(), turn, wait.callback())) return;
    }
    // The window is rebuilt at its new size.
    window.update_scroll_range();
    everything_changed(app);
}

// Layer bounds in image coordinates with exclusive ends: a 100×50 layer at origin (10,20) gives
// {10,20,110,70}.
Rect layer_rect(const CLayer2& layer) {
    return {layer.origin_x, layer.origin_y, layer.origin_x + layer.pixels.width,
            layer.origin_y + layer.pixels.height};
}

// The drafter's last range as a rect; RESIZE overwrites it with the layer's bounds, so a later new
// window layer defaults to those.
Rect drafter_range(const AppState& state) {
    const DrafterState& d = state.drafter;
    return {d.last_range_start.x, d.last_range_start.y, d.last_range_end.x, d.last_range_end.y};
}

// Points into the layer's own byte buffer, so it must be used before that buffer changes or the
// layer leaves the table.
CopySourcePicture picture_of(const CLayer2& layer) {
    return {layer.pixels.bytes.data(), layer.pixels.width, layer.pixels.height, layer.origin_x,
            layer.origin_y};
}

// A new window and layer at `origin` holding `pixels`; FIX and UNDO start from them.
ImageWindow* window_with_pixels(CTav0App& app, RgbaBuffer pixels, Point origin) {
    // The window is made empty at the buffer's size and origin, then filled. A null window is
    // returned as null; a window without a layer comes back unfilled.
    NewWindowRequest request{WindowSource::new_data, pixels.width, pixels.height, origin.x, origin.y};
    ImageWindow* window = app.create_image_window(request);
    CLayer2* layer = window ? window->layer() : nullptr;
    if (!layer) return window;
    // The undo buffer takes its copy here, before the move on the next line leaves pixels empty.
    window->view().undo_buffer = pixels;
    layer->pixels = std::move(pixels);
    return window;
}

// Asks the resize dialog; the answers and the origin typed, or nothing when cancelled.
std::optional<std::pair<ResizeChoice, Point>> ask_resize(CTav0App& app, ResizePurpose purpose, Rect range) {
    // Yields nothing when the dialog is cancelled or accepted without a choice.
    CMySize3 dialog(purpose, range, app.main_frame());
    if (dialog.exec() != QDialog::Accepted || !dialog.choice()) return std::nullopt;
    return std::pair{*dialog.choice(), Point{dialog.model().origin_x, dialog.model().origin_y}};
}

void resize_command(CTav0App& app, ImageWindow& window) {
    AppState& state = app.state();
    LayerTable& table = state.layer_table;
    CLayer2* layer = window.layer();
    if (!layer || layer->pixels.empty()) return;
    const Rect range = layer_rect(*layer);
    DrafterState& d = state.drafter;
    // Both current and last drafter ranges become the layer's bounds, which the dialog is also
    // given as its range.
    d.range_start = d.last_range_start = {range.x0, range.y0};
    d.range_end = d.last_range_end = {range.x1, range.y1};
    const auto answer = ask_resize(app, ResizePurpose::resize_layer, range);
    if (!answer) return;
    RgbaBuffer pixels;
    {
        WaitProgress wait(app.wait_setup(), 1);
        // The resized pixels are read from the layer while it is still in the table, before
        // take_out_resized_layer removes it.
        pixels = resized_part(picture_of(*layer), range, answer->first, wait.callback());
    }
    // An empty result stops here, before any window or table change.
    if (pixels.empty()) return;

    // The window of the previous RESIZE is given up for this one.
    if (state.resize_undo.kept)
        if (ImageWindow* hidden = app.window_of_layer(state.resize_undo.old_id)) frame_of(*hidden)->close();
    // If the new window or its placement fails, the taken-out layer is put back under the original
    // view and everything is refreshed, since the table was touched.
    ResizeUndo undo = take_out_resized_layer(table, window.view().window_id);
    ImageWindow* resized = window_with_pixels(app, std::move(pixels), answer->second);
    if (!resized || !resized->layer() || !place_resized_layer(table, undo, resized->view().window_id)) {
        put_back_resized_layer(table, undo, &window.view());
        everything_changed(app);
        return;
    }
    // The undo record is replaced only on success.
    state.resize_undo = std::move(undo);
    // Hidden, not closed: RESIZE取り消し shows it again.
    frame_of(window)->hide();
    everything_changed(app);
}

// Enabled only for the window the last RESIZE produced. undo_resize puts the old layer back under
// the hidden window's view; only then is that window shown, made active, and the resized one
// closed.
void undo_resize_command(CTav0App& app, ImageWindow& window) {
    AppState& state = app.state();
    if (!resize_undo_enabled(state.resize_undo, window.view().window_id)) return;
    ImageWindow* hidden = app.window_of_layer(state.resize_undo.old_id);
    if (!hidden || !undo_resize(state.layer_table, state.resize_undo, &hidden->view())) return;
    QMdiSubWindow* hidden_frame = frame_of(*hidden);
    hidden_frame->show();
    app.main_frame()->mdi_area()->setActiveSubWindow(hidden_frame);
    frame_of(window)->close();
    everything_changed(app);
}

// Needs at least one layer, room for one more and a findable select layer; the select layer's part
// in the drafter's last range is copied at the chosen size.
void new_window_layer_command(CTav0App& app) {
    const LayerTable& table = app.state().layer_table;
    const CLayer2* select = table.layer_at(table.find_layer(table.select_id));
    if (table.count() == 0 || table.full() || !select) return;
    const Rect range = drafter_range(app.state());
    const auto answer = ask_resize(app, ResizePurpose::new_window, range);
    if (!answer) return;
    RgbaBuffer pixels;
    {
        // The select layer's range goes to a new window: a transfer.
        WaitProgress wait(app.wait_setup(), 1, WaitKind::transfer);
        pixels = resized_part(picture_of(*select), range, answer->first, wait.callback());
    }
    if (pixels.empty()) return;
    if (window_with_pixels(app, std::move(pixels), answer->second)) everything_changed(app);
}

// Copies the select layer onto the active window's layer, each placed by its origin; the same
// layer as both is refused. The active layer keeps its size, so the change is reported in place.
void repeat_copy_command(CTav0App& app, ImageWindow& window) {
    const LayerTable& table = app.state().layer_table;
    const CLayer2* select = table.layer_at(table.find_layer(table.select_id));
    CLayer2* active = window.layer();
    if (!select || !active || select == active) return;
    {
        WaitProgress wait(app.wait_setup(), 1, WaitKind::transfer);
        repeat_copy(select->pixels, {select->origin_x, select->origin_y}, active->pixels,
                    {active->origin_x, active->origin_y}, wait.callback());
    }
    layer_changed_in_place(app, window);
}

// The drawing colour with its density as alpha, for pixels a cut finds no layer under.
Rgba drawing_colour(const AppState& state) {
    const BrushSettings& b = state.brush;
    return {b.red, b.green, b.blue, b.alpha_density};
}

void pattern_cut_command(CTav0App& app) {
    auto cut = pattern_cut(app.state().layer_table, drawing_colour(app.state()));
    // No cut result means no window and no refresh.
    if (cut && window_with_pixels(app, std::move(cut->pixels), cut->origin)) everything_changed(app);
}

void crop_command(CTav0App& app, int side) {
    AppState& state = app.state();
    // A square of the given side at the drafter's last range start; the menu entries pass entries
    // 0, 1 and 2 of crop_square_sides in order.
    auto cut = crop_square(state.layer_table, state.drafter.last_range_start, side, drawing_colour(state));
    if (!cut) return;
    ImageWindow* window = window_with_pixels(app, std::move(cut->pixels), cut->origin);
    if (!window) return;
    // Zoom steps up to eight times; each step at least doubles, so a few do.
    for (int step = 0; step < 8 && window->view().magnify_factor < crop_window_magnification; ++step)
        window->zoom_at_centre(false);
    everything_changed(app);
}

void scroll_command(CTav0App& app, ImageWindow& window) {
    CLayer2* layer = window.layer();
    if (!layer || layer->pixels.empty()) return;
    CScroll1 dialog(layer->pixels, app.main_frame());
    if (dialog.exec() != QDialog::Accepted) return;
    // The amount is remembered in the settings before it is applied to the layer.
    app.state().last_scroll = dialog.amount();
    apply_scroll(layer->pixels, dialog.amount());
    layer_changed_in_place(app, window);
}

}  // namespace

void bind_geometry_commands(CTav0App& app) {
    CMainFrame& f = *app.main_frame();
    // Every handler captures this raw pointer, so the app must outlive the frame's bindings.
    CTav0App* a = &app;
    f.bind_window(cmd::flip_left_right, [a](ImageWindow& w) { change_in_place(*a, w, mirror_left_right); });
    f.bind_window(cmd::flip_up_down, [a](ImageWindow& w) { change_in_place(*a, w, mirror_up_down); });
    f.bind_window(cmd::rotate_180, [a](ImageWindow& w) { change_in_place(*a, w, turn_half); });
    f.bind_window(cmd::rotate_right_90,
                  [a](ImageWindow& w) { turn_quarter_command(*a, w, QuarterTurn::right); });
    f.bind_window(cmd::rotate_left_90,
                  [a](ImageWindow& w) { turn_quarter_command(*a, w, QuarterTurn::left); });
    f.bind_window(cmd::resize, [a](ImageWindow& w) { resize_command(*a, w); });
    f.bind_window(cmd::undo_resize, [a](ImageWindow& w) { undo_resize_command(*a, w); });
    // Re-evaluated against the active window: undo RESIZE is enabled only while the resized window
    // is active and its record is usable.
    f.set_enable_rule(cmd::undo_resize, [a] {
        const ImageWindow* w = a->main_frame()->active_image_window();
        return w && resize_undo_enabled(a->state().resize_undo, w->view().window_id);
    });
    // These handlers ignore the window passed in and work from the select layer, the drafter range
    // or the layer table.
    f.bind_window(cmd::window_to_new_window_layer, [a](ImageWindow&) { new_window_layer_command(*a); });
    f.bind_window(cmd::repeat_copy, [a](ImageWindow& w) { repeat_copy_command(*a, w); });
    f.bind_window(cmd::pattern_cut, [a](ImageWindow&) { pattern_cut_command(*a); });
    f.bind_window(cmd::crop_magnify_32, [a](ImageWindow&) { crop_command(*a, crop_square_sides[0]); });
    f.bind_window(cmd::crop_magnify_64, [a](ImageWindow&) { crop_command(*a, crop_square_sides[1]); });
    f.bind_window(cmd::crop_magnify_128, [a](ImageWindow&) { crop_command(*a, crop_square_sides[2]); });
    f.bind_window(cmd::scroll, [a](ImageWindow& w) { scroll_command(*a, w); });
}

}  // namespace tav::app
