/*
 * Shows one picture in a scrollable MDI child and routes pointer, pen, wheel and key input into
 * the engine. Painting renders the view into an RGB32 client buffer, draws the line and drafter
 * previews into it and copies the exposed part to the screen; while the host holds the display,
 * the last buffer is shown instead. Input handlers first store the pointer position in view_, then
 * build a StrokeContext and call the stroke pipeline or the host's drafter, lasso and paint
 * handlers, and apply_stroke_output turns the pending output into repaints, host notifications and
 * view-timer changes. Scroll bars mirror view_'s scroll position, offset by the current scroll
 * limits.
 */
#include "image/image_window.hpp"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTabletEvent>
#include <QWheelEvent>
#include <cstdlib>

#include "brush/copy_brush_events.hpp"
#include "brush/custom_brushes.hpp"
#include "brush/stroke_context.hpp"
#include "brush/stroke_events.hpp"
#include "drafter/box_operations.hpp"
#include "drafter/drafter_preview.hpp"
#include "image/cursors.hpp"
#include "image/view_focus.hpp"
#include "image/view_geometry.hpp"
#include "image/view_navigation.hpp"
#include "image/window_render.hpp"
#include "image/window_setup.hpp"
#include "shell/app_state.hpp"

namespace tav::app {

namespace {

// After a Space release this timer runs for 10 ms; a Space press while it runs counts as a held
// key repeating.
constexpr int key_repeat_window_ms = 10;
// Client pixels per scroll-bar arrow step; a wheel notch moves three of them.
constexpr int wheel_scroll_step = 20;

// Engine rects end one past their last pixel while QRect's right() and bottom() are inclusive,
// hence the +1. Example: QRect(0,0,10,10) has right() 9 and becomes {0,0,10,10}; the reverse takes
// width as x1 - x0.
Rect client_rect_to_engine(const QRect& r) {
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}
QRect engine_rect_to_client(const Rect& r) {
    return QRect(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
}

}  // namespace

ImageWindow::ImageWindow(AppState& state, ImageWindowHost& host, QWidget* parent)
    : QAbstractScrollArea(parent), state_(state), host_(host) {
    // view_ points at this window's own document member, so both belong to the same window.
    view_.document = &document_;
    // Qt skips erasing the background because paintEvent covers every exposed pixel itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a pressed button are delivered, which keeps the cursor shape and the stored
    // pointer position current; tablet tracking does the same for a hovering pen.
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_TabletTracking);
    setFocusPolicy(Qt::StrongFocus);
    // Bars only for a picture that does not fit; the frame's edge is the MDI frame's own.
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Single-shot is only the starting mode; apply_stroke_output sets it again on each start
    // command.
    view_timer_.setSingleShot(true);
    connect(&view_timer_, &QTimer::timeout, this, &ImageWindow::on_view_timer_fired);
    key_release_timer_.setSingleShot(true);
    key_release_timer_.setInterval(key_repeat_window_ms);
    // Opened here for the window's life and closed in the destructor.
    open_pen_tablet(tablet_);
    update_cursor();
}

ImageWindow::~ImageWindow() {
    // The host is told first, while the window is still whole, then the tablet context is closed.
    host_.window_closing(*this);
    close_pen_tablet(tablet_);
}

CLayer2* ImageWindow::layer() const {
    return window_layer(state_.layer_table, view_);
}

void ImageWindow::show_title() {
    const QString title = QString::fromStdString(view_.current_title());
    setWindowTitle(title);
    if (parentWidget()) parentWidget()->setWindowTitle(title);
}

void ImageWindow::refresh(bool full, Rect changed, const WorkProgress& progress) {
    // refresh_window returns the data rect it rendered; a full refresh or an empty result repaints
    // the whole viewport, anything else only that rect.
    const Rect rendered = refresh_window(view_, state_, full, changed, progress);
    if (full || rect_empty(rendered))
        viewport()->update();
    else
        repaint_picture_rect(rendered);
}

void ImageWindow::repaint_picture_rect(Rect rect) {
    if (rect_empty(rect)) return;
    // The data rect is mapped through the view's zoom and scroll into client pixels and widened by
    // one pixel on each side before being invalidated.
    viewport()->update(engine_rect_to_client(client_rect_of_data_rect(view_, rect)).adjusted(-1, -1, 1, 1));
}

void ImageWindow::paintEvent(QPaintEvent* event) {
    const QRect area = event->rect().intersected(viewport()->rect());
    // While the host holds the display nothing is rendered; the buffer from the last real paint is
    // shown again.
    if (host_.display_held()) {
        paint_last_frame(area);
        return;
    }
    // The buffer is sized to the viewport on each paint, but render_client fills only the exposed
    // area.
    client_.resize(viewport()->width(), viewport()->height());
    render_client(view_, client_, client_rect_to_engine(area));
    // This QImage constructor uses client_.pixels as given, 4 bytes a pixel, so the previews drawn
    // into client_ afterwards appear in the blitted image.
    const QImage image(reinterpret_cast<const uchar*>(client_.pixels.data()), client_.width, client_.height,
                       client_.width * 4, QImage::Format_RGB32);
    const LinePreview preview = line_preview();
    draw_line_preview(preview, client_, client_rect_to_engine(area));
    // The drawn bounds are kept so the preview updates can invalidate the old overlay area as well
    // as the new one when it moves.
    line_preview_bounds_ = preview.bounds;
    const LinePreview drafter = drafter_preview();
    draw_line_preview(drafter, client_, client_rect_to_engine(area));
    drafter_preview_bounds_ = drafter.bounds;
    QPainter painter(viewport());
    // Only the exposed area is copied, to the same position in the viewport.
    painter.drawImage(area.topLeft(), image, area);
}

void ImageWindow::paint_last_frame(QRect area) {
    QPainter painter(viewport());
    // The area is filled with band grey first, so any part lying outside the last buffer's size
    // shows grey.
    painter.fillRect(area, QColor::fromRgb(ClientImage::band_grey));
    // Before the first real paint the buffer is empty and only the grey fill is shown.
    if (client_.width <= 0 || client_.height <= 0) return;
    const QImage image(reinterpret_cast<const uchar*>(client_.pixels.data()), client_.width, client_.height,
                       client_.width * 4, QImage::Format_RGB32);
    const QRect drawn = area.intersected(image.rect());
    painter.drawImage(drawn.topLeft(), image, drawn);
}

LinePreview ImageWindow::line_preview() const {
    const StrokeSwitches& sw = state_.stroke_switches;
    // No preview once the window has lost focus (shows_line_preview_ false) or while line mode is
    // off.
    if (!shows_line_preview_ || !sw.line_mode_on()) return {};
    const CLayer2* own = layer();
    // The layer's origin is passed as an offset so the preview lines up with where the layer sits;
    // without a layer the offset is zero.
    const Point offset = own ? Point{own->origin_x, own->origin_y} : Point{};
    return simple_line_preview(sw.line_points, state_.brush.stroke_mode, view_, offset, viewport()->width(),
                               viewport()->height());
}

LinePreview ImageWindow::drafter_preview() const {
    if (state_.click_mode != ClickMode::DRAFT) return {};
    const CLayer2* own = layer();
    const Point offset = own ? Point{own->origin_x, own->origin_y} : Point{};
    return tav::drafter_preview(state_, view_, offset, viewport()->width(), viewport()->height());
}

void ImageWindow::update_drafter_preview() {
    // The union of old and new bounds both erases the previous overlay and draws the current one,
    // widened by a pixel like repaint_picture_rect.
    const Rect shown = rect_union(drafter_preview_bounds_, drafter_preview().bounds);
    if (!rect_empty(shown)) viewport()->update(engine_rect_to_client(shown).adjusted(-1, -1, 1, 1));
}

Rect ImageWindow::run_drafter_operation(const WorkProgress& progress) {
    const Rect changed = run_draft_operation(state_, view_, layer(), stroke_, tablet_, progress);
    // The stroke output left by the draft operation is taken and not applied here; only the
    // changed rect goes back to the caller.
    take_stroke_output(stroke_);
    return changed;
}

void ImageWindow::update_line_preview() {
    const Rect shown = rect_union(line_preview_bounds_, line_preview().bounds);
    if (!rect_empty(shown)) viewport()->update(engine_rect_to_client(shown));
}

void ImageWindow::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Like any scrolled view, the picture keeps its place at the top-left when the window resizes.
    view_.scroll_x += viewport()->width() / 2 - view_.half_client_width;
    view_.scroll_y += viewport()->height() / 2 - view_.half_client_height;
    view_.half_client_width = viewport()->width() / 2;
    view_.half_client_height = viewport()->height() / 2;
    update_scroll_range();
}

