/*
 * Converts RGBA rows and pictures through a tone mapping, and draws the tone display fast from a
 * precomputed plan. plan_tone_display gives each table cell the grey of every R + G + B sum (0 ..
 * 765), so a display pixel costs one table read chosen by its position. For the 8 x 8 table the
 * plan copies the greys, so later table changes need a new plan. For custom tone the plan points
 * at table128 and reads it live. The display functions return the greys as packed 32-bit colours
 * or as BGR bytes, optionally through AVX-512 rows.
 */
#include "tone/tone_pixel.hpp"

#include <cstring>

#include "tone/tone_display_rows.hpp"

namespace tav {

void tone_convert_row(const ToneMapping& m, int x, int y, std::uint8_t* rgba, int count) {
    // An unusable mapping leaves the pixels unchanged.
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
    // A buffer shorter than width * height * 4 bytes is left untouched.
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
    // Cases the plan cannot express return it with ready still false.
    if (!m.usable() || p.extended || p.alpha_mask || m.alpha_display) return plan;
    if (p.colour_mode >= 1 && p.colour_mode <= 3) return plan;
    if (p.custom) {
        if (!m.engine->table128.ready()) return plan;  // every cell reads as white: pixel by pixel
        plan.ready = true;
        plan.side = ToneTable128::side;
        plan.custom = &m.engine->table128;
        plan.invert = p.invert;
        for (int sum = 0; sum < tone_sums_per_cell; ++sum)
            plan.level_of_sum[sum] = static_cast<std::uint8_t>(255 - sum / 3);
        return plan;
    }
    plan.ready = true;
    plan.side = ToneTable8::side;
    // Three bytes more: the vector row reads four bytes at every sum.
    plan.grey.resize(static_cast<std::size_t>(plan.side) * plan.side * tone_sums_per_cell + 3);
    for (int y = 0; y < plan.side; ++y)
        for (int x = 0; x < plan.side; ++x) {
            std::uint8_t* cell =
                plan.grey.data() + static_cast<std::size_t>(y * plan.side + x) * tone_sums_per_cell;
            for (int sum = 0; sum < tone_sums_per_cell; ++sum) {
                int v = m.table8->at(x, y, 255 - sum / 3);
                if (p.invert) v = 255 - v;
                cell[sum] = static_cast<std::uint8_t>(v);
            }
        }
    return plan;
}

namespace {

// The custom table's cells of row y, one pointer per column of the table.
struct CustomRow {
    const std::int32_t* cells[ToneTable128::side];
    CustomRow(const ToneTable128& table, int y) {
        // Rows wrap through tone_cell, so every picture row maps to one table row.
        const int cy = tone_cell(y, ToneTable128::side);
        for (int cx = 0; cx < ToneTable128::side; ++cx)
            cells[cx] = &table.values[ToneTable128::index(cx, cy, 0)];
    }
};

std::uint32_t custom_grey(const ToneDisplayPlan& plan, const CustomRow& row, int cx,
                          const std::uint8_t* rgba) {
    // The cell's level index comes from the plan's sum table, so custom pixels follow the same
    // sum-to-level rule as the 8 x 8 path.
    const std::int32_t v = row.cells[cx][plan.level_of_sum[rgba[0] + rgba[1] + rgba[2]]];
    return static_cast<std::uint32_t>(plan.invert ? 255 - v : v);
}

std::uint32_t load_u32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
void store_u32(std::uint8_t* p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
}
unsigned colour_sum(std::uint32_t rgba) {
    // Adds the three low bytes of the loaded word, which are R, G and B on a little-endian
    // machine.
    return (rgba & 0xFF) + (rgba >> 8 & 0xFF) + (rgba >> 16 & 0xFF);
}

// Four pixels make three 32-bit stores: v0 v0 v0 v1 | v1 v1 v2 v2 | v2 v3 v3 v3.
void store_four(const std::uint8_t* const* cells, const std::uint8_t* rgba, std::uint8_t* bgr) {
    const std::uint32_t v0 = cells[0][colour_sum(load_u32(rgba))];
    const std::uint32_t v1 = cells[1][colour_sum(load_u32(rgba + 4))];
    const std::uint32_t v2 = cells[2][colour_sum(load_u32(rgba + 8))];
    const std::uint32_t v3 = cells[3][colour_sum(load_u32(rgba + 12))];
    // Multiplying by 0x010101 copies v0 into bytes 0 .. 2, and v1 fills byte 3; the three stores
    // write twelve bytes, four BGR pixels.
    store_u32(bgr, v0 * 0x010101u | v1 << 24);
    store_u32(bgr + 4, v1 * 0x0101u | v2 * 0x01010000u);
    store_u32(bgr + 8, v2 | v3 * 0x01010100u);
}

}  // namespace

void tone_display_colours(const ToneDisplayPlan& plan, int x, int y, const std::uint8_t* rgba,
                          std::uint32_t* out, int count, bool reverse) {
    if (plan.custom) {
        const CustomRow row(*plan.custom, y);
        // With `reverse` the step is side - 1, which after masking moves one cell left: cx 0 goes
        // to 127 on the custom table.
        const int step = reverse ? ToneTable128::side - 1 : 1;
        for (int i = 0, cx = tone_cell(x, ToneTable128::side); i < count;
             ++i, rgba += 4, cx = (cx + step) & (ToneTable128::side - 1))
            out[i] = custom_grey(plan, row, cx, rgba) * 0x010101u;
        return;
    }
    const std::uint8_t* row = plan.cell_row(y);
    const int side = plan.side;
    // The cells repeat every `side` pixels, so each pixel's sum table is known before the loop.
    const std::uint8_t* cells[ToneTable8::side];
    const int step = reverse ? side - 1 : 1;
    // Pixel i later uses cells[i & (side - 1)], which relies on side being a power of two and no
    // larger than the 8-entry array.
    for (int k = 0, cx = tone_cell(x, side); k < side; ++k, cx = (cx + step) & (side - 1))
        cells[k] = row + cx * tone_sums_per_cell;
    for (int i = 0; i < count; ++i, rgba += 4) {
        const std::uint32_t v = cells[i & (side - 1)][rgba[0] + rgba[1] + rgba[2]];
        out[i] = v * 0x010101u;
    }
}

void tone_display_bgr(const ToneDisplayPlan& plan, int x, int y, const std::uint8_t* rgba, std::uint8_t* bgr,
                      int count, ToneRowVectors vectors) {
    if (plan.custom) {
        const CustomRow row(*plan.custom, y);
        for (int i = 0, cx = tone_cell(x, ToneTable128::side); i < count;
             ++i, rgba += 4, bgr += 3, cx = (cx + 1) & (ToneTable128::side - 1)) {
            if ((i & 15) == 0) __builtin_prefetch(rgba + 1024);
            const auto v = static_cast<std::uint8_t>(custom_grey(plan, row, cx, rgba));
            bgr[0] = bgr[1] = bgr[2] = v;
        }
        return;
    }
    const std::uint8_t* row = plan.cell_row(y);
    const int side = plan.side;
    const std::uint8_t* cells[ToneTable8::side];
    for (int k = 0, cx = tone_cell(x, side); k < side; ++k, cx = (cx + 1) & (side - 1))
        cells[k] = row + cx * tone_sums_per_cell;
    // The processor check runs once per process.
    static const bool vector_rows = tone_rows::avx512_available();
    // Sixteen pixels at a time where the processor can; the rest continues in the same cells, as
    // sixteen is a multiple of the cells' period.
    int i = vector_rows && vectors == ToneRowVectors::allowed
                ? tone_rows::avx512(row, tone_cell(x, side), rgba, bgr, count)
                : 0;
    rgba += 4 * i;
    bgr += 3 * i;
    // Eight pixels a step, so each one's cell is known when the loop is compiled.
    for (; i + 8 <= count; i += 8, rgba += 32, bgr += 24) {
        __builtin_prefetch(rgba + 1024);  // the hardware prefetch alone leaves this loop waiting on loads
        store_four(cells, rgba, bgr);
        store_four(cells + 4, rgba + 16, bgr + 12);
    }
    // The last fewer-than-eight pixels, one at a time.
    for (; i < count; ++i, rgba += 4, bgr += 3) {
        const std::uint8_t v = cells[i & (side - 1)][rgba[0] + rgba[1] + rgba[2]];
        bgr[0] = bgr[1] = bgr[2] = v;
    }
}

}  // namespace tav
