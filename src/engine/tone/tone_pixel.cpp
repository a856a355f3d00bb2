#include "tone/tone_pixel.hpp"

namespace tav {

void tone_convert_row(const ToneMapping& m, int x, int y, std::uint8_t* rgba, int count) {
    if (!m.usable()) return;
    for (int i = 0; i < count; ++i, rgba += 4) {
        int r = rgba[0], g = rgba[1], b = rgba[2], a = rgba[3];
        tone_pixel(m, x + i, y, r, g, b, a);
        rgba[0] = static_cast<std::uint8_t>(r);
        rgba[1] = static_cast<std::uint8_t>(g);
        rgba[2] = static_cast<std::uint8_t>(b);
        rgba[3] = static_cast<std::uint8_t>(a);
    }
}

void tone_convert_picture(const ToneMapping& m, std::span<std::uint8_t> rgba, int width, int height,
                          int origin_x, int origin_y, const WorkProgress& progress) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return;
    for (int y = 0; y < height; ++y) {
        tone_convert_row(m, origin_x, origin_y + y, rgba.data() + static_cast<std::size_t>(y) * width * 4,
                         width);
        report_rows(progress, y + 1, height);
    }
}

ToneDisplayPlan plan_tone_display(const ToneMapping& m) {
    ToneDisplayPlan plan;
    const ToneParams& p = m.params;
    // The custom table has 16384 cells: a sum table per cell would outweigh the picture.
    if (!m.usable() || p.extended || p.alpha_mask || p.custom || m.alpha_display) return plan;
    if (p.colour_mode >= 1 && p.colour_mode <= 3) return plan;
    plan.ready = true;
    plan.side = ToneTable8::side;
    plan.grey.resize(static_cast<std::size_t>(plan.side) * plan.side * 766);
    for (int y = 0; y < plan.side; ++y)
        for (int x = 0; x < plan.side; ++x) {
            std::uint8_t* cell = plan.grey.data() + static_cast<std::size_t>(y * plan.side + x) * 766;
            for (int sum = 0; sum < 766; ++sum) {
                int v = m.table8->at(x, y, 255 - sum / 3);
                if (p.invert) v = 255 - v;
                cell[sum] = static_cast<std::uint8_t>(v);
            }
        }
    return plan;
}

void tone_display_colours(const ToneDisplayPlan& plan, int x, int y, const std::uint8_t* rgba,
                          std::uint32_t* out, int count, bool reverse) {
    const std::uint8_t* row = plan.cell_row(y);
    const int side = plan.side;
    // The cells repeat every `side` pixels, so each pixel's sum table is known before the loop.
    const std::uint8_t* cells[ToneTable8::side];
    const int step = reverse ? side - 1 : 1;
    for (int k = 0, cx = tone_cell(x, side); k < side; ++k, cx = (cx + step) & (side - 1))
        cells[k] = row + cx * 766;
    for (int i = 0; i < count; ++i, rgba += 4) {
        const std::uint32_t v = cells[i & (side - 1)][rgba[0] + rgba[1] + rgba[2]];
        out[i] = v * 0x010101u;
    }
}

}  // namespace tav
