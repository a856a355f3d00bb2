#pragma once
#include <array>
#include <optional>

#include "common/colour.hpp"
#include "effects/effects_state.hpp"

namespace tav {

// Writes the working maps into the tables of a mode: 1 the composite alpha table (GRAY), 2 the
// composite colour table (R, G, B), 3 and 4 both flare tables (GRAY and R, G, B).
void correction_commit(EffectsState& state, int mode);

// The tables and working maps at every start, before the store blocks are read.
void correction_start_defaults(EffectsState& state);

// Choosing a mode or an edit mode forgets the first entry of "２点ｽﾑｰｽﾞ". A mode outside 1..4 is
// ignored.
void correction_select_mode(EffectsState& state, int mode);
void correction_select_edit(EffectsState& state, CorrectionEdit edit);

// The bar frame: four bars 256 entries wide from x = 10, 12 pixels apart from y = 20.
inline constexpr int correction_bar_left = 10;
inline constexpr int correction_bar_top = 20;
inline constexpr int correction_bar_pitch = 12;

struct CorrectionHit {
    int bar = 0;    // 1 R, 2 G, 3 B, 4 all three (colour modes); 1 and 3 the one table otherwise
    int entry = 0;  // 0..255
};
// The bar and entry under a point of the frame; nothing off the four bars.
std::optional<CorrectionHit> correction_hit(int x, int y);

// A left click on the bars by the edit mode; true when a table changed. The current colour is
// the brush's (red, green, blue; alpha_density for the single tables).
bool correction_left_click(EffectsState& state, int x, int y);
// A right click picks the entry into the current colour; true when the colour changed.
bool correction_right_click(EffectsState& state, int x, int y);

// "RESET" and "反転" on the selected table.
void correction_reset(EffectsState& state);
void correction_invert(EffectsState& state);

// "P1" .. "P5": the working maps by splines (P1's R, G, B flat at the current colour), then
// committed for the selected mode. A number outside 1..5 is ignored.
void correction_preset(EffectsState& state, int preset);

// "色補正設定": the curve set the curve dialog opens with, the selected table in the maps (the
// other maps as the working maps hold them); and, on "OK", the dialog's maps become the working
// maps and are committed for the selected mode.
CurveSet correction_dialog_curves(const EffectsState& state);
void correction_dialog_accept(EffectsState& state, const CurveSet& curves);

// What bar 1..4 shows for each entry of the selected table: colour tables R, G, B in their own
// colour and bar 4 their mix; the single tables grey on bars 1 and 3, black on bars 2 and 4.
std::array<Rgb, 256> correction_bar_colours(const EffectsState& state, int bar);

}  // namespace tav
