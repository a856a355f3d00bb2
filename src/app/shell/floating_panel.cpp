#include "shell/floating_panel.hpp"

#include <QHideEvent>
#include <QKeyEvent>
#include <QPushButton>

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

}  // namespace tav::app
