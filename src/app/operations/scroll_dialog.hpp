#pragma once
#include <QDialog>
#include <QTimer>

#include "common/rgba_buffer.hpp"
#include "operations/scroll_dialog_model.hpp"

class QLabel;
class QLineEdit;
class QScrollBar;

namespace tav::app {

// Control ids of dialog 207; each control's objectName is its id.
namespace dialog207 {
inline constexpr int preview = 1087;  // the picture area
inline constexpr int offset_text = 1088;
inline constexpr int bar_x = 1280;
inline constexpr int bar_y = 1281;
inline constexpr int offset_x = 1282;
inline constexpr int offset_y = 1283;
inline constexpr int stretch_x = 1284;
inline constexpr int stretch_y = 1285;
}  // namespace dialog207

class ScrollPreview;

// Dialog 207, "スクロール": the wrap-around shift of a picture, chosen by dragging the preview,
// moving the bars or typing the offsets, and the stretch before it.
class CScroll1 : public QDialog {
    Q_OBJECT
public:
    CScroll1(const RgbaBuffer& picture, QWidget* parent = nullptr);

    const ScrollDialogModel& model() const { return model_; }
    // What "OK" hands to the scroll.
    ScrollAmount amount() const { return scroll_amount(model_); }

    void accept() override;

private:
    friend class ScrollPreview;
    void dragged(int dx, int dy);
    void offsets_typed();
    void stretch_typed();
    // The bars, edits and readout shown again from the model; the preview redraws later.
    void show_model();
    void redraw_preview();

    const RgbaBuffer& picture_;
    ScrollDialogModel model_;
    ScrollPreview* preview_ = nullptr;
    QScrollBar* bar_x_ = nullptr;
    QScrollBar* bar_y_ = nullptr;
    QLineEdit* offset_x_ = nullptr;
    QLineEdit* offset_y_ = nullptr;
    QLineEdit* stretch_x_ = nullptr;
    QLineEdit* stretch_y_ = nullptr;
    QLabel* readout_ = nullptr;
    QTimer bar_timer_;      // one-shot: the preview follows a bar 100 ms after it moved
    QTimer refresh_timer_;  // the preview is drawn again every 500 ms
    bool showing_ = false;
};

}  // namespace tav::app
