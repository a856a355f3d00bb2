#pragma once
#include <QDialog>
#include <map>

#include "shell/floating_panel.hpp"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLineEdit;

namespace tav {
struct AppState;
}

namespace tav::app {

// Control ids of dialog 180; each control's objectName is its id.
namespace dialog180 {
inline constexpr int fill_whole = 1138;
inline constexpr int fill_same_colour = 1139;
inline constexpr int fill_connected = 1140;
inline constexpr int threshold_red = 1141;
inline constexpr int threshold_green = 1143;
inline constexpr int threshold_blue = 1144;
inline constexpr int threshold_alpha = 1145;
inline constexpr int rgb_and_alpha = 1142;
inline constexpr int slow_display = 1146;
inline constexpr int from_select = 1044;
inline constexpr int auto_alpha_mask = 1045;
inline constexpr int composite_normal = 1307;
inline constexpr int composite_select_to_active = 1308;
inline constexpr int composite_active_to_select = 1309;
inline constexpr int colour_button = 1170;
}  // namespace dialog180

// Dialog 180, the paint panel: how a click in PAINT mode fills.
class CPaintDlg1 : public FloatingPanel {
    Q_OBJECT
public:
    explicit CPaintDlg1(AppState& state, QWidget* parent = nullptr);

    // Every control shown again from the settings.
    void sync();

signals:
    // "色設定" chose a new drawing colour.
    void colour_changed();

private:
    QLineEdit* add_threshold(QGridLayout* grid, int row, const char* label, int id, int* value);
    void threshold_edited(int id, int* value);
    void tri_state_clicked(int id);
    void choose_colour();

    AppState& state_;
    QButtonGroup* fill_modes_ = nullptr;
    QButtonGroup* composite_fills_ = nullptr;
    std::map<int, QLineEdit*> thresholds_;
    std::map<int, QCheckBox*> checks_;
};

}  // namespace tav::app
