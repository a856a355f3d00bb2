#pragma once
#include <QDialog>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include "layers/layer_panel_model.hpp"

class QCheckBox;
class QLabel;
class QPushButton;

namespace tav::app {

class CTav0App;

// The layer panel's drawn face: the rows, the state bars, the preview square and the paper
// swatches, painted at their panel coordinates; clicks are mapped by position.
class LayerPanelFace : public QWidget {
    Q_OBJECT
public:
    LayerPanelFace(CTav0App& app, QWidget* parent);
    void set_wide(bool wide) {
        wide_ = wide;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void paint_rows(class QPainter& p);
    void paint_bottom(class QPainter& p);
    void left_press(QPoint at);
    void right_press(QPoint at);
    void pan_active_window(QPoint at);

    CTav0App& app_;
    QTimer refresh_timer_;  // one-shot, started by every repaint that it did not cause itself
    bool timer_paint_ = false;
    bool dragging_ = false;
    QPoint drag_last_;
    bool wide_ = false;
    QImage last_frame_;  // the face as last drawn, shown while the display is held
};

// Control ids of dialog 133, the layer panel; each control's objectName is its id.
namespace dialog133 {
inline constexpr int face = 1011;
inline constexpr int remove_button = 1013;
inline constexpr int insert_button = 1033;
inline constexpr int copy_button = 1034;
inline constexpr int move_button = 1035;
inline constexpr int add_button = 1036;
inline constexpr int exchange_button = 1037;
inline constexpr int more_button = 1043;
inline constexpr int help_button = 1119;
inline constexpr int composite_on = 1044;
inline constexpr int rgb_paint = 1046;
inline constexpr int alpha_paint = 1047;
inline constexpr int x_text = 1088;
inline constexpr int y_text = 1089;
}  // namespace dialog133

// Dialog 133, the layer panel. Made once at start-up; closing only hides it.
class CLayerDlg1 : public QDialog {
    Q_OBJECT
public:
    CLayerDlg1(CTav0App& app, QWidget* parent = nullptr);

    // Rows, thumbnails, bars and boxes drawn again from the layer table.
    void redraw();
    // The compositing and write boxes from the table.
    void show_switches();
    // The coordinate texts from a pointer position on an image window.
    void set_coordinates(int x, int y);
    // Flips compositing (refused with no layer) and shows the result everywhere.
    void operate_composite_switch();
    // The operation being confirmed, for the confirmation dialog and the image windows.
    LayerOperation pending_operation() const { return pending_; }
    bool wide() const { return wide_; }
    // Runs a structural operation with its confirmation; refused ones do nothing.
    void run_operation(LayerOperation op);

signals:
    void shown_changed(bool shown);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void toggle_wide();
    void on_write_enable_clicked(bool alpha);
    void open_help();

    CTav0App& app_;
    LayerPanelFace* face_;
    QCheckBox* composite_box_;
    QCheckBox* rgb_box_;
    QCheckBox* alpha_box_;
    QLabel* x_text_;
    QLabel* y_text_;
    LayerOperation pending_ = LayerOperation::none;
    bool wide_ = false;
};

}  // namespace tav::app
