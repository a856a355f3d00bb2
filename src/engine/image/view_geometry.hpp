#pragma once
#include "common/point.hpp"
#include "image/bitmap_view.hpp"
#include "layers/layer_table.hpp"

namespace tav {

// Picture pixels per data pixel of a cut-out enlargement window.
inline constexpr int cutout_scale = 8;

inline int picture_scale(const CBitmapView& view) {
    return view.cutout_window ? cutout_scale : 1;
}

// Mirroring by flip_mode (bit 1 left-right, bit 2 up-down). It is its own inverse.
inline int mirror_x(const CBitmapView& view, int x) {
    return view.flip_mode & 1 ? view.width - 1 - x : x;
}
inline int mirror_y(const CBitmapView& view, int y) {
    return view.flip_mode & 2 ? view.height - 1 - y : y;
}

// The picture pixel that shows data point (x, y): mirrored, and the top-left pixel of its block
// in a cut-out window.
inline Point picture_pixel_of(const CBitmapView& view, int x, int y) {
    const int scale = picture_scale(view);
    return {mirror_x(view, x) * scale, mirror_y(view, y) * scale};
}

// Where the picture sits in the client area and how large it is shown there.
struct ClientLayout {
    int left = 0, top = 0;                  // client position of the picture's scaled top-left
    int shown_width = 0, shown_height = 0;  // the scaled picture
};

// The size of the picture on screen, from the window's data size and zoom.
int shown_width(const CBitmapView& view);
int shown_height(const CBitmapView& view);

// The picture at (half_client - scroll); when magnified, x goes right to the next multiple of the
// factor so that each pixel block starts on the grid.
ClientLayout client_layout(const CBitmapView& view);

// Client position to data position (mirrored). A point over a magnified block gives that block's
// pixel: the offset of the magnify alignment is taken off before dividing.
Point picture_from_client(const CBitmapView& view, int mx, int my);

// Data position to the client position of the top-left of its shown block.
Point client_from_picture(const CBitmapView& view, int x, int y);

// The client rectangle that shows a rectangle of data (half-open, not cut to the client area).
Rect client_rect_of_data_rect(const CBitmapView& view, Rect data);

// The part of the picture shown in the client area (half-open, inside the picture).
Rect visible_picture_rect(const CBitmapView& view);

}  // namespace tav
