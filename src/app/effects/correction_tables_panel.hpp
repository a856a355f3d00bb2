#pragma once
#include <QWidget>

#include "shell/floating_panel.hpp"

namespace tav {
struct AppState;
}

namespace tav::app {

// Control ids of dialog 183; each control's objectName is its id.
namespace dialog183 {
inline constexpr int bars = 1173;
inline constexpr int mode_composite_density = 1177;  // then 1178 .. 1180 for modes 2 .. 4
inline constexpr int edit_set = 1182;
inline constexpr int edit_smooth = 1183;
inline constexpr int edit_two_point = 1184;
inline constexpr int curve_dialog = 1043;
inline constexpr int reset = 1161;
inline constexpr int invert = 1162;
inline constexpr int preset1 = 1185;  // then P2 .. P5
inline constexpr int refresh_composite = 1062;
inline constexpr int help = 1191;  // ours: opens dialog 184
}  // namespace dialog183

class CCoreDlg1;

// Frame 1173: the four table bars and the base density bar; clicks edit the bars by the edit mode.
class CorrectionBars : public QWidget {
    Q_OBJECT
public:
    explicit CorrectionBars(CCoreDlg1& panel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CCoreDlg1& panel_;
};

// "コレクションパネル": the correction tables that compositing and the drafter's flares apply. It
// never touches a picture.
class CCoreDlg1 : public FloatingPanel {
    Q_OBJECT
public:
    CCoreDlg1(AppState& state, QWidget* parent);
    // The drawing colour or density changed elsewhere (the base density bar shows it).
    void sync();

signals:
    // A right click picked a table entry into the current colour.
    void colour_changed();
    // "合成状態の更新": composite again with the tables as they are now.
    void composite_refresh_requested();

private:
    friend class CorrectionBars;
    QWidget* make_mode_box();
    QWidget* make_edit_box();
    QWidget* make_buttons();
    void open_curve_dialog();
    void show_help_page();

    AppState& state_;
    CorrectionBars* bars_ = nullptr;
};

}  // namespace tav::app
