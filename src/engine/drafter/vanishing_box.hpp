#pragma once
#include <array>
#include <functional>
#include <vector>

#include "common/point.hpp"
#include "common/rect.hpp"
#include "drafter/draft_state.hpp"

namespace tav {

// One step of the perspective box construction: every pointer move (click false) and every left
// click (click true) in DRAFT mode with "ﾊﾟｰｽ" on. A click fixes the moving corner; the pointer
// moves the next one, and the vanishing points, angles and computed corners follow.
void perspective_step(DraftState& state, Point pointer, bool click);

// A right click in DRAFT mode with "ﾊﾟｰｽ" on: takes the last box point back, or starts the box
// again (the first point, or 1044, 1048 or a "平行線" option on). Refused (false) while
// "点参照" or "点固定" is on.
bool take_back_perspective_point(DraftState& state);

// The default vanishing points and box for a canvas of w x h, built by the rules of 1044. For the
// first time "ﾊﾟｰｽ" goes on (the caller checks `perspective_defaults_set`, which this sets).
void build_default_box(DraftState& state, int canvas_w, int canvas_h);

// Switches a face of the perspective dialog; the last face switched off turns "下面" on ("上面"
// when "下面" was the one).
void set_box_face(PerspectiveState& state, BoxFace face, bool on);

// The face's corners as transform corners: top-left, top-right, bottom-right, bottom-left.
std::array<Point, 4> box_face_corners(const PerspectiveState& state, BoxFace face);

// The order the faces are pasted in, so that later faces cover earlier ones.
inline constexpr std::array<BoxFace, box_face_count> face_paste_order{
    BoxFace::back_right, BoxFace::back_left, BoxFace::bottom, BoxFace::top, BoxFace::right, BoxFace::left};

// Pastes the copy source onto each chosen face in order: run_face runs one transform copy with
// the face's corners (set as the transform corners meanwhile; the caller's copy is face_copy, no
// turns), returning what it painted. The transform corners are restored afterwards. Returns the
// union of the faces' bounding boxes widened by the brush size, and of what run_face reported.
Rect paste_perspective_faces(DraftState& state,
                             const std::function<Rect(const std::array<Point, 4>&)>& run_face);

// One stroke of the box outline: the straight edge from..to and, for the curve stroke mode, the
// four points of the curve whose middle piece is drawn (the two corners before the edge in its
// loop, then the edge, or the upright's own curve).
struct OutlineStroke {
    std::array<Point, 4> curve;
    Point from, to;
};

// The bottom loop B1-B2-B3-B4-B1, the top loop T1-T2-T3-T4-T1, then the uprights B1-T1 .. B4-T4.
std::vector<OutlineStroke> box_outline_strokes(const PerspectiveState& state, bool curves);

// The changed rectangle of the outline: the eight corners' bounding box widened by the brush size.
Rect box_outline_rect(const PerspectiveState& state, int brush_size);

}  // namespace tav
