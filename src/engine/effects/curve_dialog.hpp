#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "effects/curve_spline.hpp"

namespace tav {

// One store block: a copy of the four maps (256 entries each).
using CurveBlock = std::array<std::array<std::uint8_t, 256>, curve_channel_count>;
inline constexpr int curve_block_count = 5;
using CurveBlocks = std::array<CurveBlock, curve_block_count>;

CurveBlocks identity_curve_blocks();

// The curve dialog while it is open: the maps it edits, the channel its buttons act on, the edit
// point count and the red point the mouse holds.
struct CurveDialogState {
    CurveSet curves;
    int channel = curve_red;
    int point_count = 5;          // 3, 5, 9 or 17
    bool store_all_four = false;  // "４色同値で設定を保存"
    int held_point = -1;          // index of the edit point being dragged, -1 when none
};

// The display frame's side: x and 255 - y are the value and the mapped value.
inline constexpr int curve_display_side = 256;

enum class CurvePreset { contrast1, contrast2, reset, invert };

// Edit point xs for a count of 3, 5, 9 or 17: 0, s, 2 s, ... with the last one at 255.
std::vector<int> curve_edit_xs(int point_count);
// The red points of the current channel: the edit xs with the map's values there.
std::vector<CurvePoint> curve_edit_points(const CurveDialogState& d);

// A count other than 3, 5, 9 or 17 is refused (false).
bool curve_set_point_count(CurveDialogState& d, int point_count);
void curve_select_channel(CurveDialogState& d, int channel);

// The texts "元値" and "変値" for a mouse position in the display.
struct CurveReadout {
    int original = 0;  // x, clamped to 0..255
    int mapped = 0;    // 255 - y, clamped to 0..255
};
CurveReadout curve_readout(int x, int y);

// Left button down in the display: the edit point nearest in x is taken and moved to the mouse's
// height; the map is refilled by the spline through all edit points.
void curve_press(CurveDialogState& d, int x, int y);
// Moving with the button held moves the taken point up and down; false when no point is held.
bool curve_drag(CurveDialogState& d, int y);
void curve_release(CurveDialogState& d);

// The preset buttons, on the current channel only.
void curve_preset(CurveDialogState& d, CurvePreset preset);

// A left click on a store block stores the current channel's map (all four channels' slots with
// "４色同値で設定を保存" on); a right click reads the current channel back from the block. A block
// outside 0..4 is ignored.
void curve_store_block(const CurveDialogState& d, CurveBlocks& blocks, int block);
void curve_recall_block(CurveDialogState& d, const CurveBlocks& blocks, int block);

}  // namespace tav
