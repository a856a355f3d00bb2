#pragma once
#include <optional>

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

// The position a window starts with: the shown picture's middle plus 10.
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

// Frame of a newly shown window with a small picture: at (130, 2), picture size plus 28 x 46.
struct FramePlacement {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const FramePlacement&, const FramePlacement&) = default;
};
// Nothing when the picture is larger than 300 x 300: the frame keeps its default size.
std::optional<FramePlacement> small_picture_placement(int width, int height);

}  // namespace tav
