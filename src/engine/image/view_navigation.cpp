/*
 * Scrolls and zooms the window's view of the picture, and places new image frames and floating
 * panels on screen. Scroll values live in the view and are clamped after each change. zoom steps a
 * factor and centres through centre_on. zoom_at_pointer then corrects the scroll with
 * picture_from_client, so the pixel under the mouse is found by the same geometry the mouse uses.
 * picture_band is added on each side of the shown picture in the limit and frame sums.
 */
#include "image/view_navigation.hpp"

#include <algorithm>

#include "image/view_geometry.hpp"

namespace tav {

ScrollRange scroll_range(const CBitmapView& view, int client_width, int client_height) {
    return {shown_width(view) + client_width, shown_height(view) + client_height};
}

void clamp_scroll(CBitmapView& view) {
    // max with 0 keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow.
    view.scroll_x = std::clamp(view.scroll_x, 0, std::max(shown_width(view), 0));
    view.scroll_y = std::clamp(view.scroll_y, 0, std::max(shown_height(view), 0));
}

void centre_on(CBitmapView& view, int x, int y, int client_width, int client_height) {
    x = mirror_x(view, x);
    y = mirror_y(view, y);
    const int m = view.magnify_factor;
    // Cut-out and reduce set the scroll to the scaled point, which puts the point at
    // half_client_width. Magnify puts it at client_width / 2, before the grid alignment.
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

ScrollLimits window_scroll_limits(const CBitmapView& view, int client_width, int client_height) {
    ScrollLimits limits;
    // Example: half 300, band 20, shown 800, client 600 gives x limits 280..520. The max keeps
    // max_x at or above min_x for a picture narrower than the client.
    limits.min_x = view.half_client_width - picture_band;
    limits.min_y = view.half_client_height - picture_band;
    limits.max_x =
        std::max(limits.min_x, view.half_client_width + shown_width(view) + picture_band - client_width);
    limits.max_y =
        std::max(limits.min_y, view.half_client_height + shown_height(view) + picture_band - client_height);
    return limits;
}

bool picture_fits_window(const CBitmapView& view, int window_width, int window_height) {
    return shown_width(view) + 2 * picture_band <= window_width &&
           shown_height(view) + 2 * picture_band <= window_height;
}

void clamp_scroll_to_window(CBitmapView& view, int client_width, int client_height) {
    const ScrollLimits limits = window_scroll_limits(view, client_width, client_height);
    view.scroll_x = std::clamp(view.scroll_x, limits.min_x, limits.max_x);
    view.scroll_y = std::clamp(view.scroll_y, limits.min_y, limits.max_y);
}

void set_first_scroll_position(CBitmapView& view) {
    view.scroll_x = view.half_client_width - picture_band;
    view.scroll_y = view.half_client_height - picture_band;
}

void scroll_by_drag(CBitmapView& view, int dx, int dy) {
    view.scroll_x -= dx;
    view.scroll_y -= dy;
    clamp_scroll(view);
}

int zoom_factor_up(int factor) {
    // Steps up 1, 2, 3, 4, 8, and 8 stays 8; zoom_factor_down steps 8, 4, 3, 2, 1.
    if (factor < 4) return std::max(factor + 1, 2);
    return 8;
}

int zoom_factor_down(int factor) {
    if (factor > 4) return 4;
    return std::max(factor - 1, 1);
}

bool zoom(CBitmapView& view, bool out, int x, int y, int client_width, int client_height) {
    if (view.cutout_window) return false;
    // Zooming out first undoes magnification and only then reduces, and zooming in does the
    // reverse. From both factors at 1, at most one factor is ever above 1.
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
    // The data point under the pointer is taken before zoom changes the geometry.
    const Point under = picture_from_client(view, mx, my);
    if (!zoom(view, out, under.x, under.y, client_width, client_height)) return false;
    const Point at = client_from_picture(view, under.x, under.y);
    view.scroll_x += at.x - mx;
    view.scroll_y += at.y - my;
    // Magnified blocks start on a grid of the factor, so the block may land up to one block to a
    // side: the nearest position that puts the pointer over it is taken.
    const int block = std::max(view.magnify_factor, 1) * (view.cutout_window ? cutout_scale : 1);
    const int base_x = view.scroll_x, base_y = view.scroll_y;
    // Tries offsets 0, +1, -1, +2, -2 and so on up to one block, putting the base back when
    // neither side matches. With no match the base scroll stays.
    for (int d = 0; d <= block; ++d) {
        view.scroll_x = base_x + d;
        if (picture_from_client(view, mx, my).x == under.x) break;
        view.scroll_x = base_x - d;
        if (picture_from_client(view, mx, my).x == under.x) break;
        view.scroll_x = base_x;
    }
    for (int d = 0; d <= block; ++d) {
        view.scroll_y = base_y + d;
        if (picture_from_client(view, mx, my).y == under.y) break;
        view.scroll_y = base_y - d;
        if (picture_from_client(view, mx, my).y == under.y) break;
        view.scroll_y = base_y;
    }
    // The final clamp may still move the pointer off the pixel near the picture edges.
    clamp_scroll(view);
    return true;
}

FramePlacement image_frame_placement(int picture_width, int picture_height, FrameMargins margins,
                                     int area_width, int area_height, int open_windows) {
    constexpr int small_side = 300, cascade_step = 24, cascade_count = 8, smallest_width = 200,
                  smallest_height = 150;
    FramePlacement f;
    f.width = picture_width + 2 * picture_band + margins.left + margins.right;
    f.height = picture_height + 2 * picture_band + margins.top + margins.bottom;
    // Pictures no larger than 300 on both sides get a fixed place and their full frame size.
    if (picture_width <= small_side && picture_height <= small_side) {
        f.x = 130;
        f.y = 2;
        return f;
    }
    // Each open window shifts the frame by 24 and wraps after 8: open_windows 9 gives 24.
    const int step = cascade_step * (std::max(open_windows, 0) % cascade_count);
    f.x = step + std::min(smallest_width, f.width) > area_width ? 0 : step;
    f.y = step + std::min(smallest_height, f.height) > area_height ? 0 : step;
    // The size is cut to the area left after the shift, but never below 200 x 150, or below the
    // frame's own size where that is smaller.
    f.width = std::max(std::min(f.width, area_width - f.x), std::min(smallest_width, f.width));
    f.height = std::max(std::min(f.height, area_height - f.y), std::min(smallest_height, f.height));
    return f;
}

Point free_panel_spot(Rect screen, const std::vector<Rect>& taken, int w, int h, Point preferred, int gap) {
    // Candidates are the preferred point plus four spots around each taken rectangle: below it at
    // its left edge, to its left, to its right, and below it at its right edge.
    std::vector<Point> candidates{preferred};
    for (const Rect& t : taken) {
        candidates.push_back({t.x0, t.y1 + gap});
        candidates.push_back({t.x0 - gap - w, t.y0});
        candidates.push_back({t.x1 + gap, t.y0});
        candidates.push_back({t.x1 - w, t.y1 + gap});
    }
    const auto free = [&](Point p) {
        const Rect r{p.x, p.y, p.x + w, p.y + h};
        if (r.x0 < screen.x0 || r.y0 < screen.y0 || r.x1 > screen.x1 || r.y1 > screen.y1) return false;
        // The grown rectangle makes a spot keep gap from every taken rectangle.
        const Rect kept{r.x0 - gap, r.y0 - gap, r.x1 + gap, r.y1 + gap};
        for (const Rect& t : taken)
            if (!rect_empty(rect_intersection(kept, t))) return false;
        return true;
    };
    const auto distance = [&](Point p) {
        const long long dx = p.x - preferred.x, dy = p.y - preferred.y;
        return dx * dx + dy * dy;
    };
    const Point* best = nullptr;
    for (const Point& c : candidates)
        if (free(c) && (!best || distance(c) < distance(*best))) best = &c;
    if (best) return *best;
    // With no free spot, the preferred point is clamped onto the screen and overlaps are allowed.
    // max keeps the bound valid when the panel is wider than the screen.
    return {std::clamp(preferred.x, screen.x0, std::max(screen.x0, screen.x1 - w)),
            std::clamp(preferred.y, screen.y0, std::max(screen.y0, screen.y1 - h))};
}

}  // namespace tav
