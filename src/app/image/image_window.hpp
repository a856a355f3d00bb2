#pragma once
#include <QAbstractScrollArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <functional>

#include "brush/pen_tablet.hpp"
#include "brush/simple_line.hpp"
#include "brush/stroke_state.hpp"
#include "common/work_progress.hpp"
#include "image/bitmap_view.hpp"
#include "image/client_image.hpp"
#include "layers/layer_table.hpp"

namespace tav {
struct AppState;
struct StrokeContext;
struct PointerEvent;
}  // namespace tav

namespace tav::app {

class ImageWindow;

// The pointer events an image window hands to the drafter in DRAFT mode.
enum class DraftMouse { left_down, move, left_up, right_down, right_double_click };

// What an image window needs from the program around it.
class ImageWindowHost {
public:
    virtual ~ImageWindowHost() = default;
    // The window's layer pixels changed inside `rect` (window picture coordinates): composite
    // when compositing is on and redraw every window that shows the change.
    virtual void layer_pixels_changed(ImageWindow& window, Rect rect) = 0;
    // The window got the focus.
    virtual void window_activated(ImageWindow& window) = 0;
    // The window is closing; its layer keeps its data but loses its window.
    virtual void window_closing(ImageWindow& window) = 0;
    // The stroke pipeline changed the colour, the brush kind or the tip: the panels follow.
    virtual void brush_changed(const StrokeOutput& output) = 0;
    // The window lost the keyboard focus.
    virtual void window_focus_lost(ImageWindow&) {}
    // The pointer moved over the window; its picture position is in view().cursor_x, cursor_y.
    virtual void pointer_moved(ImageWindow&) {}
    // A pointer event in DRAFT mode, at picture point `image` of the window.
    virtual void drafter_mouse(ImageWindow&, DraftMouse, Point) {}
    // A left press in PAINT mode at picture point `image`.
    virtual void paint_click(ImageWindow&, Point) {}
    // A left-button event in BRUSH mode while a lasso is being drawn or moved; true when the
    // lasso took it (then no stroke is drawn).
    virtual bool lasso_mouse(ImageWindow&, DraftMouse, Point) { return false; }
    // While true the window repaints what it drew last, reading no picture: long work may be
    // writing it on another thread.
    virtual bool display_held() const { return false; }
};

// The widget that shows one image window: it turns Qt events into engine calls and puts the
// engine's client image on screen. The window's state is the engine record `view()`.
class ImageWindow : public QAbstractScrollArea {
    Q_OBJECT
public:
    ImageWindow(AppState& state, ImageWindowHost& host, QWidget* parent = nullptr);
    ~ImageWindow() override;

    CBitmapView& view() { return view_; }
    const CBitmapView& view() const { return view_; }
    CBitmapDoc& document() { return document_; }
    CLayer2* layer() const;
    QSize picture_size() const { return {view_.width, view_.height}; }

    // Puts the current title on the frame.
    void show_title();
    // Renders the picture from the layer (all of it, or `changed`) and repaints.
    void refresh(bool full, Rect changed = {}, const WorkProgress& progress = {});
    // Repaints the client area that shows this rectangle of the picture.
    void repaint_picture_rect(Rect rect);
    // The drafter's range or outlines changed: the old and the new are drawn again.
    void update_drafter_preview();
    // Runs the drafter's operation in this window; the changed rectangle in canvas coordinates.
    Rect run_drafter_operation(const WorkProgress& progress = {});
    // One zoom step at a picture point, or at the middle of the client area.
    void zoom_at(bool out, int x, int y);
    void zoom_at_centre(bool out);
    // One zoom step that keeps the picture point under client point `at` where it is.
    void zoom_at_pointer(bool out, QPoint at);
    // Sets the scroll bars from the zoom and client size; the first call also sets the start position.
    void update_scroll_range();
    // The window got the focus: takes its layer's display state.
    void take_focus_state();
    PenTablet& tablet() { return tablet_; }
    StrokeState& stroke() { return stroke_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    PointerEvent pointer_at(QPoint client);
    // The client image as last drawn, over the area; grey where the viewport has grown since.
    void paint_last_frame(QRect area);

public:
    void update_cursor();

private:
    StrokeContext stroke_context();
    // Acts on what the stroke pipeline asked for after its last call.
    void apply_stroke_output();
    void on_view_timer_fired();
    void right_click_at(QPoint client);
    int cursor_resource() const;
    void sync_scroll_bars();
    // Runs one zoom step as the magnifier does, whatever the click mode; when it zoomed, the
    // scroll position, the scroll bars, the picture and the title follow.
    void zoom_step(const std::function<bool()>& step);
    // The simple line mode's points as this window shows them, and their redraw after a change.
    LinePreview line_preview() const;
    void update_line_preview();
    LinePreview drafter_preview() const;

    AppState& state_;
    ImageWindowHost& host_;
    CBitmapDoc document_;
    CBitmapView view_;
    StrokeState stroke_;
    std::array<int, 9> custom_kinds_{};  // the custom brushes' kinds, for the right-button restore
    PenTablet tablet_;
    ClientImage client_;
    QTimer view_timer_;         // composite update, line hold or light growth: one purpose at a time
    QTimer key_release_timer_;  // a Space press within 10 ms of its release is a repeat
    bool first_shown_ = true;
    int cursor_shown_ = 0;  // resource id of the cursor on the viewport
    bool dragging_ = false;
    QPoint drag_last_;
    bool syncing_scroll_ = false;
    int wheel_zoom_delta_ = 0;         // Ctrl + wheel turns not yet worth a whole zoom step
    bool shows_line_preview_ = false;  // the simple line points were clicked here
    Rect line_preview_bounds_;         // client pixels the preview covers on screen
    Rect drafter_preview_bounds_;      // the same for the drafter's range and outlines
    bool left_down_ = false;           // the left button is held over the window
};

// The frame of one image window; its title comes from the window, not the document.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CChildFrame(ImageWindow* window, QWidget* parent = nullptr);
    ImageWindow* image_window() const { return window_; }

private:
    ImageWindow* window_;
};

}  // namespace tav::app
