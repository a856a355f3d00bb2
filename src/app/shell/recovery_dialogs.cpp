/*
 * Builds the two crash-recovery dialogs. Dialog 240 edits the autosave interval in minutes and
 * keeps itself open until the text is an integer from 0 to max_autosave_minutes. Dialog 241 shows
 * when the found session was saved and asks whether to restore it. ask_autosave_minutes wraps
 * dialog 240 so that the caller's value changes only when the dialog is accepted.
 */
#include "shell/recovery_dialogs.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include "shell/dialog_helpers.hpp"
#include "shell/settings.hpp"

namespace tav::app {

CAutosaveDlg::CAutosaveDlg(int minutes, QWidget* parent) : QDialog(parent) {
    name_dialog(*this, 240);
    setWindowTitle(QStringLiteral("自動保存の設定"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("作業中の画像とレイヤーを、異常終了に備えて\n"
                                                "一定の間隔で自動的に保存します。"),
                                 this));
    layout->addWidget(new QLabel(QStringLiteral("保存の間隔（分、0 で自動保存しません）"), this));
    minutes_edit_ = new QLineEdit(QString::number(minutes), this);
    minutes_edit_->setObjectName(QString::number(dialog240::minutes));
    // Three characters allow at most 999. The range test in accept() still decides what passes.
    minutes_edit_->setMaxLength(3);
    layout->addWidget(minutes_edit_);
    layout->addWidget(make_ok_cancel(*this));
}

void CAutosaveDlg::accept() {
    bool ok = false;
    // trimmed() lets surrounding spaces through. toInt clears ok for empty or non-numeric text
    // such as "" or "5m", which then gets the warning.
    const int value = minutes_edit_->text().trimmed().toInt(&ok);
    if (!ok || value < 0 || value > max_autosave_minutes) {
        QMessageBox::warning(
            this, windowTitle(),
            QStringLiteral("0 から %1 までの整数を入力してください。").arg(max_autosave_minutes));
        minutes_edit_->setFocus();
        minutes_edit_->selectAll();
        // Returning without QDialog::accept leaves the dialog open, so exec() reports Accepted
        // only for a value in range.
        return;
    }
    QDialog::accept();
}

int CAutosaveDlg::minutes() const {
    // No validity flag is needed here, because accept() has already checked this same text.
    return minutes_edit_->text().trimmed().toInt();
}

bool ask_autosave_minutes(int& minutes, QWidget* parent) {
    CAutosaveDlg dialog(minutes, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    minutes = dialog.minutes();
    return true;
}

CRecoveryDlg::CRecoveryDlg(const QDateTime& saved_at, QWidget* parent) : QDialog(parent) {
    name_dialog(*this, 241);
    setWindowTitle(QStringLiteral("作業の復元"));
    auto* layout = new QVBoxLayout(this);
    // The save time is formatted as year/month/day with a 24-hour clock, for example 2-digit hours
    // from 00 to 23.
    layout->addWidget(new QLabel(QStringLiteral("前回は正しく終了しませんでした。\n"
                                                "%1 に自動保存された作業を復元しますか？")
                                     .arg(saved_at.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))),
                                 this));
    layout->addWidget(new QLabel(QStringLiteral("復元しない場合も、自動保存されたデータは削除せずに、\n"
                                                "日付の付いた名前で残しておきます。"),
                                 this));
    // make_ok_cancel is given custom texts for its accept and reject buttons instead of the usual
    // OK and cancel.
    layout->addWidget(make_ok_cancel(*this, QStringLiteral("復元する"), QStringLiteral("復元しない")));
}

}  // namespace tav::app
