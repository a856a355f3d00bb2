#pragma once
#include <cstdint>
#include <vector>

#include "brush/brush_colours.hpp"
#include "brush/normal_pixel.hpp"
#include "common/rect.hpp"
#include "image/render_hooks.hpp"
#include "layers/pixel_access.hpp"

namespace tav {

struct StrokeContext;

// Single pixels painted through the current kind's per-pixel rule, as a dab with a full tip would
// paint them: the kind's blend, the paper, the mask, the layer's write enables. The drafter's box
// operations hand every pixel of a range here with a strength and, except BOXFILL, a colour of
// their own. Points are image points of the window, like a dab's.
class BoxPixels {
public:
    // Set ctx.tools.drafter_box_operation (and drafter_preview_only for a test run) first.
    explicit BoxPixels(const StrokeContext& ctx);

    // False when the kind has no per-pixel rule (smudge, light, eyedropper kinds, the two
    // filter kinds) or there is no layer to write: nothing may be painted then.
    bool usable() const { return usable_; }
    // Whether the kind brings a colour of its own for paint_own.
    bool has_own_colour() const { return usable_; }

    // The pixel with the kind's own colour (current colour, copy source, FIX picture, lens).
    void paint_own(int x, int y, int strength) {
        Rgba c;
        if (!own_colour(x, y, c)) return;
        paint(x, y, c, strength);
    }

    // The pixel with colour c.
    [[gnu::always_inline]] void paint(int x, int y, const Rgba& c, int strength) {
        const int lx = x + dx_, ly = y + dy_;
        if (!pixels_ || lx < 0 || ly < 0 || lx >= width_ || ly >= height_) return;
        std::uint8_t* p = pixels_ + 4 * (static_cast<std::size_t>(ly) * width_ + lx);
        const Rgba t{p[0], p[1], p[2], p[3]};
        const int s2 = plan_.paper.any() ? paper_strength(plan_.paper, x, y, strength) : strength;
        const Rgba n = paint_pixel(plan_, t, c, s2);
        if (preview_) {
            show(x, y, n);
            return;
        }
        if (write_rgb_) {
            p[0] = static_cast<std::uint8_t>(n.r);
            p[1] = static_cast<std::uint8_t>(n.g);
            p[2] = static_cast<std::uint8_t>(n.b);
        }
        if (write_alpha_) p[3] = static_cast<std::uint8_t>(n.a);
    }

    // A run of pixels from (x0, y) on, each with its own colour (R, G, B, A bytes) and the one
    // strength; the same as paint on each of them.
    void paint_row(int x0, int y, int count, const std::uint8_t* colours, int strength);

    // The layer pixel the window's image point (x, y) writes, as it is now; clamped into it.
    Rgba read(int x, int y) const { return read_layer_pixel(target_, x + ox_, y + oy_); }

private:
    bool own_colour(int x, int y, Rgba& out) const;
    void show(int x, int y, const Rgba& n);

    const StrokeContext& ctx_;
    NormalPlan plan_;
    LayerTarget target_;
    int ox_ = 0, oy_ = 0;  // the window's layer origin: layer point = image point + origin + offset
    // The written layer's pixels and the shift from image points to them.
    std::uint8_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, dx_ = 0, dy_ = 0;
    bool write_rgb_ = false, write_alpha_ = false;
    bool preview_ = false;  // a test run shows the result in the window and leaves the layer alone
    bool usable_ = false;
    bool plain_rows_ = false;  // the pixel rule is a straight move toward the colour, written as is
    std::vector<std::uint8_t> row_strengths_;
    CopyColour copy_;
    const RgbaBuffer* fix_ = nullptr;  // the eraser's FIX picture
    int fix_dx_ = 0, fix_dy_ = 0;
    Rect picture_;  // the lens reads its neighbours inside the picture
    RenderOptions display_;
};

}  // namespace tav
