/*
 * Edits the update mode and count on a modal dialog: mode 1 is "as soon as possible" and mode 2 is
 * "may skip". accept keeps the dialog open until the count is a valid integer, and
 * customise_update_timing copies both values into the caller's UpdateTiming only on OK.
 */
#include "layers/update_timing_dialog.hpp"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "layers/update_timing.hpp"
#include "shell/dialog_helpers.hpp"

namespace tav::app {

CCustom1::CCustom1(const UpdateTiming& start, QWidget* parent) : QDialog(parent) {
    name_dialog(*this, 196);
    setWindowTitle(QStringLiteral("描画更新のカスタマイズ"));
    auto* layout = new QVBoxLayout(this);
    mode_ = new QButtonGroup(this);
    const std::pair<int, const char*> radios[] = {
        {dialog196::as_soon_as_possible, "なるべく更新するようにする。"},
        {dialog196::may_skip, "更新しないこともある。"}};
    for (int mode = 1; mode <= 2; ++mode) {
        auto* radio = new QRadioButton(QString::fromUtf8(radios[mode - 1].second), this);
        radio->setObjectName(QString::number(radios[mode - 1].first));
        mode_->addButton(radio, mode);
        layout->addWidget(radio);
    }
    // Any stored mode other than 2 starts on the first radio.
    if (auto* chosen = mode_->button(start.update_timing_mode == 2 ? 2 : 1)) chosen->setChecked(true);
    layout->addWidget(new QLabel(
        QStringLiteral(
            "後で、更新させたいときは、「レイヤーパネル」の、\n縮小表示画像をマウス左ダブルクリックします。"),
        this));
    layout->addWidget(new QLabel(QStringLiteral("更新タイミング（数値が少ないとすぐ更新）"), this));
    count_edit_ = new QLineEdit(QString::number(start.update_timing_count), this);
    count_edit_->setObjectName(QString::number(dialog196::count));
    count_edit_->setMaxLength(6);
    layout->addWidget(count_edit_);
    layout->addWidget(make_ok_cancel(*this));
}

void CCustom1::accept() {
    bool ok = false;
    const int count = count_edit_->text().trimmed().toInt(&ok);
    // Rejects both non-integers and integers outside the allowed range; the message names the
    // range, and the field is selected for retyping.
    if (!ok || !valid_update_timing_count(count)) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("%1 から %2 までの整数を入力してください。")
                                 .arg(min_update_timing_count)
                                 .arg(max_update_timing_count));
        count_edit_->setFocus();
        count_edit_->selectAll();
        return;
    }
    QDialog::accept();
}

UpdateTiming CCustom1::timing() const {
    // Parses the text again without a check, so the result holds only after accept has validated
    // it; with no radio checked, checkedId is -1 and the mode becomes 1.
    return {mode_->checkedId() == 2 ? 2 : 1, count_edit_->text().trimmed().toInt()};
}

bool customise_update_timing(UpdateTiming& timing, QWidget* parent) {
    CCustom1 dialog(timing, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    timing = dialog.timing();
    return true;
}

}  // namespace tav::app
