/*
 * Holds every menu command in one constant table: its id, its menu text with a mnemonic and, after
 * a tab, a shortcut hint, its menu, and flags. command_table exposes the table and find_command
 * searches it. command_shortcuts gives the keys bound to a command, and menu_title gives each
 * menu's title. The text after the tab is only shown: the keys come from command_shortcuts, which
 * can add keys that the text does not show, such as Ctrl+Insert for copy.
 */
#include "shell/command_table.hpp"

namespace tav::app {

namespace {

using M = MenuName;

// find_command stops at the first entry with a given id, so an id listed twice would reach only
// its first entry.
constexpr CommandInfo commands[] = {
    {cmd::file_new, "新規作成(&N)\tCtrl+N", M::file, true},
    {cmd::file_open, "開く(&O)...\tCtrl+O", M::file, true},
    {cmd::file_close, "閉じる(&C)", M::file, false},
    {cmd::file_save, "上書き保存(&S)\tCtrl+S", M::file, false},
    {cmd::file_save_as, "名前を付けて保存(&A)...", M::file, false},
    {cmd::save_rgb_alpha_raw, "RGB+ALP / RAWセーブ(&J)", M::file, false, true},
    {cmd::save_alpha, "ALPセーブ(&K)", M::file, false},
    {cmd::save_layer_list, "LLT( LayerLisT )セーブ(&E)", M::file, false},
    {cmd::save_layer_setup, "LLT＋画像一括セーブ(&G)", M::file, false},
    {cmd::load_rgb_alpha_raw, "RGB/ALP/RAWロード(&L)", M::file, true, true},
    {cmd::load_alpha, "ALPロード(&M)", M::file, false},
    {cmd::load_layer_list, "LLT( LayerLisT )ロード(&F)", M::file, true},
    {cmd::export_view, "合成画像を書き出し(&W)...", M::file, false, true},
    {cmd::file_print, "印刷(&P)...\tCtrl+P", M::file, false, true},
    {cmd::print_preview, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", M::file, false},
    {cmd::print_setup, "ﾌﾟﾘﾝﾀの設定(&R)...", M::file, true},
    {cmd::recent_file_first, "最新のﾌｧｲﾙ", M::file, true, true},
    {cmd::app_exit, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", M::file, true, true},
    {cmd::edit_undo, "元に戻す(&U)\tCtrl+Z", M::edit, false},
    {cmd::edit_cut, "切り取り(&T)\tCtrl+X", M::edit, false, true},
    {cmd::edit_copy, "クリップボードにコピー(&C)\tCtrl+C", M::edit, false},
    {cmd::edit_paste_new, "クリップボードから新規作成(&P)\tCtrl+V", M::edit, true},
    {cmd::update_timing, "描画更新のカスタマイズ(&Z)", M::edit, true, true},
    {cmd::reset_palette, "パレットの初期化(&R)", M::edit, true},
    {cmd::view_toolbar, "ﾂｰﾙ ﾊﾞｰ(&T)", M::view, true},
    {cmd::view_status_bar, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", M::view, true},
    {cmd::zoom_in, "拡大(&Z)", M::view, false, true},
    {cmd::zoom_out, "縮小(&D)", M::view, false},
    {cmd::toolbar_zoom_in, "拡大", M::toolbar_only, false},
    {cmd::toolbar_zoom_out, "縮小", M::toolbar_only, false},
    {cmd::flip_left_right, "左右反転(&H)", M::image, false},
    {cmd::flip_up_down, "上下反転(&U)", M::image, false},
    {cmd::rotate_right_90, "回転右90度(&R)", M::image, false},
    {cmd::rotate_left_90, "回転左90度(&L)", M::image, false},
    {cmd::rotate_180, "回転180度(&V)", M::image, false},
    {cmd::resize, "RESIZE(&X)", M::image, false, true},
    {cmd::undo_resize, "RESIZE取り消し(&Z)", M::image, false},
    {cmd::glimwork, "Glimwork(&E)", M::image, false, true},
    {cmd::tone, "トーン(&T)", M::image, false},
    {cmd::colour_correction, "色補正変換(&C)", M::image, false},
    {cmd::prism, "プリズム(&P)", M::image, false},
    {cmd::paint_fill, "塗りつぶし(&F)", M::image, false, true},
    {cmd::binarise, "２値化", M::image, false},
    {cmd::lasso_paint, "なげなわペイント", M::image, false},
    {cmd::lasso_copy, "なげなわコピー", M::image, false},
    {cmd::pattern_cut, "模様切り出し(&M)", M::image, false, true},
    {cmd::scroll, "スクロール(&O)", M::image, false},
    {cmd::crop_magnify_32, "32x32切り出し拡大    ( TEST )(&I)", M::image, false, true},
    {cmd::crop_magnify_64, "64x64切り出し拡大    ( TEST )(&J)", M::image, false},
    {cmd::crop_magnify_128, "128x128切り出し拡大 ( TEST )(&K)", M::image, false},
    {cmd::fix, "FIX(&F)\tCtrl+F", M::layer, false},
    {cmd::undo, "UNDO(&U)\tCtrl+Z", M::layer, false},
    {cmd::change, "CHANGE(&C)", M::layer, false},
    {cmd::complete, "COMPLETE(&A)", M::layer, false, true},
    {cmd::window_to_new_window_layer, "WIN>>NEW WIN+LAYER(&N)\tCtrl+W", M::layer, false, true},
    {cmd::window_to_layer, "WIN>>LAYER(&W)", M::layer, false},
    {cmd::layer_to_window, "LAYER>>WIN(&L)", M::layer, true},
    {cmd::layer_clear, "LAYER CLR(&Z)", M::layer, true},
    {cmd::repeat_copy, "REPEAT COPY(&R)", M::layer, false},
    {cmd::alpha_reset, "alphaリセット(&S)", M::layer, false, true},
    {cmd::alpha_invert, "alphaマスク反転(&H)", M::layer, false},
    {cmd::rgb_to_alpha, "RGB>>alpha(&P)", M::layer, false},
    {cmd::alpha_to_rgb, "alpha>>RGB(&Q)", M::layer, false},
    {cmd::window_new, "新しいｳｨﾝﾄﾞｳを開く(&N)", M::window, false},
    {cmd::window_cascade, "重ねて表示(&C)", M::window, false},
    {cmd::window_tile, "並べて表示(&T)", M::window, false},
    {cmd::window_arrange_icons, "ｱｲｺﾝの整列(&A)", M::window, false},
    {cmd::window_stack_in_layer_order, "ウィンドウを重ねて整列(&R)", M::window, false},
    {cmd::app_about, "ﾊﾞｰｼﾞｮﾝ情報(tav0) (&A)...", M::help, true},
    {cmd::help_system_notes, "システム関係の注意(&S)", M::help, false, true},
    {cmd::help_history, "略歴(&R)", M::help, false},
    {cmd::help_about_program, "Tavrin Paint のこと(&L)", M::help, false},
    {cmd::next_pane, "次のペイン", M::toolbar_only, false},
    {cmd::previous_pane, "前のペイン", M::toolbar_only, false},
};

}  // namespace

// The span points into the static table, so it stays valid for the whole run.
std::span<const CommandInfo> command_table() {
    return commands;
}

// A linear search over the table; an id with no entry gives nullptr.
const CommandInfo* find_command(int id) {
    for (const auto& c : command_table())
        if (c.id == id) return &c;
    return nullptr;
}

// Each command may have several keys; an id without a case gets an empty list, and so no key.
QList<QKeySequence> command_shortcuts(int id) {
    switch (id) {
        // Copy answers to both Ctrl+C and Ctrl+Insert.
        case cmd::edit_copy:
            return {QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Insert")};
        case cmd::fix:
            return {QKeySequence("Ctrl+F")};
        case cmd::file_new:
            return {QKeySequence("Ctrl+N")};
        case cmd::file_open:
            return {QKeySequence("Ctrl+O")};
        case cmd::file_print:
            return {QKeySequence("Ctrl+P")};
        case cmd::file_save:
            return {QKeySequence("Ctrl+S")};
        case cmd::edit_paste_new:
            return {QKeySequence("Ctrl+V"), QKeySequence("Shift+Insert")};
        // Edit's undo takes Alt+Backspace, so that Ctrl+Z goes only to the layer UNDO below.
        case cmd::edit_undo:
            return {QKeySequence("Alt+Backspace")};
        case cmd::undo:
            return {QKeySequence("Ctrl+Z")};  // Ctrl+Z runs UNDO with its dialog
        // Cut answers to Shift+Delete as well as the Ctrl+X its menu text shows.
        case cmd::edit_cut:
            return {QKeySequence("Shift+Delete"), QKeySequence("Ctrl+X")};
        case cmd::window_to_new_window_layer:
            return {QKeySequence("Ctrl+W")};
        // F6 and Shift+F6 move between panes; these commands are toolbar_only, so they appear in
        // no menu.
        case cmd::next_pane:
            return {QKeySequence("F6")};
        case cmd::previous_pane:
            return {QKeySequence("Shift+F6")};
        default:
            return {};
    }
}

// Gives the title of each menu, with its mnemonic after the ampersand.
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
        // Commands marked toolbar_only belong to no menu, so there is no title.
        case MenuName::toolbar_only:
            return {};
    }
    // Reached only by a value outside the enumerators, such as a cast int; it also gets an empty
    // title.
    return {};
}

}  // namespace tav::app
