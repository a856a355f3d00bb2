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

// Moves a panel that is opening for the first time to a free place near `preferred` (the top-left
// of its frame, screen coordinates): clear of every other visible panel's frame, title bar included.
void place_panel_clear_of_others(QWidget& panel, QPoint preferred);

}  // namespace tav::app
