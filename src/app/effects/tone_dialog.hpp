#pragma once
#include <QDialog>
#include <map>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace tav {
struct AppState;
}

namespace tav::app {

// Control ids of dialog 208; each control's objectName is its id.
namespace dialog208 {
inline constexpr int show_real = 1284;
inline constexpr int show_tone = 1285;
inline constexpr int convert = 1286;
inline constexpr int set_buttons[10] = {1292, 1293, 1294, 1295, 1296, 1300, 1301, 1303, 1304, 1305};
inline constexpr int completion = 1044;
inline constexpr int custom = 1297;
inline constexpr int extended = 1302;
inline constexpr int alpha_mask = 1299;
inline constexpr int invert = 1308;
inline constexpr int colour_tone = 1045;
inline constexpr int colour_tone2 = 1307;
inline constexpr int colour_kept = 1306;
inline constexpr int preview = 1291;
inline constexpr int band_strip = 1298;
}  // namespace dialog208

// Dialog 208, "トーン変換": how the window shows its picture as a screen tone, and the tables.
// The switches are the tone engine's and last for the program's run.
class CToneDlg1;

// The pattern strip (frame 1298) while custom tone is on: click a pattern, then a band to place
// it there; a right click on a band clears it; the wheel pages the patterns.
class ToneBandStripView : public QWidget {
    Q_OBJECT
public:
    ToneBandStripView(AppState& state, QWidget* parent);

signals:
    void bands_changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    AppState& state_;
    int held_ = -1;
    int page_ = 0;
};

class CToneDlg1 : public QDialog {
    Q_OBJECT
public:
    CToneDlg1(AppState& state, QWidget* parent = nullptr);

private:
    void sync();
    void choose_set(int set);
    void toggled(int id);
    void redraw_preview();

    AppState& state_;
    std::map<int, QCheckBox*> checks_;
    std::map<int, QRadioButton*> radios_;
    QLabel* preview_ = nullptr;
    ToneBandStripView* bands_ = nullptr;
};

}  // namespace tav::app
