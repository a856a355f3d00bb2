#include "shell/command_table.hpp"

namespace tav::app {

namespace {

using M = MenuName;

constexpr CommandInfo commands[] = {
    {57600, "新規作成(&N)\tCtrl+N", M::file, true},
    {57601, "開く(&O)...\tCtrl+O", M::file, true},
    {57602, "閉じる(&C)", M::file, false},
    {57603, "上書き保存(&S)\tCtrl+S", M::file, false},
    {57604, "名前を付けて保存(&A)...", M::file, false},
    {32780, "RGB+ALP / RAWセーブ(&J)", M::file, false, true},
    {32785, "ALPセーブ(&K)", M::file, false},
    {32794, "LLT( LayerLisT )セーブ(&E)", M::file, false},
    {32781, "RGB/ALP/RAWロード(&L)", M::file, true, true},
    {32786, "ALPロード(&M)", M::file, false},
    {32793, "LLT( LayerLisT )ロード(&F)", M::file, true},
    {57607, "印刷(&P)...\tCtrl+P", M::file, false, true},
    {57609, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", M::file, false},
    {57606, "ﾌﾟﾘﾝﾀの設定(&R)...", M::file, true},
    {57616, "最新のﾌｧｲﾙ", M::file, true, true},
    {57665, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", M::file, true, true},
    {57643, "元に戻す(&U)\tCtrl+Z", M::edit, false},
    {57635, "切り取り(&T)\tCtrl+X", M::edit, false, true},
    {57634, "クリップボードにコピー(&C)\tCtrl+C", M::edit, false},
    {57637, "クリップボードから新規作成(&P)\tCtrl+V", M::edit, true},
    {32806, "描画更新のカスタマイズ(&Z)", M::edit, true, true},
    {32812, "パレットの初期化(&R)", M::edit, true},
    {59392, "ﾂｰﾙ ﾊﾞｰ(&T)", M::view, true},
    {59393, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", M::view, true},
    {32807, "拡大(&Z)", M::view, false, true},
    {32808, "縮小(&D)", M::view, false},
    {32809, "拡大", M::toolbar_only, false},
    {32810, "縮小", M::toolbar_only, false},
    {32796, "左右反転(&H)", M::image, false},
    {32797, "上下反転(&U)", M::image, false},
    {32803, "回転右90度(&R)", M::image, false},
    {32804, "回転左90度(&L)", M::image, false},
    {32805, "回転180度(&V)", M::image, false},
    {32811, "RESIZE(&X)", M::image, false, true},
    {32813, "RESIZE取り消し(&Z)", M::image, false},
    {32816, "Glimwork(&E)", M::image, false, true},
    {32819, "トーン(&T)", M::image, false},
    {32799, "色補正変換(&C)", M::image, false},
    {32798, "プリズム(&P)", M::image, false},
    {32814, "塗りつぶし(&F)", M::image, false, true},
    {32820, "２値化", M::image, false},
    {32824, "なげなわペイント", M::image, false},
    {32822, "なげなわコピー", M::image, false},
    {32787, "模様切り出し(&M)", M::image, false, true},
    {32818, "スクロール(&O)", M::image, false},
    {32789, "32x32切り出し拡大    ( TEST )(&I)", M::image, false, true},
    {32790, "64x64切り出し拡大    ( TEST )(&J)", M::image, false},
    {32792, "128x128切り出し拡大 ( TEST )(&K)", M::image, false},
    {32771, "FIX(&F)\tCtrl+F", M::layer, false},
    {32772, "UNDO(&U)\tCtrl+Z", M::layer, false},
    {32773, "CHANGE(&C)", M::layer, false},
    {32782, "COMPLETE(&A)", M::layer, false, true},
    {32783, "WIN>>NEW WIN+LAYER(&N)\tCtrl+W", M::layer, false, true},
    {32776, "WIN>>LAYER(&W)", M::layer, false},
    {32775, "LAYER>>WIN(&L)", M::layer, true},
    {32795, "LAYER CLR(&Z)", M::layer, true},
    {32784, "REPEAT COPY(&R)", M::layer, false},
    {32801, "alphaリセット(&S)", M::layer, false, true},
    {32800, "alphaマスク反転(&H)", M::layer, false},
    {32778, "RGB>>alpha(&P)", M::layer, false},
    {32779, "alpha>>RGB(&Q)", M::layer, false},
    {32774, "新しいｳｨﾝﾄﾞｳを開く(&N)", M::window, false},
    {57650, "重ねて表示(&C)", M::window, false},
    {57651, "並べて表示(&T)", M::window, false},
    {57649, "ｱｲｺﾝの整列(&A)", M::window, false},
    {32815, "ウィンドウを重ねて整列(&R)", M::window, false},
    {57664, "ﾊﾞｰｼﾞｮﾝ情報(tav0) (&A)...", M::help, true},
    {32802, "システム関係の注意(&S)", M::help, false, true},
    {32791, "略歴(&R)", M::help, false},
    {32788, "Tavrin Paint のこと(&L)", M::help, false},
    {57680, "次のペイン", M::toolbar_only, false},
    {57681, "前のペイン", M::toolbar_only, false},
};

}  // namespace

std::span<const CommandInfo> command_table() {
    return commands;
}

const CommandInfo* find_command(int id) {
    for (const auto& c : command_table())
        if (c.id == id) return &c;
    return nullptr;
}

QList<QKeySequence> command_shortcuts(int id) {
    switch (id) {
        case 57634:
            return {QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Insert")};
        case 32771:
            return {QKeySequence("Ctrl+F")};
        case 57600:
            return {QKeySequence("Ctrl+N")};
        case 57601:
            return {QKeySequence("Ctrl+O")};
        case 57607:
            return {QKeySequence("Ctrl+P")};
        case 57603:
            return {QKeySequence("Ctrl+S")};
        case 57637:
            return {QKeySequence("Ctrl+V"), QKeySequence("Shift+Insert")};
        case 57643:
            return {QKeySequence("Alt+Backspace")};
        case 32772:
            return {QKeySequence("Ctrl+Z")};  // Ctrl+Z runs UNDO with its dialog
        case 57635:
            return {QKeySequence("Shift+Delete"), QKeySequence("Ctrl+X")};
        case 32783:
            return {QKeySequence("Ctrl+W")};
        case 57680:
            return {QKeySequence("F6")};
        case 57681:
            return {QKeySequence("Shift+F6")};
        default:
            return {};
    }
}

QString menu_title(MenuName menu) {
    switch (menu) {
        case MenuName::file:
            return QStringLiteral("ファイル(&F)");
        case MenuName::edit:
            return QStringLiteral("編集(&E)");
        case MenuName::view:
            return QStringLiteral("表示(&V)");
        case MenuName::image:
            return QStringLiteral("画像操作(&I)");
        case MenuName::layer:
            return QStringLiteral("レイヤー操作(&L)");
        case MenuName::window:
            return QStringLiteral("ウィンドウ(&W)");
        case MenuName::help:
            return QStringLiteral("ヘルプ(&H)");
        case MenuName::toolbar_only:
            return {};
    }
    return {};
}

}  // namespace tav::app
