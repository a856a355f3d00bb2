#pragma once
#include <cstdint>
#include <string_view>

#include "brush/custom_brushes.hpp"
#include "common/click_mode.hpp"
#include "common/switches.hpp"

namespace tav {

struct BrushState;

// The text of the main control panel's mode label.
std::string_view click_mode_label(ClickMode mode);

// The mask switches' 3-state boxes ("反" invert, "描" drawing): grey while the mask is off,
// otherwise the switch itself.
enum class MaskBox { invert, draw };
inline constexpr int mask_box_grey = 2;
int mask_box_state(const MaskSwitches& masks, MaskBox box);
// A click on a 3-state box toggles its switch only while the mask is on. Returns whether the
// switch changed.
bool click_mask_box(MaskSwitches& masks, MaskBox box);
void toggle_mask_on(MaskSwitches& masks);

// What opening the main control panel sets up: fresh random bytes from `seed`, the custom
// brushes' first records, the normal brush at list position 0 and the BRUSH click mode.
void open_main_panel(BrushState& state, CustomBrushes& custom_brushes, std::uint32_t seed);

}  // namespace tav
