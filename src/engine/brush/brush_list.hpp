#pragma once
#include <string_view>

#include "common/brush_settings.hpp"

namespace tav {

// The brush panel's list: 50 positions; positions 0..32 show the kinds of the same number.
inline constexpr int brush_list_size = 50;
inline constexpr int highest_kind = to_int(BrushKind::unnamed);
inline constexpr int named_kind_count =
    to_int(BrushKind::unnamed);  // the kinds below have a name and a help page

// Name of a kind as the brush panel shows it; any number above 31 is "未設定".
std::string_view kind_name(int kind);
inline std::string_view kind_name(BrushKind kind) {
    return kind_name(to_int(kind));
}

// The help page text of a named kind (empty for any other number).
std::string_view kind_help_text(int kind);

// Whether the brush panel lets the kind be chosen: every named kind; the unnamed numbers are
// shown but cannot be chosen.
bool kind_choosable(int kind);

// The list position carrying the selection mark, or -1 when the brush came from a custom slot.
int list_mark_position(const BrushSettings& brush);

// A click on list position `position`: a choosable kind becomes the brush (kind and list_index).
// Returns false, changing nothing, for any other position.
bool choose_list_position(BrushSettings& brush, int position);

// Scrolling: `scroll` is the first position shown, `visible_rows` how many rows fit.
int max_list_scroll(int visible_rows);
int clamp_list_scroll(int scroll, int visible_rows);
// The list position at y (pixels from the list's top), or -1 below the last position.
int list_position_at(int scroll, int y, int row_height);
// The least scroll change that brings `position` into view (unchanged for -1).
int scroll_to_show(int scroll, int position, int visible_rows);

}  // namespace tav
