#pragma once
#include <span>

#include "brush/simple_line.hpp"
#include "drafter/draft_state.hpp"

namespace tav {

// What an image window shows of the drafter in DRAFT mode, as inverted client pixels: the range
// (the one being drawn, else the committed one; for LINE the line from its start to its end), and
// the transform corners' quadrilateral while "変形" is on, and the perspective box while "ﾊﾟｰｽ"
// is on.
LinePreview drafter_preview(const DraftState& state, const CBitmapView& view, Point layer_offset,
                            int client_width, int client_height);

// Closed polylines through canvas points, in the same form: used for the range and the box edges.
LinePreview outline_preview(std::span<const Point> corners, bool closed, const CBitmapView& view,
                            Point layer_offset, int client_width, int client_height);

// Both previews together, each pixel once.
void join_previews(LinePreview& into, const LinePreview& more);

}  // namespace tav
