/*
 * Holds the nine custom brush slots as 10-byte records and moves brush settings in and out of
 * them. store_custom_brush packs the settings into bytes, clamping each to 0..255.
 * load_custom_brush accepts a slot only when its kind is choosable on the brush panel, then
 * unpacks it and holds size and tip shape to their ranges. custom_brush_kinds exposes each slot's
 * kind byte for restore_saved_brush.
 */
#include "brush/custom_brushes.hpp"

#include <algorithm>

#include "brush/brush_list.hpp"

namespace tav {

namespace {

// This equals BrushScratch::max_size, the largest diameter the work tables hold.
constexpr int max_size = 63;
constexpr int max_tip_shape = 5;

// Values are clamped, not wrapped: 300 is stored as 255 and -5 as 0.
std::uint8_t byte(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

constexpr std::uint8_t kind_byte(BrushKind kind) {
    return static_cast<std::uint8_t>(to_int(kind));
}

bool valid_slot(int slot) {
    return slot >= 0 && slot < CustomBrushes::count;
}

}  // namespace

// The kinds follow initial_custom_brush_kinds slot for slot.
std::array<CustomBrushRecord, CustomBrushes::count> CustomBrushes::initial_records() {
    // reserved, kind, R, G, B, alpha, density, texture, size, tip
    return {{
        {0, kind_byte(BrushKind::lighten), 200, 128, 200, 0, 128, 128, 16, 0},
        {0, kind_byte(BrushKind::darken), 80, 40, 20, 255, 64, 200, 2, 0},
        {0, kind_byte(BrushKind::firefly), 128, 255, 200, 0, 128, 128, 16, 0},
        {0, kind_byte(BrushKind::sparkle_cross), 128, 200, 255, 0, 128, 64, 16, 0},
        {0, kind_byte(BrushKind::sparkle_diagonal), 255, 200, 128, 0, 128, 64, 16, 0},
        {0, kind_byte(BrushKind::sparkle_star), 128, 255, 200, 0, 128, 64, 32, 0},
        {0, kind_byte(BrushKind::smudge_spread_dark), 0, 0, 0, 0, 200, 128, 32, 0},
        {0, kind_byte(BrushKind::smudge_spread_light), 255, 255, 255, 0, 200, 128, 32, 0},
        {0, kind_byte(BrushKind::copy_alpha), 255, 0, 0, 0, 255, 255, 16, 0},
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
    // Slots outside 0..8 are ignored.
    if (!valid_slot(slot)) return;
    brushes.records[slot] = {0,
                             byte(to_int(b.kind)),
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
    // A record whose kind byte names no choosable kind, such as one read from a file, cannot be
    // loaded.
    return valid_slot(slot) && kind_choosable(brushes.records[slot][1]);
}

bool load_custom_brush(const CustomBrushes& brushes, int slot, BrushSettings& b) {
    if (!custom_brush_loadable(brushes, slot)) return false;
    const CustomBrushRecord& r = brushes.records[slot];
    b.kind = brush_kind(r[1]);
    b.red = r[2];
    b.green = r[3];
    b.blue = r[4];
    b.alpha_density = r[5];
    b.density = r[6];
    b.texture_strength = r[7];
    // Size 0 from a record becomes 1 and 200 becomes 63; tip shape 9 becomes 5.
    b.size = std::clamp<int>(r[8], 1, max_size);
    b.tip_shape = std::min<int>(r[9], max_tip_shape);
    // For example, slot 3 selects list position 43.
    b.list_index = CustomBrushes::first_list_index + slot;
    return true;
}

}  // namespace tav
