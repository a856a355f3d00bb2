/*
 * Runs a lasso over one layer. Starting copies the layer's RGB into packed images. Each added
 * point draws a line of outline pixels, marks them in the mask (and, for a paint lasso, in the
 * picture), and reports them with a contrasting display colour. Closing joins the ends and
 * seed-fills the inside from the box centre. The marked area is then painted into the layer, or
 * moved as a copy and put down; both write back RGB only. end_lasso resets all state.
 */
#include "operations/lasso.hpp"

#include <algorithm>

#include "brush/straight_walk.hpp"
#include "operations/seed_fill.hpp"

namespace tav {
namespace {

// Dashes: a tenth of each ten pixels along either axis is darkened.
constexpr int dash_period = 10;
constexpr int dash_length = 5;
constexpr int dash_darkening = 100;

int darkened(int c) {
    // Scales a channel down by 100/255: 200 becomes 200 - 78 = 122.
    return c - c * dash_darkening / 255;
}

void plot(LassoState& lasso, Point p, Rgb colour, std::vector<OutlinePixel>& shown) {
    // The box grows even for points outside the images, so it covers the whole path.
    lasso.box = rect_union(lasso.box, Rect{p.x, p.y, p.x + 1, p.y + 1});
    LassoImages& images = lasso.images;
    if (!images.contains(p.x, p.y)) return;
    const std::size_t i = images.index(p.x, p.y);
    // The display colour is read from the picture before a paint lasso overwrites that pixel.
    shown.push_back({p, outline_display_colour(lasso_unpacked(images.picture[i]), p.x, p.y)});
    images.mask[i] = lasso_marked;
    if (lasso.kind == LassoKind::paint) images.picture[i] = lasso_packed(colour);
}

// The outline pixels of a line are where the every-pixel stroke would put its dabs.
void plot_line(LassoState& lasso, Point from, Point to, Rgb colour, std::vector<OutlinePixel>& shown) {
    walk_dabs(from, to, dab_spacing(STROKE_EVERY_PIXEL, 1), [&](const WalkDab& dab) {
        plot(lasso, {dab.x, dab.y}, colour, shown);
    });
}

}  // namespace

Rgb outline_display_colour(Rgb picture, int x, int y) {
    Rgb c{255 - picture.red, 255 - picture.green, 255 - picture.blue};
    // A pixel is darkened when either coordinate mod 10 is under 5: (3,17) is darkened, (7,16) is
    // not.
    if (x % dash_period < dash_length || y % dash_period < dash_length)
        c = {darkened(c.red), darkened(c.green), darkened(c.blue)};
    return c;
}

bool lasso_allowed(const CBitmapView& view, ClickMode mode, const StrokeSwitches& switches) {
    const bool plain_rgb = view.display_channel == 1 && view.flip_mode == 0 && view.cutout_window == 0;
    return plain_rgb && mode == ClickMode::BRUSH && !switches.line_mode_on();
}

bool start_lasso(LassoState& lasso, LassoKind kind, const RgbaBuffer& layer) {
    // Any earlier lasso is discarded first, so a start that fails on an empty layer leaves no
    // lasso active.
    end_lasso(lasso);
    if (layer.empty()) return false;
    lasso.active = true;
    lasso.kind = kind;
    LassoImages& images = lasso.images;
    images.width = layer.width;
    images.height = layer.height;
    const std::size_t count = static_cast<std::size_t>(layer.width) * layer.height;
    images.mask.assign(count, 0);
    images.spare.assign(count, 0);
    images.picture.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = layer.bytes.data() + 4 * i;
        images.picture[i] = lasso_packed({p[0], p[1], p[2]});
    }
    return true;
}

void add_lasso_point(LassoState& lasso, Point p, Rgb colour, std::vector<OutlinePixel>& shown) {
    if (!lasso.active || lasso.closed) return;
    // The first point only starts the path; each later point draws a line from the previous one.
    if (!lasso.path.empty()) plot_line(lasso, lasso.path.back(), p, colour, shown);
    lasso.path.push_back(p);
}

