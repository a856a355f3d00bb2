#pragma once
#include <QDialog>
#include <QTimer>
#include <map>

#include "effects/glimwork.hpp"
#include "shell/wait_dialog.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tav {
struct AppState;
}

namespace tav::app {

// Control ids of dialog 201; each control's objectName is its id.
namespace dialog201 {
inline constexpr int run_button = 1062;
inline constexpr int undo_button = 1063;
inline constexpr int fix_button = 1281;
inline constexpr int show_result = 1064;
inline constexpr int show_before = 1065;
inline constexpr int trial_whole = 1066;
inline constexpr int trial_part = 1067;
inline constexpr int plane_switch = 1246;
inline constexpr int mag1 = 1244;
inline constexpr int mag2 = 1245;
inline constexpr int mode_centre = 1110;
inline constexpr int mode_focus = 1111;
inline constexpr int mode_scroll = 1113;
inline constexpr int mode_concentric = 1117;
inline constexpr int mode_smooth = 1118;
inline constexpr int mode_two_point = 1119;
inline constexpr int mode_range = 1120;
inline constexpr int whole_picture = 1258;
inline constexpr int randomise = 1255;
inline constexpr int preset1 = 1185;
inline constexpr int turn_down = 1263;
inline constexpr int turn_up = 1264;
inline constexpr int turn_down_far = 1265;
inline constexpr int turn_up_far = 1266;
inline constexpr int table_fix = 1249;
inline constexpr int table_undo = 1250;
inline constexpr int four_sides = 1044;
inline constexpr int provisional = 1071;
inline constexpr int kind_combo = 1268;
inline constexpr int mode_combo = 1267;
inline constexpr int param1 = 1273;
inline constexpr int param_label1 = 1277;
inline constexpr int centre_x = 1251;
inline constexpr int centre_y = 1252;
inline constexpr int range_x0 = 1256;
inline constexpr int range_y0 = 1257;
inline constexpr int range_x1 = 1259;
inline constexpr int range_y1 = 1260;
inline constexpr int range_reference = 1270;
inline constexpr int centre_follows = 1271;
inline constexpr int square = 1272;
inline constexpr int screen_centre = 1045;
inline constexpr int range_follows = 1269;
}  // namespace dialog201

class CGlimDlg1;

// The drawn part of dialog 201 at its client coordinates: the preview with the focus-line
// table's frame around it, the circle table's strip and the seven sliders.
class GlimFace : public QWidget {
    Q_OBJECT
public:
    explicit GlimFace(CGlimDlg1& dialog);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paint_frame(QPainter& p);
    void paint_strip(QPainter& p);
    void paint_sliders(QPainter& p);
    CGlimDlg1& dialog_;
    QPoint last_;
    bool dragging_ = false;
};

// Dialog 201, "Glimwork": light and distortion effects over a range of the window's layer, with a
// 256 x 256 preview and the light tables' editor. "OK" hands the result to the layer.
class CGlimDlg1 : public QDialog {
    Q_OBJECT
public:
    // The tool opens on a copy of `layer`; the layer is only changed by the caller after "OK",
    // from result(). A long "実行" shows the wait dialog as `wait` says, over this dialog.
    CGlimDlg1(AppState& state, const RgbaBuffer& layer, QWidget* parent = nullptr, WaitSetup wait = {});

    const RgbaBuffer& result() const { return tool_.result; }
    void accept() override;
    void reject() override;

private:
    friend class GlimFace;
    void build();
    void read_edits();
    void show_tool();
    void show_param_labels();
    void trial(bool whole);
    void run();
    void choose_preset(int n);
    void table_changed();
    void set_edit_mode(int mode);
    void preview_press(QPoint at, Qt::MouseButton button, bool drag);
    void table_press(QPoint at, Qt::MouseButton button);
    void slider_at(QPoint at);
    bool confirm_close(const char* text);

    AppState& state_;
    GlimTool tool_;
    WaitSetup wait_;
    GlimFace* face_ = nullptr;
    bool shows_before_ = false;
    bool has_trial_ = false;
    QComboBox* kinds_ = nullptr;
    QComboBox* modes_ = nullptr;
    std::map<int, QLineEdit*> edits_;
    std::map<int, QLabel*> labels_;
    std::map<int, QCheckBox*> checks_;
    QTimer redraw_timer_;
};

}  // namespace tav::app
