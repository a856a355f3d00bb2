#pragma once
#include <optional>
#include <vector>

#include "common/point.hpp"
#include "common/rect.hpp"
#include "image/bitmap_view.hpp"

namespace tav {

// The scrollable size: the shown picture plus the client area, so that every picture point can
// be brought to the middle. Scroll positions run from 0 to the shown picture size.
struct ScrollRange {
    int width = 0, height = 0;
    friend bool operator==(const ScrollRange&, const ScrollRange&) = default;
};
ScrollRange scroll_range(const CBitmapView& view, int client_width, int client_height);

// Keeps scroll_x and scroll_y inside 0 .. the shown picture size.
void clamp_scroll(CBitmapView& view);

// Brings data point (x, y) to the middle of the client area.
void centre_on(CBitmapView& view, int x, int y, int client_width, int client_height);

// The grey band left around the shown picture when the window is scrolled to an edge.
inline constexpr int picture_band = 10;

// The scroll positions a window's scroll bars reach: from the picture's top-left corner shown
// `picture_band` pixels from the client's top-left to its bottom-right corner as far from the
// bottom-right. A picture that fits stays at the top-left (min = max). Needs half_client_*.
struct ScrollLimits {
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    friend bool operator==(const ScrollLimits&, const ScrollLimits&) = default;
};
ScrollLimits window_scroll_limits(const CBitmapView& view, int client_width, int client_height);

// Whether the shown picture and its band fit a window of this size without scroll bars, so that
// bars shown while it was smaller can go.
bool picture_fits_window(const CBitmapView& view, int window_width, int window_height);

// Keeps the scroll position inside window_scroll_limits.
void clamp_scroll_to_window(CBitmapView& view, int client_width, int client_height);

// The position a window starts with: its picture's top-left corner in view, with the band
// around it (the scroll bars at their start).
void set_first_scroll_position(CBitmapView& view);

// A drag in SCROLL mode: the picture follows the mouse by (dx, dy) client pixels.
void scroll_by_drag(CBitmapView& view, int dx, int dy);

// The zoom factor sequences 1, 2, 3, 4, 8: one step up (stays at 8) or down (stays at 1).
int zoom_factor_up(int factor);
int zoom_factor_down(int factor);

// One zoom step centred on data point (x, y): out reduces (or un-magnifies), in magnifies (or
// un-reduces). Cut-out windows do not zoom: returns false and changes nothing. Otherwise the
// factors and the scroll position are set; the caller applies scroll_range, repaints and rebuilds
// the titles.
bool zoom(CBitmapView& view, bool out, int x, int y, int client_width, int client_height);

// Ctrl + wheel: one zoom step that keeps the data point under client point (mx, my) there, as
// far as the scroll range allows. Cut-out windows do not zoom.
bool zoom_at_pointer(CBitmapView& view, bool out, int mx, int my, int client_width, int client_height);

// Where a new image window's frame goes, in the visible part of the MDI area (area_width x
// area_height from the area's top-left). Its size is the picture with its band on every side plus
// what the frame draws around the window (margins), so a picture that fits is shown whole. A
// picture of at most 300 x 300 goes to (130, 2); larger ones are stepped down and right by 24 for
// each window already open (eight steps, then round again) and cut to the area, which then gives
// them scroll bars.
struct FramePlacement {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const FramePlacement&, const FramePlacement&) = default;
};
struct FrameMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
};
FramePlacement image_frame_placement(int picture_width, int picture_height, FrameMargins margins,
                                     int area_width, int area_height, int open_windows);

// Where a floating panel first opens: a w x h frame on `screen` that meets none of the `taken`
// frames, keeping `gap` pixels from them, so that no title bar or close button is covered. The
// candidates are the preferred corner, then beside each taken frame (below it, left of it, right of
// it, below it aligned to its right edge); the one nearest the preferred corner wins. When none is
// free the preferred corner is used, moved inside the screen.
Point free_panel_spot(Rect screen, const std::vector<Rect>& taken, int w, int h, Point preferred, int gap);

}  // namespace tav