void ImageWindow::update_scroll_range() {
    // The first scroll position is set once, on the first resize that gives the viewport a
    // non-zero width.
    if (first_shown_ && viewport()->width() > 0) {
        set_first_scroll_position(view_);
        first_shown_ = false;
    }
    // Clamping comes before the bars so they mirror a scroll position that is already in range.
    clamp_scroll_to_window(view_, viewport()->width(), viewport()->height());
    sync_scroll_bars();
    viewport()->update();
}

void ImageWindow::sync_scroll_bars() {
    // A bar at 0 shows the picture's top or left edge with its band; a page is the client area.
    ScrollLimits limits = window_scroll_limits(view_, viewport()->width(), viewport()->height());
    // Bars that are up take room; a picture that fits the whole window needs none.
    if (picture_fits_window(view_, width(), height())) {
        limits.max_x = limits.min_x;
        limits.max_y = limits.min_y;
        view_.scroll_x = limits.min_x;
        view_.scroll_y = limits.min_y;
    }
    // Setting range and value makes the bars call scrollContentsBy; the flag makes it ignore those
    // calls so they do not write back into view_ midway.
    syncing_scroll_ = true;
    horizontalScrollBar()->setRange(0, limits.max_x - limits.min_x);
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
    horizontalScrollBar()->setSingleStep(wheel_scroll_step);
    // Bar values are scroll positions minus the minimum. Example: min_x -50 and scroll_x 30 give
    // bar value 80.
    horizontalScrollBar()->setValue(view_.scroll_x - limits.min_x);
    verticalScrollBar()->setRange(0, limits.max_y - limits.min_y);
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
    verticalScrollBar()->setSingleStep(wheel_scroll_step);
    verticalScrollBar()->setValue(view_.scroll_y - limits.min_y);
    syncing_scroll_ = false;
}

