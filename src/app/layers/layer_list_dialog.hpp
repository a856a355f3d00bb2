#pragma once
#include <QDialog>
#include <optional>

#include "layers/layer_list_load.hpp"

class QRadioButton;

namespace tav::app {

// Control ids of dialog 175, the layer list load options; each control's objectName is its id.
namespace dialog175 {
inline constexpr int replace = 1152;
inline constexpr int append = 1153;
}  // namespace dialog175

// Dialog 175: whether a layer list replaces the layers or is added to them.
class CLoadLLT1 : public QDialog {
    Q_OBJECT
public:
    explicit CLoadLLT1(QWidget* parent = nullptr);
    LayerListMode mode() const;

private:
    QRadioButton* replace_;
};

// Runs dialog 175. Nothing after "ｷｬﾝｾﾙ".
std::optional<LayerListMode> ask_layer_list_mode(QWidget* parent);

}  // namespace tav::app
