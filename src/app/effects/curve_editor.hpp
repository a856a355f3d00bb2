#pragma once
#include <QDialog>
#include <QWidget>

#include "effects/curve_dialog.hpp"

class QLabel;

namespace tav::app {

// Control ids of dialog 179; each control's objectName is its id. The channel and point-count
// radios have no ids of their own in the original layout; these are ours.
namespace dialog179 {
inline constexpr int display = 1166;
inline constexpr int contrast1 = 1167;
inline constexpr int contrast2 = 1168;
inline constexpr int reset = 1161;
inline constexpr int invert = 1162;
inline constexpr int original_text = 1186;
inline constexpr int mapped_text = 1187;
inline constexpr int store_all_four = 1044;
inline constexpr int store_blocks = 1195;
inline constexpr int channel_red = 1150;  // then green, blue, gray
inline constexpr int points_3 = 1190;     // then 5, 9, 17
}  // namespace dialog179

class CCorrect1;

// The 256 x 256 curve display: the current channel's curve with its red edit points, dragged up
// and down by the mouse.
class CurveDisplay : public QWidget {
    Q_OBJECT
public:
    explicit CurveDisplay(CCorrect1& dialog);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CCorrect1& dialog_;
};

// The five store blocks: a left click stores the current channel's map, a right click reads it back.
class CurveStoreStrip : public QWidget {
    Q_OBJECT
public:
    explicit CurveStoreStrip(CCorrect1& dialog);
    static constexpr int block_side = 52;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CCorrect1& dialog_;
};

// "色補正変換": edits the R, G, B and GRAY curves of a curve set; the caller takes curves() on OK.
// The store blocks are the program's own and change at once.
class CCorrect1 : public QDialog {
    Q_OBJECT
public:
    CCorrect1(const CurveSet& start, CurveBlocks& blocks, QWidget* parent);
    const CurveSet& curves() const { return state_.curves; }

private:
    friend class CurveDisplay;
    friend class CurveStoreStrip;
    QWidget* make_channel_row();
    QWidget* make_point_row();
    QWidget* make_preset_row();
    void preset(CurvePreset p);
    void show_readout(int x, int y);
    void changed();

    CurveDialogState state_;
    CurveBlocks& blocks_;
    CurveDisplay* display_ = nullptr;
    CurveStoreStrip* strip_ = nullptr;
    QLabel* original_ = nullptr;
    QLabel* mapped_ = nullptr;
};

}  // namespace tav::app
