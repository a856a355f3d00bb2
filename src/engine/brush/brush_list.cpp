/*
 * Gives each brush kind index its display name and help text, and works out the brush list's
 * selection mark, scroll range and which row a click or a chosen entry falls on. The two text
 * tables share one index, so entry i of each describes the same kind. Choosing writes both the
 * kind and the list index into BrushSettings. Every scroll result is kept between 0 and the
 * largest scroll that still fills the visible rows.
 */
#include "brush/brush_list.hpp"

#include <algorithm>
#include <array>

#include "common/brush_kinds.hpp"

namespace tav {

namespace {

constexpr std::array<std::string_view, named_kind_count> names{
    "ノーマル",       "スポイト",      "消しゴム",      "クレヨン",      "エアブラシ",    "コピー",
    "引き摺り",       "レンズ",        "ぼこぼこ",      "引き摺り 黒",   "引き摺り 白",   "引き摺り 色",
    "ふちズリ 黒",    "ふちズリ 白",   "あかるく",      "くらく",        "ほたる",        "きらきら (1)",
    "きらきら (2)",   "きらきら (3)",  "ズリ黒拡散",    "ズリ白拡散",    "コピー alpha",  "コピー 明るい",
    "コピー 暗い",    "コピー 白抜き", "コピー 黒抜き", "コピー alp 明", "コピー alp 暗", "コピー alp白抜",
    "コピー alp黒抜", "Filter TEST",
};

// The name for any index outside the named range, negative ones included.
constexpr std::string_view unnamed = "未設定";

constexpr std::array<std::string_view, named_kind_count> help_texts{
    "普通の筆：紙質感などの影響をうけません。",
    "スポイト：画面の色を拾って、現在の色にします。\n描画中は、右ボタンを押している間も色を拾います。",
    "消しゴム：FIXした時の画像（UNDOバッファ）を描きもどします。\n右ボタンのダブルクリックでも消しゴムになり"
    "ます。",
    "クレヨン：紙質感の影響をうけます。\nバー６（紙質濃度）で質感の強さを調節します。",
    "紙質感の影響をうけませんが、\n少しざらついた粒子を表現しています。",
    "コピー筆：コピー元の絵を写して描きます。\n右ダブルクリックでコピー元を決め、\n右ドラッグでずらし量を決め"
    "ます。",
    "ひきずります。",
    "ぼかします。\nドラフターのBOXで使用できます。",
    "レイヤーパネルで選んだ紙質感を元に、\n筆で画面をぼこぼこにします。\nフィルターパネルの各パラメータが影響"
    "を及ぼします。",
    "ひきずります。\nアルファが白いところを描くと、色が黒くなります。",
    "ひきずります。\nアルファが白いところを描くと、色が白くなります。",
    "ひきずります。\nアルファが白いところを描くと、現在の色になります。",
    "ふちを黒くひきずります。\nレイヤー合成で、RGBとアルファの描画を\n両方ONにして使う、テスト用の筆です。",
    "ふちを白くひきずります。\nレイヤー合成で、RGBとアルファの描画を\n両方ONにして使う、テスト用の筆です。",
    "現在の色で、明るく重ねます（スクリーン）。",
    "現在の色で、暗く重ねます（乗算）。\n白い色では、白く描けます。",
    "蛍筆：メインコントロールパネルの、\n紫バー、水色バーで調節します。",
    "きらきら筆（４方向）：メインコントロールパネルの、\n紫バー、水色バーで調節します。",
    "きらきら筆（斜め）：メインコントロールパネルの、\n紫バー、水色バーで調節します。",
    "きらきら筆（８方向）：メインコントロールパネルの、\n紫バー、水色バーで調節します。",
    "ひきずりながら、強く黒くにじませます。",
    "ひきずりながら、強く白くにじませます。",
    "コピー筆：コピー元のアルファが低いところは、\nコピーしません。",
    "コピー筆：明るく重ねてコピーします（スクリーン）。",
    "コピー筆：暗く重ねてコピーします（乗算）。",
    "コピー筆：コピー元の明るいところを抜いてコピーします。",
    "コピー筆：コピー元の暗いところを抜いてコピーします。",
    "コピー筆：明るく重ねてコピーします（スクリーン）。\nコピー元のアルファが低いところは、コピーしません。",
    "コピー筆：暗く重ねてコピーします（乗算）。\nコピー元のアルファが低いところは、コピーしません。",
    "コピー筆：コピー元の明るいところを抜いてコピーします。\nコピー元のアルファが低いところは、コピーしません"
    "。",
    "コピー筆：コピー元の暗いところを抜いてコピーします。\nコピー元のアルファが低いところは、コピーしません"
    "。",
    "フィルターパネルの効果を、筆の下で試します。\n実際には描画しませんので、\n消しゴムかUNDOで消してください"
    "。",
};

}  // namespace

std::string_view kind_name(int kind) {
    return kind >= 0 && kind < named_kind_count ? names[kind] : unnamed;
}

std::string_view kind_help_text(int kind) {
    // Unnamed kinds get an empty help text, not the unnamed label.
    return kind >= 0 && kind < named_kind_count ? help_texts[kind] : std::string_view{};
}

bool kind_choosable(int kind) {
    return kind >= 0 && kind < named_kind_count;
}

int list_mark_position(const BrushSettings& brush) {
    const int i = brush.list_index;
    // -1 means no plain list row carries the mark, which is the case for any index past
    // last_plain_list_index.
    return i >= 0 && i <= last_plain_list_index ? i : -1;
}

bool choose_list_position(BrushSettings& brush, int position) {
    // On refusal the brush is left untouched, so callers may ignore false.
    if (position < 0 || position > last_plain_list_index || !kind_choosable(position)) return false;
    brush.kind = brush_kind(position);
    brush.list_index = position;
    return true;
}

int max_list_scroll(int visible_rows) {
    // At least one row counts as visible, so a zero or negative height still leaves a valid range;
    // with N entries and 10 rows, the largest scroll is N - 10, or 0 when N is at most 10.
    return std::max(0, brush_list_size - std::max(1, visible_rows));
}

int clamp_list_scroll(int scroll, int visible_rows) {
    return std::clamp(scroll, 0, max_list_scroll(visible_rows));
}

int list_position_at(int scroll, int y, int row_height) {
    if (y < 0 || row_height <= 0) return -1;
    // For example, scroll 3, y 45 and rows 20 high give 3 + 2 = row 5.
    const int position = scroll + y / row_height;
    return position < brush_list_size ? position : -1;
}

int scroll_to_show(int scroll, int position, int visible_rows) {
    const int rows = std::max(1, visible_rows);
    if (position < 0 || position >= brush_list_size) return clamp_list_scroll(scroll, rows);
    if (position < scroll) return clamp_list_scroll(position, rows);
    // Brings the entry to the bottom row: scroll 0, 10 rows and position 12 give 3, so rows 3 to
    // 12 show.
    if (position >= scroll + rows) return clamp_list_scroll(position - rows + 1, rows);
    return clamp_list_scroll(scroll, rows);
}

}  // namespace tav
