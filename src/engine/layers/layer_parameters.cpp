/*
 * Edits and applies the values of a layer's parameter dialog, and draws the dialog's example
 * pictures. The dialog works on a LayerParameters copy taken by parameters_of, and the toggle and
 * choose functions adjust that copy. apply_layer_parameters writes the copy back into the CLayer2,
 * keeps the table's base density and mask in step when the layer is at position 1, and composites
 * again only when the origin or a blending value changed. make_layer_previews and
 * layer_help_picture blend the data tables' layer_examples pixel by pixel through entering_alpha
 * and blend_pixel_reference.
 */
#include "layers/layer_parameters.hpp"

#include <algorithm>

#include "common/checker.hpp"
#include "layers/canvas.hpp"
#include "layers/layer_operations.hpp"

namespace tav {

LayerParameters parameters_of(const CLayer2& layer) {
    return {layer.file_name, layer.origin_x,       layer.origin_y,
            layer.mask_mode, layer.composite_mode, layer.colour_correct,
            layer.density,   layer.display_flip,   layer.checker_display};
}

void toggle_mask(LayerParameters& p) {
    // Any mode other than none, including numbers without a name, turns the mask off.
    p.mask_mode = to_int(as_mask_mode(p.mask_mode) == MaskMode::none ? MaskMode::alpha : MaskMode::none);
}

void toggle_mask_inverted(LayerParameters& p) {
    const MaskMode mode = as_mask_mode(p.mask_mode);
    if (mode == MaskMode::none) return;
    // With no mask there is nothing to invert; numbers without a name become inverted.
    p.mask_mode = to_int(mode == MaskMode::inverted ? MaskMode::alpha : MaskMode::inverted);
}

void choose_composite_mode(LayerParameters& p, int mode) {
    p.composite_mode = mode;
    // Choosing alpha composite turns the mask on as alpha unless it is already inverted: none
    // becomes alpha and inverted stays. Other modes leave the mask alone.
    if (as_composite_mode(mode) == CompositeMode::alpha && as_mask_mode(p.mask_mode) != MaskMode::inverted)
        p.mask_mode = to_int(MaskMode::alpha);
}

void toggle_display_flip(LayerParameters& p, int bit) {
    // Bit 1 mirrors horizontally and bit 2 vertically, as draw_shown reads them; higher bits are
    // dropped.
    p.display_flip ^= bit & 3;
}

std::optional<int> density_from_bar(int x, int y) {
    // The top row is the bar's frame; the last column reaches 256, which is cut to 255.
    const int u = x - DensityBar::x;
    const int v = y - DensityBar::y;
    if (u < 0 || u > DensityBar::width || v < 1 || v > DensityBar::height - 1) return std::nullopt;
    // Four density steps per column: u = 30 gives 120.
    return std::min(4 * u, 255);
}

LayerApplyResult apply_layer_parameters(LayerTable& table, int layer_id, const LayerParameters& p,
                                        const CompositeCorrection& correction,
                                        const CompositeProgress& progress) {
    LayerApplyResult result;
    const int position = table.find_layer(layer_id);
    CLayer2* layer = table.layer_at(position);
    // An unknown id gives position 0 and no layer, so applied stays false and nothing is written.
    if (!layer) return result;
    result.applied = true;

    // Kept to tell, after writing, which changes need compositing.
    const LayerParameters before = parameters_of(*layer);
    LayerParameters after = p;
    after.density = std::clamp(after.density, 0, 255);
    after.display_flip &= 3;
    // The base layer always stays at (0, 0), whatever the dialog holds.
    if (position == 1) after.origin_x = after.origin_y = 0;

    layer->file_name = after.file_name;
    layer->origin_x = after.origin_x;
    layer->origin_y = after.origin_y;
    layer->mask_mode = after.mask_mode;
    layer->composite_mode = after.composite_mode;
    layer->colour_correct = after.colour_correct;
    layer->density = after.density;
    layer->display_flip = after.display_flip;
    layer->checker_display = after.checker_display;

    if (position == 1) {
        // The table keeps its own copies of the base density and mask, and these must follow the
        // base layer.
        table.base_density = after.density;
        update_base_mask(table, after.mask_mode);
    }

    result.origin_changed = before.origin_x != after.origin_x || before.origin_y != after.origin_y;
    // file_name, display_flip and checker_display are left out of both tests, so changing only
    // them composites nothing.
    const bool mix_changed = before.density != after.density || before.mask_mode != after.mask_mode ||
                             before.composite_mode != after.composite_mode ||
                             before.colour_correct != after.colour_correct;
    // With compositing off, composited stays empty even when something changed.
    if (table.composite_on && (result.origin_changed || mix_changed))
        result.composited =
            refresh_after_layer_change(table, layer_id, result.origin_changed, correction, progress);
    return result;
}

int entering_alpha(int alpha, const LayerBlend& blend, const CompositeCorrection& correction) {
    // Density scales first, with integer division: alpha 200 at density 128 becomes 100. Then a
    // layer that does not contribute gives 0, correction table 1 remaps the value, an inverted
    // mask flips it, and mask none forces 255.
    if (blend.density != 255) alpha = alpha * blend.density / 255;
    if (!layer_contributes(blend)) return 0;
    if (blend.colour_correct == 1) alpha = correction.density[alpha];
    if (as_mask_mode(blend.mask_mode) == MaskMode::inverted) alpha = 255 - alpha;
    if (as_mask_mode(blend.mask_mode) == MaskMode::none) alpha = 255;
    return alpha;
}

namespace {

constexpr int side = LayerPreviews::side;

struct Example {
    // Views over the tables, both row-major side x side: RGB uses 3 bytes per pixel and alpha 1
    // byte. They hold references, so the vectors must outlive the Example.
    const std::vector<std::uint8_t>& rgb;
    const std::vector<std::uint8_t>& alpha;
    std::uint8_t r(int x, int y) const { return rgb[3 * (y * side + x)]; }
    std::uint8_t g(int x, int y) const { return rgb[3 * (y * side + x) + 1]; }
    std::uint8_t b(int x, int y) const { return rgb[3 * (y * side + x) + 2]; }
    std::uint8_t a(int x, int y) const { return alpha[y * side + x]; }
};

// Every written pixel is opaque.
void put(RgbaBuffer& out, int x, int y, int r, int g, int b) {
    std::uint8_t* d = out.at(x, y);
    d[0] = static_cast<std::uint8_t>(r);
    d[1] = static_cast<std::uint8_t>(g);
    d[2] = static_cast<std::uint8_t>(b);
    d[3] = 255;
}

// The picture half as its window would show it: mirrored as asked, over the checkerboard by its
// alpha when asked. The checker squares are halved so that several fit in the small picture.
void draw_shown(RgbaBuffer& out, const Example& e, int flip, int checker) {
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Mirroring picks the source pixel, while the checkerboard stays fixed in output
            // coordinates.
            const int sx = (flip & 1) ? side - 1 - x : x;
            const int sy = (flip & 2) ? side - 1 - y : y;
            int r = e.r(sx, sy), g = e.g(sx, sy), b = e.b(sx, sy);
            if (checker == 1) {
                const int c = checker_value(2 * x, 2 * y), a = e.a(sx, sy);
                r = checker_blend(c, r, a);
                g = checker_blend(c, g, a);
                b = checker_blend(c, b, a);
            }
            put(out, x, y, r, g, b);
        }
}

}  // namespace

