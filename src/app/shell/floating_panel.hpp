#pragma once
#include <QDialog>

namespace tav::app {

// A panel that floats beside the image windows: closing only hides it, F1 on it asks for the
// main control panel's help, and Enter presses none of its buttons.
class FloatingPanel : public QDialog {
    Q_OBJECT
public:
    explicit FloatingPanel(QWidget* parent = nullptr);

signals:
    // The panel was closed or hidden.
    void closed();
    // F1 on the panel.
    void help_requested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tav::app
