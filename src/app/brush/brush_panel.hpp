#pragma once
#include <QDialog>

#include "brush/custom_brushes.hpp"
#include "common/brush_kinds.hpp"
#include "shell/floating_panel.hpp"

class QCheckBox;
class QLabel;
class QScrollBar;

namespace tav {
struct AppState;
}

namespace tav::app {

// Control ids of dialog 151, the brush panel; each control's objectName is its id.
namespace dialog151 {
inline constexpr int kind_list = 1067;
inline constexpr int kind_name = 1096;
inline constexpr int pattern_mode = 1044;
inline constexpr int random_mode = 1045;
inline constexpr int stamp_mode = 1226;
inline constexpr int rough_mode = 1233;
inline constexpr int help_button = 1119;
inline constexpr int list_scroll_bar = 1005;
}  // namespace dialog151

// Static 1067: the green list of the 50 brush positions with the selection mark. A press picks
// a position; letting go over another part of the panel drops it there (onto a custom brush).
class BrushKindList : public QWidget {
    Q_OBJECT
public:
    static constexpr int row_height = 16;

    BrushKindList(AppState& state, QWidget* parent = nullptr);

    int scroll() const { return scroll_; }
    void set_scroll(int first_position);
    int visible_rows() const;
    // The row's rectangle in list coordinates (empty when scrolled out of view).
    QRect row_rect(int position) const;
    // Where the selection mark is drawn, or -1.
    int marked_position() const;

signals:
    void position_pressed(int position);
    // The button went up away from the pressed position; `global` is the screen point.
    void dropped(int position, QPoint global);
    void scrolled(int first_position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    AppState& state_;
    int scroll_ = 0;
    int pressed_ = -1;
};

// The brush panel's drawn face: the nine orange custom brushes, the size strip and the tip grid.
class BrushPanelFace : public QWidget {
    Q_OBJECT
public:
    BrushPanelFace(AppState& state, CustomBrushes& custom_brushes, QWidget* parent = nullptr);

signals:
    void custom_brush_loaded();
    void size_or_shape_set();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool set_size_at(QPoint at);

    AppState& state_;
    CustomBrushes& custom_brushes_;
    bool sizing_ = false;
};

// Dialog 151, the brush panel: the brush kind, custom brushes, size, tip shape and the pattern,
// random, stamp and rough switches.
class CBrushDlg1 : public FloatingPanel {
    Q_OBJECT
public:
    CBrushDlg1(AppState& state, CustomBrushes& custom_brushes, QWidget* parent = nullptr);

    // List mark, kind name, size, tip and switches shown again from the shared state.
    void refresh_from_state();
    // As refresh_from_state, and the list scrolls so that the marked position is seen.
    void follow_brush_selection();
    // The help dialog 158, modal.
    void show_help();
    // The switch boxes shown again (after another panel changed a switch).
    void sync_switches();

    BrushKindList* list() const { return list_; }
    BrushPanelFace* face() const { return face_; }

signals:
    void brush_changed();
    // A kind was chosen from the list.
    void kind_chosen(tav::BrushKind kind);
    // The pattern, random, stamp or rough switch changed here or on the help dialog.
    void switches_changed();

protected:
private:
    void on_position_pressed(int position);
    void on_dropped(QPoint global);
    void after_brush_change();

    AppState& state_;
    CustomBrushes& custom_brushes_;
    BrushKindList* list_ = nullptr;
    QScrollBar* scroll_bar_ = nullptr;
    BrushPanelFace* face_ = nullptr;
    QLabel* kind_name_ = nullptr;
    QCheckBox* pattern_ = nullptr;
    QCheckBox* random_ = nullptr;
    QCheckBox* stamp_ = nullptr;
    QCheckBox* rough_ = nullptr;
};

}  // namespace tav::app