void ImageWindow::scrollContentsBy(int, int) {
    if (syncing_scroll_) return;
    const ScrollLimits limits = window_scroll_limits(view_, viewport()->width(), viewport()->height());
    // The reverse of sync_scroll_bars: a user-moved bar value plus the minimum becomes the scroll
    // position.
    view_.scroll_x = limits.min_x + horizontalScrollBar()->value();
    view_.scroll_y = limits.min_y + verticalScrollBar()->value();
    viewport()->update();
}

void ImageWindow::zoom_step(const std::function<bool()>& step) {
    const ClickMode mode = state_.click_mode;
    // The step runs with the click mode set to MAGNIFY, and the user's mode is put back whatever
    // the step returns.
    state_.click_mode = ClickMode::MAGNIFY;
    const bool zoomed = step();
    state_.click_mode = mode;
    // Nothing is updated when the step reports no zoom change.
    if (!zoomed) return;
    clamp_scroll_to_window(view_, viewport()->width(), viewport()->height());
    sync_scroll_bars();
    viewport()->update();
    rebuild_titles(view_, state_);
    show_title();
}

void ImageWindow::zoom_at(bool out, int x, int y) {
    zoom_step([&] { return zoom(view_, out, x, y, viewport()->width(), viewport()->height()); });
}

void ImageWindow::zoom_at_centre(bool out) {
    // The client centre is converted to picture coordinates because zoom_at takes picture points.
    const Point centre = picture_from_client(view_, viewport()->width() / 2, viewport()->height() / 2);
    zoom_at(out, centre.x, centre.y);
}

void ImageWindow::zoom_at_pointer(bool out, QPoint at) {
    zoom_step([&] {
        return tav::zoom_at_pointer(view_, out, at.x(), at.y(), viewport()->width(), viewport()->height());
    });
}

void ImageWindow::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        // Without Ctrl the base class moves the scroll bars, which reaches view_ through
        // scrollContentsBy.
        QAbstractScrollArea::wheelEvent(event);  // the scroll bars move the view
        return;
    }
    // A notch is 120; finer wheels add up to whole steps.
    wheel_zoom_delta_ += event->angleDelta().y();
    const QPoint at = event->position().toPoint();  // the viewport's own coordinates
    // Example: three finer steps of 40 zoom in once on the third and leave 0; a delta of -250
    // zooms out twice and leaves -10 for the next event.
    while (std::abs(wheel_zoom_delta_) >= 120) {
        const bool out = wheel_zoom_delta_ < 0;
        wheel_zoom_delta_ += out ? 120 : -120;
        zoom_at_pointer(out, at);
    }
    event->accept();
}

