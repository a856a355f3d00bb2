/*
 * Holds the eight preset kernels and copies one into the filter settings by index, turning the
 * test display on; out-of-range indices give an empty label and change nothing.
 */
#include "filter/filter_presets.hpp"

#include <array>

namespace tav {

namespace {

struct Preset {
    std::string_view label;
    std::array<int, 9> weights;
    int divisor;
    std::array<int, 4> base;
};

// Indexed by preset number 0..7; a base may lie outside 0..255, as the contrast preset's -10 does.
constexpr std::array<Preset, filter_preset_count> presets{{
    {"ぼかし", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, {0, 0, 0, 0}},
    {"ﾚﾘｰﾌ", {-1, -1, 0, -1, 3, 0, 0, 0, 0}, 1, {127, 127, 127, 127}},
    {"ｴｯｼﾞ", {0, 2, 0, 2, -8, 2, 0, 2, 0}, 1, {0, 0, 0, 0}},
    {"輪郭", {-1, -1, -1, -1, 16, -1, -1, -1, -1}, 8, {0, 0, 0, 0}},
    {"ｴﾝﾎﾞｽ", {-1, -1, 0, -1, 3, 1, 0, 1, 1}, 3, {0, 0, 0, 0}},
    {"反転", {0, 0, 0, 0, -1, 0, 0, 0, 0}, 1, {255, 255, 255, 255}},
    {"ｴﾝﾊﾝｽ", {-1, 0, 1, -1, 1, 1, -1, 0, 1}, 1, {0, 0, 0, 0}},
    {"ｺﾝﾄﾗｽﾄ", {0, 0, 0, 0, 15, 0, 0, 0, 0}, 14, {-10, -10, -10, -10}},
}};

bool valid(int preset) {
    return preset >= 0 && preset < filter_preset_count;
}

}  // namespace

std::string_view filter_preset_label(int preset) {
    // An invalid index yields an empty view instead of reading past the table.
    return valid(preset) ? presets[preset].label : std::string_view{};
}

void apply_filter_preset(FilterSettings& s, int preset) {
    if (!valid(preset)) return;
    const Preset& p = presets[preset];
    s.weights = p.weights;
    s.divisor = p.divisor;
    s.base = p.base;
    s.test_on = true;
}

}  // namespace tav
