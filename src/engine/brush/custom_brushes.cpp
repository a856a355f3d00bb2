#include "brush/custom_brushes.hpp"

#include <algorithm>

#include "brush/brush_list.hpp"

namespace tav {

namespace {

constexpr int max_size = 63;
constexpr int max_tip_shape = 5;

std::uint8_t byte(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

bool valid_slot(int slot) {
    return slot >= 0 && slot < CustomBrushes::count;
}

}  // namespace

std::array<CustomBrushRecord, CustomBrushes::count> CustomBrushes::initial_records() {
    // reserved, kind, R, G, B, alpha, density, texture, size, tip
    return {{
        {0, 14, 200, 128, 200, 0, 128, 128, 16, 0},
        {0, 15, 80, 40, 20, 255, 64, 200, 2, 0},
        {0, 16, 128, 255, 200, 0, 128, 128, 16, 0},
        {0, 17, 128, 200, 255, 0, 128, 64, 16, 0},
        {0, 18, 255, 200, 128, 0, 128, 64, 16, 0},
        {0, 19, 128, 255, 200, 0, 128, 64, 32, 0},
        {0, 20, 0, 0, 0, 0, 200, 128, 32, 0},
        {0, 21, 255, 255, 255, 0, 200, 128, 32, 0},
        {0, 22, 255, 0, 0, 0, 255, 255, 16, 0},
    }};
}

void reset_custom_brushes(CustomBrushes& brushes) {
    brushes.records = CustomBrushes::initial_records();
}

std::array<int, CustomBrushes::count> custom_brush_kinds(const CustomBrushes& brushes) {
    std::array<int, CustomBrushes::count> kinds{};
    for (int i = 0; i < CustomBrushes::count; ++i) kinds[i] = brushes.records[i][1];
    return kinds;
}

void store_custom_brush(CustomBrushes& brushes, int slot, const BrushSettings& b) {
    if (!valid_slot(slot)) return;
    brushes.records[slot] = {0,
                             byte(b.kind),
                             byte(b.red),
                             byte(b.green),
                             byte(b.blue),
                             byte(b.alpha_density),
                             byte(b.density),
                             byte(b.texture_strength),
                             byte(b.size),
                             byte(b.tip_shape)};
}

bool custom_brush_loadable(const CustomBrushes& brushes, int slot) {
    return valid_slot(slot) && kind_choosable(brushes.records[slot][1]);
}

bool load_custom_brush(const CustomBrushes& brushes, int slot, BrushSettings& b) {
    if (!custom_brush_loadable(brushes, slot)) return false;
    const CustomBrushRecord& r = brushes.records[slot];
    b.kind = r[1];
    b.red = r[2];
    b.green = r[3];
    b.blue = r[4];
    b.alpha_density = r[5];
    b.density = r[6];
    b.texture_strength = r[7];
    b.size = std::clamp<int>(r[8], 1, max_size);
    b.tip_shape = std::min<int>(r[9], max_tip_shape);
    b.list_index = CustomBrushes::first_list_index + slot;
    return true;
}

}  // namespace tav
