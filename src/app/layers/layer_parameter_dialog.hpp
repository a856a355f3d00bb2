#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QWidget>
#include <functional>

#include "layers/layer_parameters.hpp"

class QButtonGroup;
class QLabel;
class QLineEdit;

namespace tav::app {

class CTav0App;

// The density bar of dialog 156: 64 x 8 pixels; a held left button sets the density from the
// pointer position.
class DensityBarWidget : public QWidget {
    Q_OBJECT
public:
    explicit DensityBarWidget(QWidget* parent = nullptr);
    void set_density(int density);

signals:
    void density_chosen(int density);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void pick(QPoint at);
    int density_ = 255;
};

// What the dialog needs to know besides the copy it edits.
struct LayerParameterContext {
    int position = 1;  // 1-based place in the layer table
    int width = 0;
    int height = 0;
    const LayerTable* table = nullptr;
    const DataTables* data = nullptr;
    const CompositeCorrection* correction = nullptr;
};

// Control ids of dialog 156, the layer parameters; each control's objectName is its id.
namespace dialog156 {
inline constexpr int position = 1112;
inline constexpr int size = 1077;
inline constexpr int name = 1083;
inline constexpr int origin_x = 1084;
inline constexpr int origin_y = 1085;
inline constexpr int mask = 1045;
inline constexpr int mask_inverted = 1046;
inline constexpr int composite_alpha = 1109;
inline constexpr int composite_black_subtract = 1110;
inline constexpr int composite_white_add = 1111;
inline constexpr int composite_black_cut = 1113;
inline constexpr int composite_white_cut = 1117;
inline constexpr int colour_correct = 1172;
inline constexpr int no_correction = 1118;
inline constexpr int flip_left_right = 1044;
inline constexpr int flip_up_down = 1047;
inline constexpr int checker = 1162;
inline constexpr int previews[3] = {1114, 1115, 1116};
}  // namespace dialog156

// Dialog 156: name, origin and composite options of one layer, edited on a copy.
class CMySize2 : public QDialog {
    Q_OBJECT
public:
    CMySize2(const LayerParameters& start, const LayerParameterContext& context, QWidget* parent = nullptr);
    // The copy as edited; meaningful after an accepted exec().
    const LayerParameters& parameters() const { return copy_; }

public slots:
    void accept() override;

private:
    QCheckBox* add_check(int id, const QString& text);
    // Puts every control in step with the copy and draws the previews again.
    void show_copy();

    LayerParameters copy_;
    LayerParameterContext context_;
    QLineEdit* name_edit_;
    QLineEdit* origin_x_edit_;
    QLineEdit* origin_y_edit_;
    QCheckBox* mask_;
    QCheckBox* mask_inverted_;
    QButtonGroup* modes_;
    QCheckBox* colour_correct_;
    DensityBarWidget* density_bar_;
    QCheckBox* flip_x_;
    QCheckBox* flip_y_;
    QCheckBox* checker_;
    QLabel* previews_[3];
};

// Runs dialog 156 for the layer with this id and, on "OK", applies it: the composite, the
// layer's window and the panel rows follow. False when cancelled or the id is unknown.
bool open_layer_parameters(CTav0App& app, int layer_id, QWidget* parent);

}  // namespace tav::app
