/*
 * Shifts a picture's red, green and blue channels apart by separate offsets, and runs the dialog
 * that sets those offsets. A press records a point, each drag move sets the selected channel's
 * offset as the distance from that point, and a release ends the drag. The same offsets shift a
 * 100 x 100 grey brush sample into the dialog's test screen and, on "OK", shift the layer's own
 * pixels.
 */
#include "effects/prism.hpp"

#include <algorithm>

#include "brush/panel_tips.hpp"

namespace tav {

std::vector<std::uint8_t> prism_test_sample(const BrushSettings& brush, const DataTables& data) {
    if (brush.tip_shape == 4 || brush.tip_shape == 5)
        return tip_shape_swatch(brush.tip_shape, data, prism_test_side);
    std::vector<std::uint8_t> sample(prism_test_side * prism_test_side);
    for (int j = 0; j < prism_test_side; ++j)
        for (int k = 0; k < prism_test_side; ++k)
            sample[j * prism_test_side + k] =
                static_cast<std::uint8_t>(radial_tip_value(prism_test_side, j, k));
    return sample;
}

void prism_select_colour(PrismSettings& s, int colour) {
    if (colour >= 0 && colour < 3) s.selected = colour;
}

void prism_reset(PrismSettings& s) {
    s.offsets = {};
}

bool prism_press(PrismDrag& drag, int x, int y) {
    if (x <= 0 || x >= 200 || y <= 0 || y >= 200) return false;
    drag = {true, x, y};
    return true;
}

bool prism_drag(PrismSettings& s, const PrismDrag& drag, int x, int y) {
    if (!drag.held) return false;
    // The offset is measured from the press point, not from the last move, so it covers the whole
    // drag: a press at (50, 50) and a move to (53, 48) give (3, -2).
    s.offsets[s.selected] = {x - drag.press_x, y - drag.press_y};
    return true;
}

void prism_release(PrismDrag& drag) {
    drag.held = false;
}

std::string prism_label(const PrismSettings& s, int colour) {
    const PrismOffset& o = s.offsets[std::clamp(colour, 0, 2)];
    std::string text = "x:";
    text += std::to_string(o.dx);
    text += " y:";
    text += std::to_string(o.dy);
    return text;
}

std::vector<std::uint8_t> prism_test_screen(const std::vector<std::uint8_t>& sample, const PrismSettings& s) {
    constexpr long side = prism_test_side, count = side * side;
    std::vector<std::uint8_t> out(count * 3, 0);
    for (long i = 0; i < side; ++i)
        for (long j = 0; j < side; ++j)
            for (int c = 0; c < 3; ++c) {
                // The index is flat, so a horizontal shift spills into the row above: with dx 3,
                // pixel (i 1, j 1) reads index 98, the end of row 0. Near index 0 the index goes
                // negative and the byte stays 0.
                const long at = (i - s.offsets[c].dy) * side + (j - s.offsets[c].dx);
                if (at >= 0 && at < count && at < static_cast<long>(sample.size()))
                    out[(i * side + j) * 3 + c] = sample[at];
            }
    return out;
}

void prism_apply(RgbaBuffer& pixels, const std::array<PrismOffset, 3>& offsets) {
    // Reads come from this copy, so each channel shifts the picture as it was and never picks up
    // pixels already moved in this pass. Byte 3, the alpha, is never written.
    const std::vector<std::uint8_t> copy = pixels.bytes;
    const long long width = pixels.width, count = static_cast<long long>(pixels.width) * pixels.height;
    for (int c = 0; c < 3; ++c) {
        // The flat index of pixel (j, i) minus the channel's shift, the same for every pixel.
        const long long shift = static_cast<long long>(offsets[c].dy) * width + offsets[c].dx;
        for (long long at = 0; at < count; ++at) {
            const long long from = at - shift;
            pixels.bytes[at * 4 + c] = from >= 0 && from < count ? copy[from * 4 + c] : 0;
        }
    }
}

WorkBufferResult prism_window(CBitmapView& view, CLayer2* layer, const std::array<PrismOffset, 3>& offsets) {
    if (view.display_channel == 2 || !layer_fits_undo(view, layer)) return {};
    prism_apply(layer->pixels, offsets);
    return layer_changed(view);
}

}  // namespace tav