void ImageWindow::take_focus_state() {
    const FocusUpdate update = on_focus_gained(view_, state_.layer_table);
    // The active layer becomes this window's; the flags from on_focus_gained decide whether scroll
    // ranges, a full render or the titles are redone.
    state_.layer_table.active_id = view_.window_id;
    if (update.zoom_reset) update_scroll_range();
    if (update.full_render) refresh(true);
    if (update.titles_changed) {
        rebuild_titles(view_, state_);
        show_title();
    }
}

PointerEvent ImageWindow::pointer_at(QPoint client) {
    // The client position is stored in view_ because key events carry none; the Space handlers
    // reuse it.
    view_.mouse_x = client.x();
    view_.mouse_y = client.y();
    const Point p = picture_from_client(view_, client.x(), client.y());
    view_.cursor_x = p.x;
    view_.cursor_y = p.y;
    return {{client.x(), client.y()}, p};
}

StrokeContext ImageWindow::stroke_context() {
    // The custom brush kinds are rebuilt from the brush list each time a context is made.
    custom_kinds_ = custom_brush_kinds(state_.custom_brushes);
    StrokeContext ctx{state_, view_, layer(), stroke_, tablet_};
    ctx.custom_brush_kinds = custom_kinds_;
    // Tone paint while the window does not show tones; extended tone limits the brush to the
    // tone paint panel's channel.
    const ToneEngine& tones = state_.layer_table.tones;
    const ToneParams params = ToneParams::from_array(view_.tone_params);
    // tone_display decides between the two: tone paint applies only when it is not 2, extended
    // tone only when it is 2.
    ctx.tools.tone_paint = tones.paint.tone_paint && view_.tone_display != 2;
    ctx.tools.extended_tone = params.extended && view_.tone_display == 2;
    ctx.tools.tone_channel = tones.paint.channel;
    return ctx;
}

void ImageWindow::apply_stroke_output() {
    const StrokeOutput out = take_stroke_output(stroke_);
    // Each of the first refresh_count rects becomes one host notification.
    for (int i = 0; i < out.refresh_count; ++i) host_.layer_pixels_changed(*this, out.refresh[i]);
    if (out.window_redraw) viewport()->update();
    if (out.line_preview_changed) {
        shows_line_preview_ = true;
        update_line_preview();
    }
    repaint_picture_rect(out.repaint_rect);  // the copy preview, drawn into the picture directly
    if (out.composite_update_due) host_.layer_pixels_changed(*this, out.composite_rect);
    if (out.colour_changed || out.brush_selection_changed || out.tip_preview_changed)
        host_.brush_changed(out);
    // keep leaves the timer as it is; start sets single-shot unless the output asks for repeating,
    // then starts or restarts it with the given delay.
    switch (out.timer.action) {
        case TimerCommand::keep:
            break;
        case TimerCommand::stop:
            view_timer_.stop();
            break;
        case TimerCommand::start:
            view_timer_.setSingleShot(!out.timer.repeating);
            view_timer_.start(out.timer.delay_ms);
            break;
    }
}

void ImageWindow::on_view_timer_fired() {
    // Timer ticks go through the same context and output path as pointer input.
    StrokeContext ctx = stroke_context();
    on_view_timer(ctx);
    apply_stroke_output();
}

