#pragma once
#include "common/point.hpp"

namespace tav {

// Where the copy kinds take their pixels: the select layer shifted by move_value. Set with the
// right button or the space bar; the drafter shows and edits the same values.
struct CopySource {
    Point copy_point;  // composite point the copy comes from
    Point move_value;  // source minus destination, in composite pixels
    bool source_set = false;
};

// Takes composite point p, held to 0..limit_w x 0..limit_h, as the copy point. The first copy
// point of the program starts with no shift.
void set_copy_point(CopySource& source, Point p, int limit_w, int limit_h);

// A destination composite point: from now on it copies from the copy point. Nothing happens
// before a copy point is set. Returns whether the shift was taken.
bool take_move_value(CopySource& source, Point destination);

}  // namespace tav
