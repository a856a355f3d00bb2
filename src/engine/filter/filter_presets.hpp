#pragma once
#include <string_view>

#include "filter/filter_settings.hpp"

namespace tav {

// The eight preset buttons 1060..1067: "ぼかし", "ﾚﾘｰﾌ", "ｴｯｼﾞ", "輪郭", "ｴﾝﾎﾞｽ", "反転", "ｴﾝﾊﾝｽ",
// "ｺﾝﾄﾗｽﾄ".
inline constexpr int filter_preset_count = 8;
inline constexpr int first_filter_preset_id = 1060;

std::string_view filter_preset_label(int preset);

// Loads weights, divisor and base of preset 0..7; the option switches stay as they are. A preset
// button also turns the test display on.
void apply_filter_preset(FilterSettings& s, int preset);

}  // namespace tav
