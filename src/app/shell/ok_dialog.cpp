/*
 * Builds dialog 149, a modal confirmation that shows the caller's message above a fixed question
 * and an OK/cancel row, each label named by its control id. confirm() runs it and reports
 * acceptance.
 */
#include "shell/ok_dialog.hpp"

#include <QLabel>
#include <QVBoxLayout>

#include "shell/dialog_helpers.hpp"

namespace tav::app {

COk1::COk1(const QString& message, QWidget* parent) : QDialog(parent) {
    name_dialog(*this, 149);
    setWindowTitle(QStringLiteral("よろしいですか？"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(message, this);
    text->setObjectName(QString::number(dialog149::message));
    auto* question = new QLabel(QStringLiteral("よろしいですか？"), this);
    question->setObjectName(QString::number(dialog149::question));
    layout->addWidget(text);
    layout->addWidget(question);
    layout->addWidget(make_ok_cancel(*this));
}

bool confirm(const QString& message, QWidget* parent) {
    COk1 dialog(message, parent);
    // exec() blocks until the dialog closes. Closing it any way other than OK counts as false.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace tav::app
