#pragma once
#include <cstdint>

#include "common/rgba_buffer.hpp"
#include "operations/wrap_scroll.hpp"

namespace tav {

// The scroll dialog's preview is this many pixels square.
constexpr int scroll_preview_side = 200;
// The stretch edits hold values within this many pixels either way.
constexpr int max_scroll_stretch = 10000;

// The scroll dialog's state for a picture of width x height; the dialog only shows it.
struct ScrollDialogModel {
    int width = 0, height = 0;
    int offset_x = 0, offset_y = 0;  // also the scroll bars' positions, 0 .. width and 0 .. height
    int stretch_x = 0, stretch_y = 0;
};

ScrollDialogModel open_scroll_dialog(int width, int height);

// A typed offset is taken modulo the size, negative values wrapped.
void type_scroll_offset(ScrollDialogModel& model, std::int64_t typed_x, std::int64_t typed_y);

// A scroll bar moved to a position (arrow steps move it by 1): held within 0 .. size.
void move_scroll_bar_x(ScrollDialogModel& model, int position);
void move_scroll_bar_y(ScrollDialogModel& model, int position);

// A typed stretch, held within -10000 .. 10000.
void type_scroll_stretch(ScrollDialogModel& model, std::int64_t typed_x, std::int64_t typed_y);

// The preview shows every step-th picture pixel along both axes, step = the longer side / 200
// rounded up (at least 1), so the whole picture fits; a picture smaller than the preview is
// repeated across it, which shows how its edges meet.
int scroll_preview_step(int width, int height);

// A drag in the preview by (dx, dy) preview pixels moves the picture by as many picture pixels
// as the preview stands for, wrapped into the size.
void drag_scroll_preview(ScrollDialogModel& model, int dx, int dy);

// The 200 x 200 preview of the picture shifted by the offsets (the stretch is applied on "OK"
// only): preview pixel (px, py) is picture pixel ((px * step - offset_x) mod width,
// (py * step - offset_y) mod height).
RgbaBuffer scroll_preview(const RgbaBuffer& picture, const ScrollDialogModel& model);

// What "OK" hands to the scroll.
ScrollAmount scroll_amount(const ScrollDialogModel& model);

}  // namespace tav
