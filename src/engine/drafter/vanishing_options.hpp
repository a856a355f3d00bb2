#pragma once
#include <array>

#include "drafter/draft_state.hpp"
#include "drafter/drafter_indicators.hpp"

namespace tav {

// The check boxes of the perspective dialog, by what they do.
enum class PerspectiveOption {
    level_horizon,     // 1193
    upright_vertical,  // 1200
    keep_horizon,      // 1048
    keep_perspective,  // 1044
    outline_lines,     // 1205
    paste_faces,       // 1206
    perspective_copy,  // 1212
    reverse_copy,      // 1310
};
using PerspectiveFace = BoxFace;

bool perspective_option(const DraftState& s, PerspectiveOption option);
void set_perspective_option(DraftState& s, PerspectiveOption option, bool on);
bool perspective_face(const DraftState& s, PerspectiveFace face);
// At least one face stays chosen: switching off the last one chooses the bottom (the top when
// the bottom was the one switched off).
void set_perspective_face(DraftState& s, PerspectiveFace face, bool on);

// "ﾊﾟｰｽ" switched; the first time it goes on the vanishing points and the box take their
// defaults for the canvas.
void switch_perspective_mode(DraftState& s, bool on);

// The points whose last intersection was invalid, shown like parallel ones.
std::array<bool, 3> invalid_vanishing_points(const DraftState& s);
PerspectiveBoxChoices perspective_box_choices(const DraftState& s);

}  // namespace tav