void ImageWindow::mousePressEvent(QMouseEvent* event) {
    const PointerEvent p = pointer_at(event->position().toPoint());
    StrokeContext ctx = stroke_context();
    const bool left = event->button() == Qt::LeftButton;
    const bool right = event->button() == Qt::RightButton;
    switch (state_.click_mode) {
        case ClickMode::MAGNIFY:
            // MAGNIFY: left zooms in and right zooms out at the picture point; returning early
            // skips apply_stroke_output because no stroke ran.
            if (left || right) zoom_at(right, p.image.x, p.image.y);
            return;
        case ClickMode::SCROLL:
            // SCROLL: left starts a drag handled in mouseMoveEvent; right still goes to the stroke
            // pipeline.
            if (left) {
                dragging_ = true;
                drag_last_ = event->position().toPoint();
            }
            if (right) right_button_down(ctx, p);
            break;
        case ClickMode::DRAFT:
            // The drafter takes the buttons; the stroke pipeline only reads the pen.
            if (left) {
                left_down_ = true;
                begin_stroke(ctx, p);
                host_.drafter_mouse(*this, DraftMouse::left_down, p.image);
            }
            if (right) host_.drafter_mouse(*this, DraftMouse::right_down, p.image);
            break;
        case ClickMode::PAINT:
            // PAINT: left goes only to the host's paint click; right acts as in other modes.
            if (left) {
                host_.paint_click(*this, p.image);
                return;
            }
            if (right) right_button_down(ctx, p);
            break;
        default:
            // Other modes: the lasso gets the left press first, and when it takes it no stroke
            // begins.
            if (left && host_.lasso_mouse(*this, DraftMouse::left_down, p.image)) return;
            if (left) begin_stroke(ctx, p);
            if (right) right_button_down(ctx, p);
            break;
    }
    apply_stroke_output();
}

void ImageWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    update_cursor();
    // Each move scrolls by the distance from the previous point, then clamps and resyncs the bars;
    // pointer tracking below still runs.
    if (dragging_ && state_.click_mode == ClickMode::SCROLL) {
        const QPoint moved = at - drag_last_;
        drag_last_ = at;
        scroll_by_drag(view_, moved.x(), moved.y());
        clamp_scroll_to_window(view_, viewport()->width(), viewport()->height());
        sync_scroll_bars();
        viewport()->update();
    }
    const PointerEvent p = pointer_at(at);
    host_.pointer_moved(*this);
    // In DRAFT mode moves go only to the drafter: no stroke extension and no output applied.
    if (state_.click_mode == ClickMode::DRAFT) {
        host_.drafter_mouse(*this, DraftMouse::move, p.image);
        return;
    }
    if (host_.lasso_mouse(*this, DraftMouse::move, p.image)) return;
    StrokeContext ctx = stroke_context();
    extend_stroke(ctx, p);
    apply_stroke_output();
}

void ImageWindow::mouseReleaseEvent(QMouseEvent* event) {
    const PointerEvent p = pointer_at(event->position().toPoint());
    StrokeContext ctx = stroke_context();
    if (event->button() == Qt::LeftButton) {
        dragging_ = false;
        if (state_.click_mode == ClickMode::DRAFT) {
            // left_up reaches the drafter only after a left_down this window sent; the stroke ends
            // and its output is applied first.
            const bool was_down = left_down_;
            left_down_ = false;
            end_stroke(ctx, p);
            apply_stroke_output();
            if (was_down) host_.drafter_mouse(*this, DraftMouse::left_up, p.image);
            return;
        }
        if (host_.lasso_mouse(*this, DraftMouse::left_up, p.image)) return;
        // In MAGNIFY mode no stroke began, so none is ended; the output is still applied below.
        if (state_.click_mode != ClickMode::MAGNIFY) end_stroke(ctx, p);
    } else if (event->button() == Qt::RightButton) {
        right_button_up(ctx, p);
    }
    apply_stroke_output();
}

void ImageWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    const PointerEvent p = pointer_at(event->position().toPoint());
    const bool left = event->button() == Qt::LeftButton;
    if (state_.click_mode == ClickMode::SCROLL) {
        // SCROLL: a left double click zooms in, any other button zooms out.
        zoom_at(!left, p.image.x, p.image.y);
        return;
    }
    if (state_.click_mode == ClickMode::MAGNIFY) return;
    if (state_.click_mode == ClickMode::DRAFT) {
        if (left) {
            // The second press counts as another left_down, so the following release sends
            // left_up.
            left_down_ = true;
            host_.drafter_mouse(*this, DraftMouse::left_down, p.image);
        } else if (event->button() == Qt::RightButton) {
            host_.drafter_mouse(*this, DraftMouse::right_double_click, p.image);
        }
        return;
    }
    // The second press of a double click acts like any press.
    if (left && state_.click_mode == ClickMode::PAINT) {
        host_.paint_click(*this, p.image);
        return;
    }
    if (left && host_.lasso_mouse(*this, DraftMouse::left_down, p.image)) return;
    StrokeContext ctx = stroke_context();
    if (left)
        begin_stroke(ctx, p);
    else if (event->button() == Qt::RightButton)
        right_double_click(ctx, p);
    apply_stroke_output();
}

