#pragma once
#include "common/point.hpp"
#include "drafter/draft_state.hpp"

namespace tav {

// What a left button press in DRAFT mode started.
enum class RangePress {
    ignored,           // a range was already being drawn
    range,             // a new range (or line) starts at the press point
    transform_corner,  // "変形" is on: the press and the drag that follows edit the transform corners
};

struct RangePressed {
    RangePress what = RangePress::ignored;
    Point at;  // the press point, or the chosen vanishing point with "点固定"
};

// Left button down at canvas point p. With "点固定" the range starts at the chosen vanishing
// point instead. A new range resets the transform corners to its start.
RangePressed press_range(DraftState& s, Point p);

// Pointer moved to q with the button down: the range follows the pointer under the options
// "点参照", "回転", "等比", "正方形" and "固定". Does nothing while the transform corners are
// being edited; their owner moves them.
void drag_range(DraftState& s, Point q);

// Left button up: commits the range, normalised so that start <= end. With "変形" or "回転" the
// range is the bounding box of the four transform corners. Returns whether the operation is to run
// at once ("すぐ実行", and the perspective is off or complete).
bool release_range(DraftState& s);

// "全画面": the range and the committed range become the active layer's rectangle.
void whole_picture(DraftState& s, const CLayer2& active);

// "原点変更", once the user confirmed: the select layer moves by minus the move value, the copy
// point moves with it and the move value returns to (0, 0); the draw offset is cleared and the
// whole canvas is marked for compositing. Refused (false, nothing changed) when the select layer
// is the base layer or there is none.
bool change_origin(DraftState& s);

// The readout of a rotation copy while it is dragged: the length of the destination diagonal and
// its angle to the copy source's diagonal, in whole degrees (-179 .. 180, counter-clockwise as
// seen on screen is positive).
struct RotationReadout {
    int diagonal = 0;
    int angle = 0;
};
RotationReadout rotation_readout(const DraftState& s);

}  // namespace tav
