#pragma once
#include "effects/curve_dialog.hpp"
#include "effects/curve_set.hpp"
#include "effects/prism.hpp"

namespace tav {

// The correction panel's modes: which table its bars, presets and buttons act on.
enum CorrectionMode : int {
    correction_composite_density = 1,  // "合成濃度補正": the composite alpha table
    correction_composite_colour = 2,   // "合成色補正": the composite colour table
    correction_flare_strength = 3,     // "フレア強度補正": the flare strength table
    correction_flare_colour = 4,       // "フレア色補正": the flare colour table
};

// What a left click on a bar does.
enum class CorrectionEdit { set, smooth, two_point };

struct CorrectionPanelState {
    int mode = correction_composite_density;
    CorrectionEdit edit = CorrectionEdit::set;
    int first_entry = -1;  // the remembered entry of "２点ｽﾑｰｽﾞ", -1 when none
};

// Colour correction and prism, for the program run. The tables they fill live where their
// readers are: ImageState::composite_correction and DraftState::flare_correction.
struct CorrectionState {
    CurveSet curves;      // the curve set of menu command 32799
    CurveSet panel_maps;  // the correction panel's working maps
    CurveBlocks blocks = identity_curve_blocks();
    CorrectionPanelState panel;
    PrismSettings prism;
};

}  // namespace tav