void ImageWindow::tabletEvent(QTabletEvent* event) {
    // The pen's pressure joins the queue; Qt then sends the matching mouse event, which fetches it.
    receive_pen_sample(tablet_, std::clamp(static_cast<int>(event->pressure() * 255.0 + 0.5), 0, 255),
                       static_cast<std::uint32_t>(event->pointerType()));
    event->ignore();
}

bool ImageWindow::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::TabletPress || event->type() == QEvent::TabletMove ||
        event->type() == QEvent::TabletRelease) {
        tabletEvent(static_cast<QTabletEvent*>(event));
        // Tablet events on the viewport skip the base class and go straight to tabletEvent; false
        // reports them as not handled.
        return false;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void ImageWindow::right_click_at(QPoint client) {
    // A whole right click at one point: down and up share one context and their output is applied
    // once.
    const PointerEvent p = pointer_at(client);
    StrokeContext ctx = stroke_context();
    right_button_down(ctx, p);
    right_button_up(ctx, p);
    apply_stroke_output();
}

void ImageWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const QPoint at(view_.mouse_x, view_.mouse_y);
    if (key_release_timer_.isActive()) {
        // Pressed again within 10 ms of its release: a held key repeating, read as a double click.
        key_release_timer_.stop();
        const PointerEvent p = pointer_at(at);
        StrokeContext ctx = stroke_context();
        right_double_click(ctx, p);
        apply_stroke_output();
        return;
    }
    // Auto-repeat presses outside the 10 ms window are dropped, so holding Space acts once.
    if (event->isAutoRepeat()) return;
    const PointerEvent p = pointer_at(at);
    StrokeContext ctx = stroke_context();
    const bool copy_kind = copy_space_down(ctx, p);  // a copy brush sets its source instead
    apply_stroke_output();
    // When no copy brush took the press, Space acts as a right click at the pointer, except in
    // MAGNIFY mode.
    if (!copy_kind && state_.click_mode != ClickMode::MAGNIFY) right_click_at(at);
}

void ImageWindow::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space) {
        QAbstractScrollArea::keyReleaseEvent(event);
        return;
    }
    // The timer restarts on every release, auto-repeat ones included, so each repeat press falls
    // inside the window; only a real release reaches copy_space_up.
    key_release_timer_.start();
    if (event->isAutoRepeat()) return;
    const PointerEvent p = pointer_at(QPoint(view_.mouse_x, view_.mouse_y));
    StrokeContext ctx = stroke_context();
    copy_space_up(ctx, p);
    apply_stroke_output();
}

void ImageWindow::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // Tool overlays go with the focus.
    shows_line_preview_ = false;
    // Clearing the flag before invalidating the old bounds erases the line preview; the host is
    // told last.
    update_line_preview();
    host_.window_focus_lost(*this);
}

int ImageWindow::cursor_resource() const {
    // Each fixed click mode has its own cursor resource id; only BRUSH mode goes on to choose by
    // tablet and brush kind.
    switch (state_.click_mode) {
        case ClickMode::MAGNIFY:
            return 140;
        case ClickMode::SCROLL:
            return 137;
        case ClickMode::PAINT:
            return 139;
        case ClickMode::DRAFT:
            return 138;
        case ClickMode::BRUSH:
            break;
    }
    // Without a tablet context or an active pen BRUSH mode uses one fallback id; otherwise
    // eyedropper and eraser have their own and every other brush kind shares one.
    if (tablet_.context == 0 || !stroke_.pen_active) return 188;
    return state_.brush.kind == BrushKind::eyedropper ? 142
           : state_.brush.kind == BrushKind::eraser   ? 143
                                                      : 141;
}

void ImageWindow::update_cursor() {
    // Called on every pointer move: the cursor is only replaced when its picture changes.
    const int resource = cursor_resource();
    if (resource == cursor_shown_) return;
    cursor_shown_ = resource;
    viewport()->setCursor(program_cursor(resource));
}

// setWidget places the window inside this frame, and WA_DeleteOnClose deletes the frame, and with
// it the window, on close. The title is copied once here; show_title keeps it current through
// parentWidget().
CChildFrame::CChildFrame(ImageWindow* window, QWidget* parent) : QMdiSubWindow(parent), window_(window) {
    setWidget(window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(window->windowTitle());
}

}  // namespace tav::app
