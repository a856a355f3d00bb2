#pragma once
#include <QMdiSubWindow>
#include <QWidget>
#include <memory>

#include "image/bitmap_view.hpp"

namespace tav {
struct AppState;
}

namespace tav::app {

// The widget that shows one image window's picture; the window's state is the engine record.
class ImageWindow : public QWidget {
    Q_OBJECT
public:
    ImageWindow(AppState& state, QWidget* parent = nullptr);
    ~ImageWindow() override;

    CBitmapView& view() { return view_; }
    const CBitmapView& view() const { return view_; }
    CBitmapDoc& document() { return document_; }
    // Puts the current title on the frame.
    void show_title();
    QSize picture_size() const { return {view_.width, view_.height}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppState& state_;
    CBitmapDoc document_;
    CBitmapView view_;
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
