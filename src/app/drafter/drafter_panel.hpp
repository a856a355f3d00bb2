#pragma once
#include <QDialog>
#include <QTimer>
#include <map>

#include "shell/floating_panel.hpp"

class QButtonGroup;
class QCheckBox;
class QLabel;

namespace tav {
struct AppState;
struct Point;
}  // namespace tav

namespace tav::app {

// Control ids of dialog 150; each control's objectName is its id.
namespace dialog150 {
inline constexpr int boxfill = 1063;
inline constexpr int grabox = 1064;
inline constexpr int filter = 1065;
inline constexpr int line = 1137;
inline constexpr int fog = 1066;
inline constexpr int bump = 1067;
inline constexpr int run_button = 1062;
inline constexpr int run_at_once = 1044;
inline constexpr int test_button = 1219;
inline constexpr int alpha_flare = 1045;
inline constexpr int circle_flare = 1047;
inline constexpr int square_flare = 1048;
inline constexpr int corrected_flare = 1049;
inline constexpr int square = 1046;
inline constexpr int duplicate = 1187;
inline constexpr int proportional = 1188;
inline constexpr int fixed = 1192;
inline constexpr int rotate = 1194;
inline constexpr int transform = 1195;
inline constexpr int mirror_x = 1220;
inline constexpr int mirror_y = 1221;
inline constexpr int point_fix = 1050;
inline constexpr int point_reference = 1051;
inline constexpr int point1 = 1189;
inline constexpr int point2 = 1190;
inline constexpr int point3 = 1191;
inline constexpr int perspective = 1193;
inline constexpr int vanishing_points = 1035;
inline constexpr int origin_change = 1097;
inline constexpr int same_place = 1034;
inline constexpr int whole_picture = 1099;
inline constexpr int coordinates = 1036;
inline constexpr int help_button = 1119;
inline constexpr int pointer_text = 1088;
inline constexpr int pointer_in_window_text = 1095;
inline constexpr int scroll_text = 1096;
inline constexpr int range_start_text = 1089;
inline constexpr int range_size_text = 1090;
inline constexpr int copy_start_text = 1091;
inline constexpr int copy_end_text = 1092;
inline constexpr int copy_label = 1094;
inline constexpr int point1_text = 1098;
inline constexpr int point2_text = 1100;
inline constexpr int point3_text = 1101;
inline constexpr int pointer_box = 1003;
inline constexpr int range_box = 1209;
inline constexpr int copy_box = 1210;
inline constexpr int perspective_box = 1211;
}  // namespace dialog150

// One of the coordinate boxes 1209, 1210, 1211: a frame with its indicator bar drawn under the
// texts.
class IndicatorFrame : public QWidget {
    Q_OBJECT
public:
    explicit IndicatorFrame(QWidget* parent);
    void set_colour(QColor colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_{128, 128, 128};
};

// Dialog 150, the drafter panel: what to do with the range, the box, copy and perspective
// options, the coordinates, and running the operation.
class CDraftDlg1 : public FloatingPanel {
    Q_OBJECT
public:
    explicit CDraftDlg1(AppState& state, QWidget* parent = nullptr);

    // The boxes from the state, then the texts and indicators.
    void sync();
    // The coordinate texts and the indicator bars from the state; `pointer` is the pointer's canvas
    // position, `window_pointer` and `scroll` as the active window has them.
    void show_pointer(Point pointer, Point window_pointer, Point scroll);
    void redraw_texts();

signals:
    // "実行" (false) or "TEST" after its question (true).
    void run_requested(bool test);
    // "原点変更" confirmed.
    void origin_change_requested();
    // "全画面".
    void whole_picture_requested();
    // The brush kind changed here ("複写" chooses the copy brush): the panels follow.
    void brush_changed();
    // The range or the perspective changed by typing: the windows draw it again.
    void range_changed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    void option_clicked(int id, bool on);
    void operation_chosen(int id);
    void choose_point(int id);
    void ask_test_run();
    void ask_origin_change();
    void open_coordinates();
    void open_perspective();
    void show_help();

    AppState& state_;
    std::map<int, QCheckBox*> checks_;
    std::map<int, QLabel*> texts_;
    std::map<int, IndicatorFrame*> frames_;
    QButtonGroup* operations_ = nullptr;
    QTimer redraw_timer_;
    int pointer_[6] = {};  // pointer x, y; in window x, y; scroll x, y
    bool pointer_known_ = false;
};

}  // namespace tav::app
