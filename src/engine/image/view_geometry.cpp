/*
 * Converts between data, scaled and client coordinates of a window picture. Data coordinates are
 * mirrored, then multiplied by the cut-out or magnify factor or divided by the reduce factor, then
 * offset by client_layout's left and top. Every conversion starts from client_layout, so the
 * magnify alignment it adds is the same in both directions.
 */
#include "image/view_geometry.hpp"

#include <algorithm>

namespace tav {

namespace {

int floor_mod(int a, int m) {
    // Gives a non-negative remainder: floor_mod(-3, 4) is 1, where -3 % 4 is -3.
    return ((a % m) + m) % m;
}

int shown_length(const CBitmapView& view, int length) {
    if (view.cutout_window) return length * cutout_scale;
    if (view.magnify_factor > 1) return length * view.magnify_factor;
    // A reduced length is cut down: width 101 at reduce 2 shows as 50. A reduce factor below 1
    // counts as 1, so there is no division by zero.
    return length / std::max(view.reduce_factor, 1);
}

// Data coordinate to scaled coordinate, before mirroring.
int scaled_from_data(const CBitmapView& view, int v) {
    if (view.cutout_window) return v * cutout_scale;
    if (view.magnify_factor > 1) return v * view.magnify_factor;
    return v / std::max(view.reduce_factor, 1);
}

// Division toward zero: a point less than one block left of or above the picture names row or
// column 0, as the tools have always been given.
int data_from_scaled(const CBitmapView& view, int s) {
    // Magnify divides and reduce multiplies: s = 10 gives data 2 at magnify 4 and data 20 at
    // reduce 2.
    int v = view.magnify_factor > 1 ? s / view.magnify_factor : s * std::max(view.reduce_factor, 1);
    if (view.cutout_window) v /= cutout_scale;
    return v;
}

// First scaled coordinate past the end of data coordinate v (v exclusive end).
int scaled_end_from_data(const CBitmapView& view, int v) {
    if (view.cutout_window || view.magnify_factor > 1) return scaled_from_data(view, v);
    const int r = std::max(view.reduce_factor, 1);
    // A non-negative end rounds up, so a half-covered shown pixel is included: end 5 at reduce 2
    // gives 3.
    return v >= 0 ? (v + r - 1) / r : v / r;
}

}  // namespace

int shown_width(const CBitmapView& view) {
    return shown_length(view, view.width);
}
int shown_height(const CBitmapView& view) {
    return shown_length(view, view.height);
}

ClientLayout client_layout(const CBitmapView& view) {
    ClientLayout layout;
    layout.left = view.half_client_width - view.scroll_x;
    layout.top = view.half_client_height - view.scroll_y;
    const int m = view.magnify_factor;
    // left moves up to the next multiple of m: 10 at m = 4 becomes 12, -3 becomes 0, and 12 stays
    // 12.
    if (m > 1) layout.left += floor_mod(m - floor_mod(layout.left, m), m);
    layout.shown_width = shown_width(view);
    layout.shown_height = shown_height(view);
    return layout;
}

Point picture_from_client(const CBitmapView& view, int mx, int my) {
    const ClientLayout layout = client_layout(view);
    const int x = data_from_scaled(view, mx - layout.left);
    const int y = data_from_scaled(view, my - layout.top);
    return {mirror_x(view, x), mirror_y(view, y)};
}

Point client_from_picture(const CBitmapView& view, int x, int y) {
    const ClientLayout layout = client_layout(view);
    return {layout.left + scaled_from_data(view, mirror_x(view, x)),
            layout.top + scaled_from_data(view, mirror_y(view, y))};
}

Rect client_rect_of_data_rect(const CBitmapView& view, Rect data) {
    // The rectangle is mirrored as a whole, so its ends swap: x 2..5 in width 10 becomes 5..8.
    if (view.flip_mode & 1) data = {view.width - data.x1, data.y0, view.width - data.x0, data.y1};
    if (view.flip_mode & 2) data = {data.x0, view.height - data.y1, data.x1, view.height - data.y0};
    const ClientLayout layout = client_layout(view);
    return {layout.left + scaled_from_data(view, data.x0), layout.top + scaled_from_data(view, data.y0),
            layout.left + scaled_end_from_data(view, data.x1),
            layout.top + scaled_end_from_data(view, data.y1)};
}

Rect visible_picture_rect(const CBitmapView& view) {
    const Point a = picture_from_client(view, 0, 0);
    const Point b =
        picture_from_client(view, 2 * view.half_client_width - 1, 2 * view.half_client_height - 1);
    // Mirroring can swap the corners, so min and max order them before the half-open end is added.
    const Rect shown{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
    return rect_intersection(shown, {0, 0, view.width, view.height});
}

}  // namespace tav
