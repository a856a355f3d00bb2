#pragma once
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QString>

namespace tav::app {

// Gives a dialog the names tests and scripts find it by: dialog<ID>, and buttons 1 and 2.
inline void name_dialog(QDialog& dialog, int id) {
    dialog.setObjectName(QStringLiteral("dialog%1").arg(id));
}

// An "OK" (1) and "ｷｬﾝｾﾙ" (2) row wired to accept and reject.
QDialogButtonBox* make_ok_cancel(QDialog& dialog, const QString& ok_text = QStringLiteral("OK"),
                                 const QString& cancel_text = QStringLiteral("ｷｬﾝｾﾙ"));

}  // namespace tav::app
