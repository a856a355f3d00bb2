#include "image/image_window.hpp"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "shell/app_state.hpp"

namespace tav::app {

ImageWindow::ImageWindow(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
    view_.document = &document_;
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

ImageWindow::~ImageWindow() = default;

void ImageWindow::show_title() {
    const QString title = QString::fromStdString(view_.current_title());
    setWindowTitle(title);
    if (parentWidget()) parentWidget()->setWindowTitle(title);
}

void ImageWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(127, 127, 127));
    const CDIB& dib = view_.picture();
    if (!dib.valid()) return;
    // The picture's rows are stored bottom-up; row 0 on screen is the last row in memory.
    const QImage bottom_up(dib.row(dib.height() - 1), dib.width(), dib.height(), dib.row_bytes(),
                           QImage::Format_BGR888);
    painter.drawImage(0, 0, bottom_up.mirrored(false, true));
}

CChildFrame::CChildFrame(ImageWindow* window, QWidget* parent) : QMdiSubWindow(parent), window_(window) {
    setWidget(window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(window->windowTitle());
}

}  // namespace tav::app
