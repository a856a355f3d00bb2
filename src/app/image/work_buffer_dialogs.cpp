/*
 * Builds two modal dialogs whose control objectNames are their numeric ids. CFixdlg1 shows one
 * message per FIX, UNDO or CHANGE command and offers three radio buttons for which data moves.
 * Their button-group ids 1, 2 and 3 are the value channels() returns. CTrans1 offers RED, GREEN,
 * BLUE and invert check boxes, seeded from the caller's Options, and keeps at least one colour
 * channel checked.
 */
#include "image/work_buffer_dialogs.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/dialog_helpers.hpp"

namespace tav::app {

namespace {

QString fix_message(CFixdlg1::Command command) {
    switch (command) {
        case CFixdlg1::Command::fix:
            return QStringLiteral("FIX : 現在のウィンドウ画像を、\nUNDOバッファへ転送します。");
        case CFixdlg1::Command::undo:
            return QStringLiteral("UNDO : UNDOバッファのデータを、\n現在のウィンドウへ転送します。");
        case CFixdlg1::Command::change:
            return QStringLiteral("CHANGE : 現在のウィンドウ画像と、\nUNDOバッファのデータを入れ替えます。");
    }
    // Reached only if the command holds a value outside the enum; the label is then empty.
    return {};
}

}  // namespace

CFixdlg1::CFixdlg1(Command command, QWidget* parent) : QDialog(parent) {
    name_dialog(*this, 195);
    setWindowTitle(QStringLiteral("FIX/UNDO/CHANGE"));
    auto* layout = new QVBoxLayout(this);
    auto* message = new QLabel(fix_message(command), this);
    message->setObjectName(QString::number(dialog195::message));
    layout->addWidget(message);
    layout->addWidget(new QLabel(QStringLiteral("UNDOバッファは、ウィンドウごとに１回分のみ作られます。\n「消"
                                                "しゴム筆」は、UNDOバッファから描きもどします。"),
                                 this));
    choice_ = new QButtonGroup(this);
    const std::pair<int, const char*> radios[] = {
        {dialog195::rgb_only, "RGBデータのみを転送します。"},
        {dialog195::alpha_only, "alphaデータのみを転送します。"},
        {dialog195::rgb_and_alpha, "RGB+alphaデータを共に転送します。"}};
    // The loop counter is the group id, so the checked button's id is already the channels value:
    // 1 RGB, 2 alpha, 3 both.
    for (int channels = 1; channels <= 3; ++channels) {
        auto* radio = new QRadioButton(QString::fromUtf8(radios[channels - 1].second), this);
        radio->setObjectName(QString::number(radios[channels - 1].first));
        choice_->addButton(radio, channels);
        layout->addWidget(radio);
    }
    // Both channels are the preselected choice.
    choice_->button(3)->setChecked(true);
    layout->addWidget(make_ok_cancel(*this));
}

int CFixdlg1::channels() const {
    // checkedId() is -1 when no button is checked; that case falls back to 3, the same as the
    // default button.
    return choice_->checkedId() > 0 ? choice_->checkedId() : 3;
}

CTrans1::CTrans1(Direction direction, const Options& start, QWidget* parent) : QDialog(parent) {
    name_dialog(*this, 176);
    setWindowTitle(QStringLiteral("グラフィック画面  <-> アルファマスク画面の転送"));
    auto* layout = new QVBoxLayout(this);
    auto* message = new QLabel(direction == Direction::rgb_to_alpha
                                   ? QStringLiteral("グラフィック画面を、\nアルファマスク画面へ転送")
                                   : QStringLiteral("アルファマスク画面を、\nグラフィック画面へ転送"),
                               this);
    message->setObjectName(QString::number(dialog176::message));
    layout->addWidget(message);
    const auto box = [&](int id, const char* text, bool checked) {
        auto* check = new QCheckBox(QString::fromUtf8(text), this);
        check->setObjectName(QString::number(id));
        check->setChecked(checked);
        layout->addWidget(check);
        return check;
    };
    red_ = box(dialog176::red, "RED", start.red);
    green_ = box(dialog176::green, "GREEN", start.green);
    blue_ = box(dialog176::blue, "BLUE", start.blue);
    invert_ = box(dialog176::invert, "反転して転送", start.invert);
    // clicked fires after the box has toggled, so keep_one_checked sees the new states of all
    // three.
    for (QCheckBox* channel : {red_, green_, blue_})
        connect(channel, &QCheckBox::clicked, this, [this, channel] { keep_one_checked(channel); });
    layout->addWidget(make_ok_cancel(*this));
}

void CTrans1::keep_one_checked(QCheckBox* clicked) {
    // At least one channel stays chosen: clicking the only checked box leaves it checked.
    if (!red_->isChecked() && !green_->isChecked() && !blue_->isChecked()) clicked->setChecked(true);
}

CTrans1::Options CTrans1::options() const {
    // Field order matches Options: red, green, blue, invert.
    return {red_->isChecked(), green_->isChecked(), blue_->isChecked(), invert_->isChecked()};
}

}  // namespace tav::app
