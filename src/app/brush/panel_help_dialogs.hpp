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

// Control ids of dialog 157, the main control panel's help; each control's objectName is its id.
namespace dialog157 {
inline constexpr int eyedropper_from_select_layer = 1044;
inline constexpr int eyedropper_picks_alpha = 1045;
inline constexpr int simple_line = 1071;
inline constexpr int density_test = 1072;
inline constexpr int pressure_boost = 1224;
inline constexpr int mask_on = 1126;
inline constexpr int mask_invert = 1127;
inline constexpr int mask_draw = 1136;
}  // namespace dialog157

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

// Control ids of dialog 158, the brush panel's help; each control's objectName is its id.
namespace dialog158 {
inline constexpr int pattern_mode = 1120;
inline constexpr int random_mode = 1044;
inline constexpr int stamp_mode = 1045;
inline constexpr int rough_mode = 1234;
}  // namespace dialog158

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
