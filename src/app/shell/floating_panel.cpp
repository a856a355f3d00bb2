#include "shell/floating_panel.hpp"

#include <QApplication>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <vector>

#include "image/view_navigation.hpp"

namespace tav::app {

FloatingPanel::FloatingPanel(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void FloatingPanel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A panel's buttons act at once (presets, runs); a stray Enter must not press one.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
}

void FloatingPanel::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) emit closed();
}

void FloatingPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        emit help_requested();
        return;
    }
    QDialog::keyPressEvent(event);
}

void place_panel_clear_of_others(QWidget& panel, QPoint preferred) {
    constexpr int gap = 8;
    // A window manager frames a new window some time after it is shown, and Qt knows a frame only
    // then: an unframed panel is taken to have the frame of a framed one, or a usual title bar.
    QList<QWidget*> panels;
    QMargins frame(4, 28, 4, 4);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || !qobject_cast<QDialog*>(top) || top->isModal()) continue;
        const QRect f = top->frameGeometry(), g = top->geometry();
        if (f != g)
            frame = QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                             f.bottom() - g.bottom());
        if (top != &panel) panels.append(top);
    }
    const auto frame_of = [&frame](const QWidget* w) {
        return w->frameGeometry() != w->geometry() ? w->frameGeometry() : w->geometry().marginsAdded(frame);
    };
    std::vector<Rect> taken;
    for (const QWidget* other : panels) {
        const QRect f = frame_of(other);
        taken.push_back({f.left(), f.top(), f.right() + 1, f.bottom() + 1});
    }
    const QRect own = frame_of(&panel);
    const QRect s = (panel.screen() ? panel.screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const Point at = free_panel_spot({s.left(), s.top(), s.right() + 1, s.bottom() + 1}, taken, own.width(),
                                     own.height(), {preferred.x(), preferred.y()}, gap);
    // The frame's corner goes there; the panel itself sits inside the frame.
    const QPoint inside = panel.geometry().topLeft() - own.topLeft();
    panel.setGeometry(QRect(QPoint(at.x, at.y) + inside, panel.size()));
}

}  // namespace tav::app
