#pragma once
#include <QDialog>

namespace tav::app {

// Dialog 149: the generic confirmation. Static 1123 shows the caller's message, 1124 the
// question; OK is 1 and "ｷｬﾝｾﾙ" 2.
class COk1 : public QDialog {
    Q_OBJECT
public:
    COk1(const QString& message, QWidget* parent = nullptr);
};

// Shows the confirmation; true when the user chose OK.
bool confirm(const QString& message, QWidget* parent);

}  // namespace tav::app
