#pragma once
#include <QWidget>

#include "shell/floating_panel.hpp"

class QCheckBox;

namespace tav {
struct AppState;
}

namespace tav::app {

// Control ids of dialog 211; each control's objectName is its id.
namespace dialog211 {
inline constexpr int tone_paint = 1044;
inline constexpr int pattern_invert = 1045;
inline constexpr int level_strip = 1300;
inline constexpr int pattern_strip = 1301;
}  // namespace dialog211

// The panel's drawn strips, mapped by panel client points.
class TonePaintFace : public QWidget {
    Q_OBJECT
public:
    TonePaintFace(AppState& state, QWidget* parent);

signals:
    // A pick changed the colour or the levels: the main control panel follows.
    void colour_changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    AppState& state_;
    int hover_ = -1;
};

// Dialog 211, the tone paint panel: the ordinary brushes paint the chosen tone level or pattern.
class CToneDlg2 : public FloatingPanel {
    Q_OBJECT
public:
    explicit CToneDlg2(AppState& state, QWidget* parent = nullptr);
    // The boxes and strips from the state.
    void sync();

signals:
    void colour_changed();

private:
    AppState& state_;
    TonePaintFace* face_ = nullptr;
    QCheckBox* paint_ = nullptr;
    QCheckBox* invert_ = nullptr;
};

}  // namespace tav::app
