#include "image/view_navigation.hpp"

#include <algorithm>

#include "image/view_geometry.hpp"

namespace tav {

ScrollRange scroll_range(const CBitmapView& view, int client_width, int client_height) {
    return {shown_width(view) + client_width, shown_height(view) + client_height};
}

void clamp_scroll(CBitmapView& view) {
    view.scroll_x = std::clamp(view.scroll_x, 0, std::max(shown_width(view), 0));
    view.scroll_y = std::clamp(view.scroll_y, 0, std::max(shown_height(view), 0));
}

void centre_on(CBitmapView& view, int x, int y, int client_width, int client_height) {
    x = mirror_x(view, x);
    y = mirror_y(view, y);
    const int m = view.magnify_factor;
    if (view.cutout_window) {
        view.scroll_x = x * cutout_scale;
        view.scroll_y = y * cutout_scale;
    } else if (m == 1) {
        const int r = std::max(view.reduce_factor, 1);
        view.scroll_x = x / r;
        view.scroll_y = y / r;
    } else {
        view.scroll_x = x * m + view.half_client_width - client_width / 2;
        view.scroll_y = y * m + view.half_client_height - client_height / 2;
    }
    clamp_scroll(view);
}

void set_first_scroll_position(CBitmapView& view) {
    view.scroll_x = shown_width(view) / 2 + 10;
    view.scroll_y = shown_height(view) / 2 + 10;
}

void scroll_by_drag(CBitmapView& view, int dx, int dy) {
    view.scroll_x -= dx;
    view.scroll_y -= dy;
    clamp_scroll(view);
}

int zoom_factor_up(int factor) {
    if (factor < 4) return std::max(factor + 1, 2);
    return 8;
}

int zoom_factor_down(int factor) {
    if (factor > 4) return 4;
    return std::max(factor - 1, 1);
}

bool zoom(CBitmapView& view, bool out, int x, int y, int client_width, int client_height) {
    if (view.cutout_window) return false;
    if (out) {
        if (view.magnify_factor == 1)
            view.reduce_factor = zoom_factor_up(view.reduce_factor);
        else
            view.magnify_factor = zoom_factor_down(view.magnify_factor);
    } else {
        if (view.reduce_factor == 1)
            view.magnify_factor = zoom_factor_up(view.magnify_factor);
        else
            view.reduce_factor = zoom_factor_down(view.reduce_factor);
    }
    centre_on(view, x, y, client_width, client_height);
    return true;
}

bool zoom_at_pointer(CBitmapView& view, bool out, int mx, int my, int client_width, int client_height) {
    const Point under = picture_from_client(view, mx, my);
    if (!zoom(view, out, under.x, under.y, client_width, client_height)) return false;
    // The magnified grid may shift the picture by part of a block: one correction lands it.
    for (int pass = 0; pass < 2; ++pass) {
        const Point at = client_from_picture(view, under.x, under.y);
        view.scroll_x += at.x - mx;
        view.scroll_y += at.y - my;
    }
    clamp_scroll(view);
    return true;
}

std::optional<FramePlacement> small_picture_placement(int width, int height) {
    if (width > 300 || height > 300) return std::nullopt;
    return FramePlacement{130, 2, width + 28, height + 46};
}

}  // namespace tav