LayerPreviews make_layer_previews(const LayerParameters& p, bool editing_base, const LayerTable& table,
                                  const DataTables& data, const CompositeCorrection& correction) {
    // Tables 0 and 1 are the colour pictures, and 2 and 3 their alphas.
    const Example base{data.layer_examples[0], data.layer_examples[2]};
    const Example upper{data.layer_examples[1], data.layer_examples[3]};

    const LayerBlend copy_blend{p.mask_mode, p.composite_mode, p.colour_correct,
                                std::clamp(p.density, 0, 255)};
    // When the base is edited, the upper example uses a default blend and the dialog values drive
    // the base mask; otherwise the table's current base mask applies.
    const LayerBlend upper_blend = editing_base ? LayerBlend{} : copy_blend;
    // The mask is on for any mode but none, and inverted for any mode but none and alpha, so
    // numbers without a name count as inverted.
    const BaseMask mask = editing_base ? BaseMask{as_mask_mode(p.mask_mode) != MaskMode::none ? 1 : 0,
                                                  as_mask_mode(p.mask_mode) != MaskMode::none &&
                                                          as_mask_mode(p.mask_mode) != MaskMode::alpha
                                                      ? 1
                                                      : 0,
                                                  copy_blend.density}
                                       : base_mask_of(table);
    const CLayer2* base_layer = table.base_layer();
    const int base_correct = editing_base ? p.colour_correct : (base_layer ? base_layer->colour_correct : 0);

    // The base and layer pictures are two squares wide: the picture on the left and its grey mask
    // or alpha on the right.
    LayerPreviews out{RgbaBuffer(2 * side, side), RgbaBuffer(2 * side, side), RgbaBuffer(side, side)};
    draw_shown(out.base, base, editing_base ? p.display_flip : 0, editing_base ? p.checker_display : 0);
    draw_shown(out.layer, upper, editing_base ? 0 : p.display_flip, editing_base ? 0 : p.checker_display);

    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // How far the base lets other layers through: white shows them, black hides them.
            int beta = base.a(x, y);
            if (mask.density != 255) beta = beta * mask.density / 255;
            // With the mask off everything shows through (255). A normal mask shows 255 - beta, so
            // an opaque base at full density gives 0 and hides the upper layer.
            const int through = !mask.on ? 255 : mask.inverted ? beta : 255 - beta;
            put(out.base, side + x, y, through, through, through);

            const int alpha = entering_alpha(upper.a(x, y), upper_blend, correction);
            put(out.layer, side + x, y, alpha, alpha, alpha);

            // The result starts from the base pixel, corrected when the base's colour correction
            // is 1, and the upper example is then blended over it.
            std::uint8_t d[4] = {base.r(x, y), base.g(x, y), base.b(x, y), base.a(x, y)};
            if (base_correct == 1) correct_pixel(d, d, 255, correction);
            const std::uint8_t l[4] = {upper.r(x, y), upper.g(x, y), upper.b(x, y), upper.a(x, y)};
            blend_pixel_reference(d, l, upper_blend, mask, correction);
            put(out.result, x, y, d[0], d[1], d[2]);
        }
    return out;
}

