/*
 * Builds the exit confirmation. It shows a question, a note that layer-list data is kept only when
 * saved after image windows are made from it, and a two-button row whose first button accepts.
 */
#include "shell/exit_dialog.hpp"

#include <QLabel>
#include <QVBoxLayout>

#include "shell/dialog_helpers.hpp"

namespace tav::app {

CCrose1::CCrose1(QWidget* parent) : QDialog(parent) {
    name_dialog(*this, 171);
    setWindowTitle(QStringLiteral("終了確認"));
    auto* layout = new QVBoxLayout(this);
    auto* question = new QLabel(QStringLiteral("終了します。よろしいですか？"), this);
    auto* note = new QLabel(QStringLiteral("レイヤーリストのデータは、\nそれぞれ画像ウィンドウを作成した状態"
                                           "でセーブしなければ、\n保存されていませんので、"
                                           "注意してください。\n\n「 メニュー＞レイヤー操作＞LAYER>>WIN 」 "
                                           "で、\n画像ウィンドウを作成できます。"
                                           "その後セーブしてください。"),
                            this);
    layout->addWidget(question);
    layout->addWidget(note);
    // Custom button texts replace OK and cancel; the object names 1 and 2 stay the same.
    layout->addWidget(make_ok_cancel(*this, QStringLiteral("いいよ"), QStringLiteral("だめだめ")));
}

}  // namespace tav::app
