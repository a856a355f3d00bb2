#pragma once
#include <QDialog>
#include <QWidget>
#include <array>
#include <vector>

#include "effects/prism.hpp"

class QLabel;

namespace tav::app {

// Control ids of dialog 177; each control's objectName is its id.
namespace dialog177 {
inline constexpr int red = 1154;  // then green, blue
inline constexpr int label_red = 1157;
inline constexpr int test_screen = 1160;
inline constexpr int reset = 1161;
}  // namespace dialog177

class CPrism1;

// The 200 x 200 drag area with the test screen in its middle: dragging sets the selected colour's
// offset to the distance from the press point.
class PrismPad : public QWidget {
    Q_OBJECT
public:
    explicit PrismPad(CPrism1& dialog);
    static constexpr int side = 200;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CPrism1& dialog_;
    PrismDrag drag_;
};

// "プリズム": edits the three colour offsets; the caller applies offsets() on OK.
class CPrism1 : public QDialog {
    Q_OBJECT
public:
    CPrism1(const PrismSettings& start, std::vector<std::uint8_t> sample, QWidget* parent);
    const PrismSettings& settings() const { return settings_; }

private:
    friend class PrismPad;
    void changed();

    PrismSettings settings_;
    std::vector<std::uint8_t> sample_;
    PrismPad* pad_ = nullptr;
    std::array<QLabel*, 3> labels_{};
};

}  // namespace tav::app