void close_lasso(LassoState& lasso, Rgb colour, std::vector<OutlinePixel>& shown) {
    if (!lasso.active || lasso.closed || lasso.path.empty()) return;
    const Point first = lasso.path.front(), last = lasso.path.back();
    plot_line(lasso, last, first, colour, shown);
    plot(lasso, last, colour, shown);
    plot(lasso, first, colour, shown);
    lasso.closed = true;
    const Rect& b = lasso.box;
    // Enclosing is skipped when the box is one pixel thin in either direction, since there is no
    // inside to fill.
    if (b.x1 - b.x0 > 1 && b.y1 - b.y0 > 1) enclose_lasso(lasso.images, b);
}

void enclose_lasso(LassoImages& images, const Rect& box) {
    if (images.width <= 0 || images.height <= 0) return;
    // The seed is the box centre clamped onto the images: box (2,4)-(9,10) gives (5,6).
    const Point seed{std::clamp((box.x0 + box.x1 - 1) / 2, 0, images.width - 1),
                     std::clamp((box.y0 + box.y1 - 1) / 2, 0, images.height - 1)};
    const auto inside = [&](int x, int y) {
        // Only the mask's top byte decides whether a pixel still counts as inside.
        return static_cast<int>(images.mask[images.index(x, y)] >> 24) <= lasso_inside_tolerance;
    };
    const auto fill = [&](int x, int y) { images.mask[images.index(x, y)] = lasso_marked; };
    seed_fill(images.width, images.height, seed, inside, fill);
}

namespace {

void write_back(const LassoImages& images, const std::vector<std::uint32_t>& picture, RgbaBuffer& layer) {
    // Only the overlap of the images and the layer is written, and the layer's alpha bytes are
    // left untouched.
    const int w = std::min(images.width, layer.width), h = std::min(images.height, layer.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = lasso_unpacked(picture[images.index(x, y)]);
            std::uint8_t* p = layer.at(x, y);
            p[0] = static_cast<std::uint8_t>(c.red);
            p[1] = static_cast<std::uint8_t>(c.green);
            p[2] = static_cast<std::uint8_t>(c.blue);
        }
}

}  // namespace

void paint_lasso(LassoState& lasso, RgbaBuffer& layer, Rgb colour) {
    if (!lasso.active) return;
    LassoImages& images = lasso.images;
    const std::uint32_t packed = lasso_packed(colour);
    for (std::size_t i = 0; i < images.mask.size(); ++i)
        if (images.mask[i] == lasso_marked) images.picture[i] = packed;
    write_back(images, images.picture, layer);
}

const std::vector<std::uint32_t>& compose_lasso_copy(LassoState& lasso) {
    LassoImages& images = lasso.images;
    // The copy starts from the unmoved picture, so the marked pixels also stay at their old place
    // beneath the moved copy.
    images.spare = images.picture;
    const Point move = lasso.move_value;
    for (int y = 0; y < images.height; ++y) {
        const int ty = y + move.y;
        if (ty < 0 || ty >= images.height) continue;
        // x is limited so that x + move.x stays inside: move.x = 3 on width 10 gives x from 0 to
        // 6.
        for (int x = std::max(0, -move.x); x < std::min(images.width, images.width - move.x); ++x) {
            const std::size_t i = images.index(x, y);
            if (images.mask[i] == lasso_marked)
                images.spare[images.index(x + move.x, ty)] = images.picture[i];
        }
    }
    return images.spare;
}

void put_down_lasso_copy(LassoState& lasso, RgbaBuffer& layer) {
    if (!lasso.active) return;
    write_back(lasso.images, compose_lasso_copy(lasso), layer);
    // Putting down ends the lasso, while paint_lasso leaves it active.
    end_lasso(lasso);
}

void end_lasso(LassoState& lasso) {
    lasso = LassoState{};
}

void show_lasso_picture(const LassoImages& images, const std::vector<std::uint32_t>& picture, CDIB& dib) {
    // The picture is shown clipped to the smaller of the images and the DIB.
    const int w = std::min(images.width, dib.width()), h = std::min(images.height, dib.height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = lasso_unpacked(picture[images.index(x, y)]);
            dib.set_pixel(x, y, c.red, c.green, c.blue);
        }
}

}  // namespace tav
