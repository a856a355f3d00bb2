#pragma once
#include <QDialog>
#include <QTimer>
#include <map>

#include "shell/floating_panel.hpp"

class QCheckBox;

namespace tav {
struct AppState;
}

namespace tav::app {

// The random panel's drawn parts: the seven sliders (frame 1228) or the stamp list (frame 1020).
// Mouse positions are handed on in the panel's own coordinates, where the panel decides.
class RandomPanelFace : public QWidget {
    Q_OBJECT
public:
    enum class Part { sliders, stamps };
    RandomPanelFace(AppState& state, Part part, QWidget* parent);

signals:
    void pressed(QPoint panel_point);
    void dragged(QPoint panel_point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paint_sliders(QPainter& p);
    void paint_stamps(QPainter& p);
    QPoint panel_point(QMouseEvent* event) const;

    AppState& state_;
    Part part_;
    bool held_ = false;
};

// Control ids of dialog 193; each control's objectName is its id.
namespace dialog193 {
inline constexpr int sliders_face = 1228;
inline constexpr int stamps_face = 1020;
inline constexpr int random_mode = 1045;
inline constexpr int rough_mode = 1231;
inline constexpr int stamp_mode = 1044;
inline constexpr int from_select_layer = 1034;
inline constexpr int from_copy_buffer = 1035;
inline constexpr int flip_button = 1236;
inline constexpr int mirror_button = 1237;
inline constexpr int turn_button = 1238;
inline constexpr int reset_button = 1235;
inline constexpr int help_button = 1119;
}  // namespace dialog193

// Dialog 193, the random panel: the random, rough and stamp switches, their seven parameters
// and the six stamps.
class CRamDlg1 : public FloatingPanel {
    Q_OBJECT
public:
    explicit CRamDlg1(AppState& state, QWidget* parent = nullptr);

    // The boxes shown again from the shared switches.
    void sync();
    // The help dialog 194, modal.
    void show_help();

    RandomPanelFace* sliders() const { return sliders_; }
    RandomPanelFace* stamps() const { return stamps_; }

signals:
    // A switch changed here: the brush panel and the help dialogs show it too.
    void switches_changed();
    // The size or tip changed, or the colour ranges need showing: the main panel redraws.
    void brush_changed();
    // A mode was turned on: the brush panel is shown if hidden.
    void brush_panel_wanted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void on_random(bool on);
    void on_rough(bool on);
    void on_stamp(bool on);
    void take_from_select_layer();
    void take_from_copy_buffer();
    void reset();
    void on_pressed(QPoint at);
    void on_dragged(QPoint at);
    void redraw_faces();

    AppState& state_;
    std::map<int, QCheckBox*> checks_;
    RandomPanelFace* sliders_ = nullptr;
    RandomPanelFace* stamps_ = nullptr;
    QTimer first_paint_timer_;
    bool painted_ = false;
    int held_slider_ = 0;  // the slider a press on its bar took, 0 for none
};

// Control ids of dialog 194; each control's objectName is its id.
namespace dialog194 {
inline constexpr int random_mode = 1229;
inline constexpr int stamp_mode = 1230;
inline constexpr int rough_mode = 1232;
}  // namespace dialog194

// Dialog 194, the random panel's help: what each mode does, with the same three switches.
class CRamDlg2 : public QDialog {
    Q_OBJECT
public:
    explicit CRamDlg2(AppState& state, QWidget* parent = nullptr);

signals:
    void switches_changed();

private:
    void sync();
    AppState& state_;
    std::map<int, QCheckBox*> checks_;
};

}  // namespace tav::app
