#pragma once
#include <QDialog>
#include <QTimer>
#include <functional>
#include <map>

#include "brush/custom_brushes.hpp"
#include "brush/panel_colour.hpp"
#include "brush/panel_geometry.hpp"
#include "common/brush_kinds.hpp"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tav {
struct AppState;
}

namespace tav::app {

// Control ids of dialog 131, the main control panel; each control's objectName is its id.
namespace dialog131 {
inline constexpr int brush_mode = 1022;
inline constexpr int drafter_mode = 1023;
inline constexpr int magnify_mode = 1024;
inline constexpr int scroll_mode = 1025;
inline constexpr int paint_mode = 1026;
inline constexpr int layer_button = 1015;
inline constexpr int filter_button = 1018;
inline constexpr int brush_button = 1029;
inline constexpr int drafter_button = 1027;
inline constexpr int mask_button = 1030;
inline constexpr int paint_button = 1017;
inline constexpr int correction_button = 1031;
inline constexpr int random_button = 1032;
inline constexpr int mode_label = 1087;
inline constexpr int pen_preset = 1069;
inline constexpr int crayon_preset = 1070;
inline constexpr int eyedropper_from_select_layer = 1044;
inline constexpr int eyedropper_picks_alpha = 1046;
inline constexpr int simple_line = 1071;
inline constexpr int density_test = 1072;
inline constexpr int mask_on = 1126;
inline constexpr int mask_invert = 1127;
inline constexpr int mask_draw = 1128;
inline constexpr int help_button = 1119;
}  // namespace dialog131

class CBrushDlg1;

// The main control panel's drawn face: colour square, corner and memory boxes, the seven bars,
// the brush preview, the current colour and alpha, and the stroke mode icon.
class MainControlFace : public QWidget {
    Q_OBJECT
public:
    explicit MainControlFace(AppState& state, QWidget* parent = nullptr);

signals:
    // A bar (1..7) was set.
    void bar_set(int bar);
    // The current colour changed (square or a box taken).
    void colour_taken();
    void stroke_mode_changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void act(QPoint at, bool dragging);
    const ColourSquare& square();

    AppState& state_;
    ColourSquare square_;
    std::array<std::uint32_t, 4> square_corners_{};
    bool square_built_ = false;
    Qt::MouseButton held_ = Qt::NoButton;
};

// Dialog 131, the main control panel: click modes, the panel buttons, the custom pens, the stroke
// and mask switches and the drawn face. Made once at start and kept until the program ends.
class CToolDlg1 : public QDialog {
    Q_OBJECT
public:
    // Opening sets up the random bytes, the custom brushes, the normal brush and BRUSH mode.
    CToolDlg1(AppState& state, CustomBrushes& custom_brushes, QWidget* parent = nullptr);

    // Gives the button of a panel made elsewhere its action: show (true) or hide (false) the
    // panel. Buttons without one stay disabled; the drafter and paint buttons also enable
    // the "D" and "P" mode radios, which only open their panels.
    void set_panel_handler(int button_id, std::function<void(bool show)> handler);
    // A panel was shown or hidden by other means (its close box, its own switches).
    void set_panel_shown(int button_id, bool shown);
    bool panel_shown(int button_id) const;

    // Everything shown again from the shared state, the brush panel's too, and the brush tips
    // rebuilt (after the profile and data files were read, the palette reset, a layer list
    // loaded, ...).
    void refresh_from_state();
    // The current colour and alpha boxes; after the eyedropper or the random panel.
    void update_colour_display();
    // The brush panel's selection follows a kind switched by the right button.
    void follow_brush_selection();
    // The help dialog 157, modal.
    void show_help();
    // The switch boxes shown again (after another panel changed a switch).
    void sync_switches();
    // Shows the brush panel (made on first use) when it is hidden.
    void show_brush_panel();

    MainControlFace* face() const { return face_; }
    // The brush panel once it was first shown, else nullptr.
    CBrushDlg1* brush_panel() const { return brush_panel_; }

signals:
    // The click mode changed: image windows take the matching cursor.
    void click_mode_changed();
    // A field of the brush settings changed (colour, levels, size, kind, stroke mode, tip).
    void brush_changed();
    // A kind was chosen from the brush panel's list.
    void kind_chosen(tav::BrushKind kind);
    // mask_on or mask_invert changed: the active layer's window is redrawn.
    void mask_changed();
    // The simple line mode was switched and its points forgotten.
    void line_mode_changed();
    // A mask switch changed here or on the help dialog, or a mode switch on the brush panel:
    // other panels show it too.
    void switches_changed();
    // Bar 1..4 moved while random or stamp mode is on: the random panel's colour ranges follow.
    void random_colour_bar_changed(int bar);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void build_controls();
    QPushButton* panel_button(int id, const char* text, QRect where);
    void choose_mode(int radio_id);
    void toggle_panel(int button_id);
    void toggle_brush_panel(bool show);
    void load_pen(bool crayon);
    void on_bar_set(int bar);
    void size_or_shape_changed();

    AppState& state_;
    CustomBrushes& custom_brushes_;
    MainControlFace* face_ = nullptr;
    QButtonGroup* modes_ = nullptr;
    QLabel* mode_label_ = nullptr;
    QPushButton* pen_ = nullptr;
    QPushButton* crayon_ = nullptr;
    std::map<int, QPushButton*> panel_buttons_;
    std::map<int, std::function<void(bool)>> panel_handlers_;
    std::map<int, bool> panel_shown_;
    std::map<int, QCheckBox*> checks_;
    CBrushDlg1* brush_panel_ = nullptr;
    bool placed_brush_panel_ = false;  // moved clear of the other panels at its first showing
    QTimer redraw_timer_;              // redraws the face a while after each repaint of the panel
};

}  // namespace tav::app