RgbaBuffer layer_help_picture(const DataTables& data, bool rgb_written, bool alpha_written, bool alpha_view,
                              int frame) {
    frame = std::max(frame, 0);
    // Each sweep lasts layer_help_sweep_frames frames, and reach counts the painted columns. For
    // example, frame 2F + 5, with F that length, gives sweep 2 and reach 5: before uses table 0,
    // after uses table 6, and columns 0..4 are painted.
    const int sweep = frame / layer_help_sweep_frames;
    const int reach = frame % layer_help_sweep_frames;  // columns the stroke has covered
    const auto& ex = data.layer_examples;
    // Before cycles through tables 0 and 1 and after through 4..6; the alphas come from tables 2
    // and 3.
    const Example before{ex[sweep % 2], ex[2]};
    const Example after{ex[4 + sweep % 3], ex[3]};
    RgbaBuffer out(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool painted = x < reach;
            if (alpha_view) {
                // Painted columns take the after picture only for a channel that is written;
                // otherwise they keep the before picture.
                const int a = painted && alpha_written ? after.a(x, y) : before.a(x, y);
                put(out, x, y, a, a, a);
            } else {
                const Example& e = painted && rgb_written ? after : before;
                put(out, x, y, e.r(x, y), e.g(x, y), e.b(x, y));
            }
        }
    return out;
}

}  // namespace tav
