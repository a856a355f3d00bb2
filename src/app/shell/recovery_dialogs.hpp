#pragma once
#include <QDateTime>
#include <QDialog>

class QLineEdit;

namespace tav::app {

// Control ids of dialog 240, the autosave interval; each control's objectName is its id.
namespace dialog240 {
inline constexpr int minutes = 1300;
}  // namespace dialog240

// Dialog 240: how many minutes apart the session is saved for crash recovery (0: never).
class CAutosaveDlg : public QDialog {
    Q_OBJECT
public:
    CAutosaveDlg(int minutes, QWidget* parent = nullptr);
    // Meaningful after an accepted exec().
    int minutes() const;

public slots:
    void accept() override;

private:
    QLineEdit* minutes_edit_;
};

// Runs dialog 240; "OK" stores the minutes, "ｷｬﾝｾﾙ" keeps them. True when stored.
bool ask_autosave_minutes(int& minutes, QWidget* parent);

// Dialog 241: a session of a program that ended without its exit was found. Accepted: restore it.
class CRecoveryDlg : public QDialog {
    Q_OBJECT
public:
    CRecoveryDlg(const QDateTime& saved_at, QWidget* parent = nullptr);
};

}  // namespace tav::app
