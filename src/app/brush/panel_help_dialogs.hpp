#pragma once
#include <QDialog>
#include <map>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tav {
struct AppState;
}

namespace tav::app {

// Dialog 157, the main control panel's help: explains the bars and switches and toggles the
// same switches as the panel.
class CToolDlg2 : public QDialog {
    Q_OBJECT
public:
    explicit CToolDlg2(AppState& state, QWidget* parent = nullptr);

signals:
    // Any switch changed: the main control panel shows its boxes again.
    void switches_changed();
    void mask_changed();
    void line_mode_changed();

private:
    void sync();
    AppState& state_;
    std::map<int, QCheckBox*> checks_;
};

// Dialog 158, the brush panel's help: pages through every kind's name and help text, and
// toggles the pattern, random, stamp and rough switches.
class CBrushDlg2 : public QDialog {
    Q_OBJECT
public:
    explicit CBrushDlg2(AppState& state, QWidget* parent = nullptr);

    int page() const { return page_; }

signals:
    void switches_changed();

private:
    void show_page(int kind);
    void sync();
    AppState& state_;
    int page_ = 0;
    QLabel* name_ = nullptr;
    QLabel* help_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    std::map<int, QCheckBox*> checks_;
};

}  // namespace tav::app
