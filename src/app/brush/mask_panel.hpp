#pragma once
#include <QDialog>
#include <map>

#include "shell/floating_panel.hpp"

class QButtonGroup;
class QCheckBox;

namespace tav {
struct AppState;
}

namespace tav::app {

// Control ids of dialog 159; each control's objectName is its id.
namespace dialog159 {
inline constexpr int transparent_radio = 1131;
inline constexpr int red_radio = 1132;
inline constexpr int green_radio = 1133;
inline constexpr int blue_radio = 1134;
inline constexpr int mask_on = 1126;
inline constexpr int mask_invert = 1127;
inline constexpr int mask_draw = 1045;
inline constexpr int help_button = 1119;
inline constexpr int darken = 1044;
inline constexpr int apply_button = 1135;
}  // namespace dialog159

// Dialog 159, the mask panel: the three mask switches and how a masked pixel is shown.
class CMaskDlg1 : public FloatingPanel {
    Q_OBJECT
public:
    explicit CMaskDlg1(AppState& state, QWidget* parent = nullptr);

    // The boxes and radios shown again from the shared switches; `opening` when the panel opens.
    void sync(bool opening = false);
    // The help dialog 164, modal.
    void show_help();

signals:
    // A mask switch changed here: the other panels show it too.
    void switches_changed();
    // The active layer's window is to be drawn again (tint, switches, "反映").
    void redraw_requested();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void choose_colour(int colour);
    void on_darken(bool on);

    AppState& state_;
    bool darken_ = false;
    std::map<int, QCheckBox*> checks_;
    QButtonGroup* colours_ = nullptr;
};

// Control ids of dialog 164; each control's objectName is its id.
namespace dialog164 {
inline constexpr int mask_on = 1126;
inline constexpr int mask_invert = 1127;
inline constexpr int mask_draw = 1045;
}  // namespace dialog164

// Dialog 164, the mask panel's help: the explanation and the same three switches.
class CMaskDlg2 : public QDialog {
    Q_OBJECT
public:
    explicit CMaskDlg2(AppState& state, QWidget* parent = nullptr);

signals:
    void switches_changed();

private:
    void sync();
    AppState& state_;
    std::map<int, QCheckBox*> checks_;
};

}  // namespace tav::app
