/*
 * Builds dialog 175 and reads its answer. The two radio buttons share the dialog as parent, so Qt
 * keeps exactly one of them checked, and each carries its control id as objectName.
 * ask_layer_list_mode runs the dialog modally and returns a mode only when it was accepted.
 */
#include "layers/layer_list_dialog.hpp"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/dialog_helpers.hpp"

namespace tav::app {

CLoadLLT1::CLoadLLT1(QWidget* parent) : QDialog(parent) {
    // Gives the dialog its number 175, the same way the other dialogs are named.
    name_dialog(*this, 175);
    setWindowTitle(QStringLiteral("レイヤーリストと画像データの読み込み"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("LLT ( Layer LisT ) の読み込み。\n同時に、画像ファイルを読み込みます。"), this));
    replace_ = new QRadioButton(QStringLiteral("破棄します。全てのレイヤー画像データは失われます。"), this);
    replace_->setObjectName(QString::number(dialog175::replace));
    // Replace starts checked, so pressing OK without touching the buttons discards the current
    // layers.
    replace_->setChecked(true);
    auto* append = new QRadioButton(QStringLiteral("破棄せずに、追加します。"), this);
    append->setObjectName(QString::number(dialog175::append));
    layout->addWidget(replace_);
    layout->addWidget(append);
    layout->addWidget(new QLabel(QStringLiteral("現在、合計８枚を超えると、ロードできません。\n"
                                                "すでに、同じ名前のファイルが開いていたらロードしません。\n"
                                                "大量にメモリを消費すると落ちますので気をつけてください。\n"
                                                "不要な画像ウィンドウは、実行前に閉じておいてください。"),
                                 this));
    layout->addWidget(make_ok_cancel(*this));
}

// Only the replace button is kept; because the two buttons are exclusive, any other state means
// append.
LayerListMode CLoadLLT1::mode() const {
    return replace_->isChecked() ? LayerListMode::replace : LayerListMode::append;
}

std::optional<LayerListMode> ask_layer_list_mode(QWidget* parent) {
    CLoadLLT1 dialog(parent);
    // A rejected or closed dialog gives no mode, and the caller then loads nothing.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.mode();
}

}  // namespace tav::app
