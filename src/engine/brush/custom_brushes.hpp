#pragma once
#include <array>
#include <cstdint>

#include "common/brush_settings.hpp"

namespace tav {

// One custom brush of the brush panel: [0] reserved, [1] kind, [2..4] red, green, blue,
// [5] alpha density, [6] density, [7] texture strength, [8] size, [9] tip shape.
using CustomBrushRecord = std::array<std::uint8_t, 10>;

// The nine custom brushes behind the brush panel's orange buttons (list positions 40..48). They
// start from the same records at every program start; layer-list files save and restore them.
struct CustomBrushes {
    static constexpr int count = 9;
    static constexpr int first_list_index = 40;

    std::array<CustomBrushRecord, count> records = initial_records();

    static std::array<CustomBrushRecord, count> initial_records();
};

void reset_custom_brushes(CustomBrushes& brushes);

// The kind of every slot, for the right button's return to a custom brush.
std::array<int, CustomBrushes::count> custom_brush_kinds(const CustomBrushes& brushes);

// Keeps the current kind, colour, alpha, density, texture strength, size and tip shape in a slot.
void store_custom_brush(CustomBrushes& brushes, int slot, const BrushSettings& brush);

// Whether a click on the slot can load it: its kind can be chosen on the brush panel.
bool custom_brush_loadable(const CustomBrushes& brushes, int slot);

// Loads a slot into the brush and selects it (list_index 40 + slot). Records come from files too,
// so size and tip shape are held to their ranges. Returns false, changing nothing, for a slot that
// cannot be loaded.
bool load_custom_brush(const CustomBrushes& brushes, int slot, BrushSettings& brush);

}  // namespace tav
