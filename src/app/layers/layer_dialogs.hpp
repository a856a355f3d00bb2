#pragma once
#include <QDialog>
#include <QImage>
#include <QTimer>
#include <optional>

#include "common/rgba_buffer.hpp"
#include "layers/layer_panel_model.hpp"

class QCheckBox;

namespace tav {
struct AppState;
}

namespace tav {
struct DataTables;
}

namespace tav::app {

// A 40 x 40 RGBA sample as a picture: its colour, or its alpha as grey.
QImage thumbnail_image(const RgbaBuffer& thumbnail, bool alpha);

// One operand of a layer operation as the confirmation dialog shows it.
struct LayerOperand {
    QString title;
    RgbaBuffer thumbnail;  // 40 x 40
    int origin_x = 0, origin_y = 0, width = 0, height = 0;
};

// Control ids of dialog 169, the layer list change; each control's objectName is its id.
namespace dialog169 {
inline constexpr int message = 1147;
inline constexpr int left_operand = 1149;
inline constexpr int right_operand = 1150;
}  // namespace dialog169

// An operand box (left or right): the RGB and alpha thumbnails with the title and two texts.
class OperandBox : public QWidget {
    Q_OBJECT
public:
    OperandBox(int id, std::optional<LayerOperand> operand, QWidget* parent);
    QSize sizeHint() const override { return {140, 110}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<LayerOperand> operand_;
};

// Dialog 169, "レイヤーリストの変更": the operation's message, its operands and the notes.
class CLayerDlg3 : public QDialog {
    Q_OBJECT
public:
    CLayerDlg3(const AppState& state, LayerOperation op, QWidget* parent = nullptr);
};

// Asks for the operation with dialog 169; true on "OK".
bool confirm_layer_operation(const AppState& state, LayerOperation op, QWidget* parent);

// Control ids of dialog 160, the layer panel's help; each control's objectName is its id.
namespace dialog160 {
inline constexpr int rgb_off_alpha_on = 1043;
inline constexpr int rgb_on_alpha_off = 1045;
inline constexpr int composite_on = 1044;
inline constexpr int rgb_paint = 1046;
inline constexpr int alpha_paint = 1047;
}  // namespace dialog160

// Dialog 160, "簡易ヘルプ": works on copies of the three switches, taken over on "OK" by the caller.
class CLayerDlg2 : public QDialog {
    Q_OBJECT
public:
    CLayerDlg2(const LayerTable& table, const DataTables& data, QWidget* parent = nullptr);
    int composite_on() const { return composite_on_; }
    int rgb_paint() const { return rgb_paint_; }
    int alpha_paint() const { return alpha_paint_; }

private:
    void show_switches();
    void set_all(int composite, int rgb, int alpha);

    int composite_on_, rgb_paint_, alpha_paint_;
    QCheckBox* composite_box_;
    QCheckBox* rgb_box_;
    QCheckBox* alpha_box_;
    QTimer animation_;
    int frame_ = 0;
};

}  // namespace tav::app
