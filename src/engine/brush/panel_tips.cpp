/*
 * Computes brush tip pictures: the radial falloff tip, data-table tip pictures scaled to a size,
 * the grid swatches and the preview disc. Tip shapes 4 and 5 come from brush_tips[0] and [1]. The
 * other shapes use the radial tip, masked per shape for the swatches. rebuild_brush_tips keeps
 * BrushScratch in step with the brush's size and tip shape.
 */
#include "brush/panel_tips.hpp"

#include <algorithm>
#include <cmath>

#include "brush/tip_shape.hpp"

namespace tav {

namespace {

constexpr int picture_side = DataTables::texture_side;  // the tip pictures are 128 x 128

// Rows or columns of a picture of `from` cells met by `to` steps, the step kept in a double and
// added up as the cells are walked.
std::vector<int> sample_positions(int from, int to) {
    std::vector<int> positions(static_cast<std::size_t>(std::max(0, to)));
    // For side 32 the step is 4, giving 0, 4, ..., 124. The min keeps a drifting double sum from
    // reaching 128.
    const double step = static_cast<double>(from) / to;
    double at = 0;
    for (int& p : positions) {
        p = std::min(from - 1, static_cast<int>(at));
        at += step;
    }
    return positions;
}

void scale_picture(const std::uint8_t* picture, int side, std::vector<std::uint8_t>& out) {
    const std::vector<int> at = sample_positions(picture_side, side);
    out.resize(static_cast<std::size_t>(side) * side);
    for (int j = 0; j < side; ++j)
        for (int k = 0; k < side; ++k) out[j * side + k] = picture[at[j] * picture_side + at[k]];
}

bool picture_shape(int tip_shape) {
    return tip_shape == 4 || tip_shape == 5;
}

}  // namespace

int radial_tip_value(int diameter, int row, int col) {
    const double r = diameter / 2.0;
    const double r2 = r * r;
    // Distances run from the cell's top-left corner. For diameter 4, r2 = 4: cell (2, 2) gives
    // 255, cell (1, 1) gives d2 = 2 and 127, and cell (0, 2) gives 0.
    const double d2 = (r - col) * (r - col) + (r - row) * (r - row);
    if (r2 == 0 || d2 > r2) return 0;
    return static_cast<int>(std::trunc(255 - 255 * d2 / r2));
}

void rebuild_brush_tips(BrushScratch& scratch, const BrushSettings& brush, const DataTables& data) {
    const int size = std::clamp(brush.size, 1, BrushScratch::max_size);
    auto& preview = scratch.tip_preview;
    // Grown to its full size but never shrunk; only the first size x size bytes are rewritten.
    if (preview.size() < BrushScratch::tip_preview_bytes) preview.resize(BrushScratch::tip_preview_bytes);
    for (int j = 0; j < size; ++j)
        for (int k = 0; k < size; ++k)
            preview[j * size + k] = static_cast<std::uint8_t>(radial_tip_value(size, j, k));
    // Other shapes leave scaled_tip as it was.
    if (picture_shape(brush.tip_shape))
        scale_picture(data.brush_tips[brush.tip_shape - 4].data(), size, scratch.scaled_tip);
}

std::vector<std::uint8_t> tip_shape_swatch(int tip_shape, const DataTables& data, int side) {
    std::vector<std::uint8_t> out;
    if (side <= 0) return out;
    if (picture_shape(tip_shape)) {
        scale_picture(data.brush_tips[tip_shape - 4].data(), side, out);
        return out;
    }
    out.resize(static_cast<std::size_t>(side) * side);
    for (int j = 0; j < side; ++j)
        for (int k = 0; k < side; ++k)
            out[j * side + k] =
                static_cast<std::uint8_t>(shape_mask_value(radial_tip_value(side, j, k), tip_shape));
    return out;
}

bool brush_preview_lit(int size, int x, int y) {
    const int d = std::clamp(size, 1, brush_preview_side);
    const int origin = (brush_preview_side - d) / 2;
    const double r = d / 2.0;
    const double dx = x - origin + 0.5 - r, dy = y - origin + 0.5 - r;
    // Pixel centres are tested. At size 1 the origin is 15 and r is 0.5, so only (15, 15) is lit.
    return dx * dx + dy * dy <= r * r;
}

}  // namespace tav
