/*
 * Builds a modal dialog that shows fixed text with one OK button, and four functions that each
 * make one from a dialog id, a caption and a text. Each dialog is a temporary that exec() runs
 * until it is closed, so the caller is blocked meanwhile and the dialog is destroyed when exec()
 * returns.
 */
#include "shell/text_dialogs.hpp"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialog_helpers.hpp"

namespace tav::app {

FixedTextDialog::FixedTextDialog(int id, const QString& caption, const QString& text, QWidget* parent)
    : QDialog(parent) {
    name_dialog(*this, id);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setObjectName("text");
    // The user can select and copy the text but cannot edit it.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    auto* box = new QDialogButtonBox(this);
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("1");
    // The button box does not close the dialog by itself; without this connection OK would do
    // nothing.
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(box);
}

void show_about_program(QWidget* parent) {
    // The exec() result is ignored, because OK and closing the window end the same way.
    FixedTextDialog(
        163, QStringLiteral("Tavrin Paint のこと"),
        QStringLiteral("Tavrin Paint は、イラストを描く人のためのペイントソフトです。\n\n"
                       "ＲＧＢ画面とアルファマスク画面を持つ画像を、\n"
                       "マウスや筆圧ペンで、３２種類の筆を使って描きます。\n"
                       "８枚までのレイヤーを、マスクと５つの合成モードで重ねられます。\n"
                       "フィルター、トーン、Glimwork、色補正、ドラフターなどの道具もそろえています。\n\n"
                       "描いた絵は、BMP / PNG / JPG と、RAW / RGB / ALP のファイルに保存できます。"),
        parent)
        .exec();
}

void show_history(QWidget* parent) {
    FixedTextDialog(170, QStringLiteral("略歴"),
                    QStringLiteral("Tavrin Paint ( tav0 ) の歩み\n\n"
                                   "2026年  Linux デスクトップ用に、C++20 と Qt 6 で書き起こしました。\n"
                                   "        画素を決める部分はすべて描画エンジンにまとめ、\n"
                                   "        画面の部分は薄く保っています。\n\n"
                                   "これからも、毎日使える道具をめざして育てていきます。"),
                    parent)
        .exec();
}

void show_system_notes(QWidget* parent) {
    FixedTextDialog(
        192, QStringLiteral("システム関係の注意"),
        QStringLiteral(
            "現在、ウィンドウズのシステムで、\n「大きいフォント」を使うと、表示がおかしくなります。\n"
            "恐れ入りますが「小さいフォント」を使用してください；＿；／\n\n"
            "変更は、ウィンドウズのコントロールパネル＞\n"
            "画面のプロパティ＞ディスプレイの詳細＞フォントサイズ"),
        parent)
        .exec();
}

// %1 takes TAV0_VERSION and %2 the Qt version the program runs with, which qVersion() gives at run
// time.
void show_version(QWidget* parent) {
    FixedTextDialog(100, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(tav0)"),
                    QStringLiteral("Tavrin Paint (tav0)  Version %1\n\nQt %2").arg(TAV0_VERSION, qVersion()),
                    parent)
        .exec();
}

}  // namespace tav::app
