#pragma once
#include <QDialog>
#include <QTimer>
#include <map>

#include "filter/filter_test_screen.hpp"
#include "shell/floating_panel.hpp"

class QCheckBox;

namespace tav {
struct AppState;
}

namespace tav::app {

// The filter panel's drawn face (frame 1053): the test screen, the weights and divisor, the base
// colour window and the purple strength bar. Clicks are read by position.
class FilterPanelFace : public QWidget {
    Q_OBJECT
public:
    FilterPanelFace(AppState& state, const FilterTestResult& result, QWidget* parent);

signals:
    // What a click changed: numbers and test need the test result recomputed first.
    void numbers_changed();
    void test_view_changed();
    void colour_changed();
    void strength_changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void click(QMouseEvent* event, bool double_click);
    void paint_test_screen(QPainter& p);
    void paint_numbers(QPainter& p);
    void paint_colour(QPainter& p);
    void paint_bar(QPainter& p);

    AppState& state_;
    const FilterTestResult& result_;
    bool dragging_bar_ = false;
};

// Control ids of dialog 148; each control's objectName is its id.
namespace dialog148 {
inline constexpr int invert = 1056;
inline constexpr int fold = 1057;
inline constexpr int double_samples = 1072;
inline constexpr int grey = 1058;
inline constexpr int own_base = 1059;
inline constexpr int alpha_ref = 1044;
inline constexpr int paper = 1101;
inline constexpr int face = 1053;
inline constexpr int test_on = 1045;
inline constexpr int run_button = 1054;
inline constexpr int test_button = 1219;
inline constexpr int help_button = 1119;
}  // namespace dialog148

// Dialog 148, the filter panel: the 3 x 3 filter used by "実行", "TES", the relief brush and
// the filter test brush.
class CFilterDlg1 : public FloatingPanel {
    Q_OBJECT
public:
    explicit CFilterDlg1(AppState& state, QWidget* parent = nullptr);

    // The test result computed again from the settings and shown.
    void recompute_test();
    // Numbers, colour window, bar and boxes shown again (after bar 6 moved elsewhere).
    void redraw();
    void show_help();

    FilterPanelFace* face() const { return face_; }
    const FilterTestResult& test_result() const { return result_; }

signals:
    // "実行" (test false) or "TES" after its confirmation (test true).
    void run_requested(bool test);
    // The purple bar moved: it is bar 6 of the main control panel.
    void strength_changed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build_controls();
    void load_preset(int preset);
    void toggle_test();
    void confirm_test_run();
    void sync_checks();
    void on_timer();

    AppState& state_;
    FilterTestResult result_;
    FilterPanelFace* face_ = nullptr;
    std::map<int, QCheckBox*> checks_;
    QTimer redraw_timer_;
};

// Dialog 161, the filter panel's help: fixed texts.
class CFilterDlg2 : public QDialog {
    Q_OBJECT
public:
    explicit CFilterDlg2(QWidget* parent = nullptr);
};

}  // namespace tav::app
