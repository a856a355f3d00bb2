#pragma once
#include <QDialog>
#include <array>
#include <optional>

#include "operations/resize_dialog_model.hpp"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace tav::app {

// Control ids of dialog 190; each control's objectName is its id.
namespace dialog190 {
inline constexpr int range_text = 1218;
inline constexpr int new_width = 1075;
inline constexpr int new_height = 1076;
inline constexpr int origin_x = 1084;
inline constexpr int origin_y = 1085;
inline constexpr int proportional = 1045;
inline constexpr int resize_on = 1044;
inline constexpr int mosaic = 1309;
// The orientation radios, in the order of ResizeOrientation 1..8.
inline constexpr std::array<int, 8> orientation_radios = {1220, 1216, 1219, 1217, 1214, 1221, 1215, 1222};
}  // namespace dialog190

// Dialog 190, "リサイズ／新規レイヤー": the new size, origin and orientation of a resize or of a
// part cut into a new window. It shows the engine's model and passes the user's edits to it.
class CMySize3 : public QDialog {
    Q_OBJECT
public:
    CMySize3(ResizePurpose purpose, Rect range, QWidget* parent = nullptr);

    const ResizeDialogModel& model() const { return model_; }
    // The accepted answers; nothing before "OK" was accepted.
    const std::optional<ResizeChoice>& choice() const { return choice_; }

    void accept() override;

private:
    // A size edit was typed into: the other side follows while "比例" is on.
    void size_typed(bool width);
    // The edits and check boxes shown again from the model.
    void show_model();
    void read_switches();

    ResizeDialogModel model_;
    std::optional<ResizeChoice> choice_;
    QLineEdit* width_ = nullptr;
    QLineEdit* height_ = nullptr;
    QLineEdit* origin_x_ = nullptr;
    QLineEdit* origin_y_ = nullptr;
    QCheckBox* proportional_ = nullptr;
    QCheckBox* resize_on_ = nullptr;
    QCheckBox* mosaic_ = nullptr;
    std::array<QRadioButton*, 8> radios_{};
    bool showing_ = false;  // the dialog is writing the edits itself
};

}  // namespace tav::app
