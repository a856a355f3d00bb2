#pragma once
#include <QDialog>

#include "shell/app_state.hpp"

class QButtonGroup;
class QLineEdit;

namespace tav::app {

// Control ids of dialog 196, the update timing; each control's objectName is its id.
namespace dialog196 {
inline constexpr int as_soon_as_possible = 1238;
inline constexpr int may_skip = 1239;
inline constexpr int count = 1240;
}  // namespace dialog196

// Dialog 196: how soon after a stroke the other views and the thumbnails are refreshed.
class CCustom1 : public QDialog {
    Q_OBJECT
public:
    CCustom1(const UpdateTiming& start, QWidget* parent = nullptr);
    // The choices; meaningful after an accepted exec().
    UpdateTiming timing() const;

public slots:
    void accept() override;

private:
    QButtonGroup* mode_;
    QLineEdit* count_edit_;
};

// Runs dialog 196; "OK" stores both fields, "ｷｬﾝｾﾙ" keeps the old ones. True when stored.
bool customise_update_timing(UpdateTiming& timing, QWidget* parent);

}  // namespace tav::app
