/*
 * Builds the usual two-button row: the accept-role button is named 1 and is the default, and the
 * reject-role button is named 2. Both are wired to the dialog's accept and reject.
 */
#include "shell/dialog_helpers.hpp"

namespace tav::app {

QDialogButtonBox* make_ok_cancel(QDialog& dialog, const QString& ok_text, const QString& cancel_text) {
    auto* box = new QDialogButtonBox(&dialog);
    QPushButton* ok = box->addButton(ok_text, QDialogButtonBox::AcceptRole);
    ok->setObjectName("1");
    ok->setDefault(true);
    QPushButton* cancel = box->addButton(cancel_text, QDialogButtonBox::RejectRole);
    cancel->setObjectName("2");
    QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return box;
}

}  // namespace tav::app
