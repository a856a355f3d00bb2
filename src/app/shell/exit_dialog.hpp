#pragma once
#include <QDialog>

namespace tav::app {

// Asks before the program ends (dialog 171). Accepted means "いいよ".
class CCrose1 : public QDialog {
    Q_OBJECT
public:
    explicit CCrose1(QWidget* parent = nullptr);
};

}  // namespace tav::app
