#pragma once
#include <QDialog>

namespace tav::app {

// Control ids of dialog 149, the confirmation; each control's objectName is its id.
namespace dialog149 {
inline constexpr int message = 1123;
inline constexpr int question = 1124;
}  // namespace dialog149

// Dialog 149: the generic confirmation. The message text shows the caller's message, the question
// text the question; OK is 1 and "ｷｬﾝｾﾙ" 2.
class COk1 : public QDialog {
    Q_OBJECT
public:
    COk1(const QString& message, QWidget* parent = nullptr);
};

// Shows the confirmation; true when the user chose OK.
bool confirm(const QString& message, QWidget* parent);

}  // namespace tav::app
