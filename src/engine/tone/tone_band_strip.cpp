/*
 * Draws the tone dialog's strip image, maps strip points back to bands and list positions, and
 * applies band edits to the engine. tone_band_strip paints a top row of sixteen band samples
 * through the custom lookup, then four rows of pattern cells starting `page` rows into the list.
 * tone_band_at and tone_strip_pattern_at reverse that same cell geometry, so a layout change must
 * be made in all three. The two editing functions write table128 and bands together and do nothing
 * until table128 is allocated.
 */
#include "tone/tone_band_strip.hpp"

#include "tone/tone_pixel.hpp"
#include "tone/tone_strip_cells.hpp"
#include "tone/tone_tables.hpp"

namespace tav {

namespace {

constexpr int cell = tone_strip_cell;
constexpr int columns = 16, rows = 4;

// Slot s (left to right) shows band s: the darkest band on the left, as the preview's ramp runs.
int band_of_slot(int slot) {
    return slot;
}

}  // namespace

RgbaBuffer tone_band_strip(const ToneEngine& engine, int held_position, int page) {
    RgbaBuffer strip(tone_band_strip_width, tone_band_strip_height);
    // Every pixel that no cell covers keeps this light grey background.
    std::fill(strip.bytes.begin(), strip.bytes.end(), std::uint8_t{236});
    const ToneLookup custom{&engine.table8, &engine.table128};
    for (int slot = 0; slot < columns; ++slot) {
        // Middle of the band's block of sixteen levels: slot 0 gives 16 * 15 + 8 = 248 (block 240
        // .. 255), slot 15 gives 8 (block 0 .. 15).
        const int level = 16 * (15 - band_of_slot(slot)) + 8;
        // Starting at 1 leaves each cell's first row and column out of the sample, where the box
        // is drawn.
        for (int y = 1; y < cell; ++y)
            for (int x = 1; x < cell; ++x) {
                const int v = custom(x, y, level);
                put_strip_pixel(strip, slot * cell + x, y, v, v, v);
            }
        draw_cell_box(strip, slot * cell, 0, 96, 96, 96);
    }
    const int count = static_cast<int>(engine.patterns.size());
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // `page` counts rows, not screens: page 2, row 1, column 3 gives 3 + 16 * 3 = 51.
            const int position = column + columns * (row + page);
            const int x0 = column * cell, y0 = tone_band_patterns_top + row * cell;
            draw_pattern_cell(
                strip, x0, y0,
                position < count ? &engine.patterns[static_cast<std::size_t>(position)] : nullptr, false);
            if (position == held_position)
                draw_cell_box(strip, x0, y0, 255, 0, 0);
            else
                draw_cell_box(strip, x0, y0, 128, 128, 128);
        }
    return strip;
}

int tone_band_at(int x, int y) {
    // Only the band row's height counts here; the gap between it and the pattern rows gives -1.
    if (x < 0 || y < 0 || y >= tone_band_row_height || x >= columns * cell) return -1;
    return band_of_slot(x / cell);
}

int tone_strip_pattern_at(const ToneEngine& engine, int x, int y, int page) {
    const int top = tone_band_patterns_top;
    if (x < 0 || y < top || x >= columns * cell || y >= top + rows * cell) return -1;
    // The same position formula as the strip drawing, inverted from the point.
    const int position = x / cell + columns * ((y - top) / cell + page);
    return position < static_cast<int>(engine.patterns.size()) ? position : -1;
}

void tone_place_band(ToneEngine& engine, int band, int position) {
    // A bad band or an unallocated custom table makes this a silent no-op.
    if (band < 0 || band >= tone_band_count || !engine.table128.ready()) return;
    if (position < 0 || position >= static_cast<int>(engine.patterns.size())) return;
    const CTone1& tone = engine.patterns[static_cast<std::size_t>(position)];
    tone_place_pattern(engine.table128, engine.bands, band, tone.identifier, tone.pattern.data());
    if (engine.switches.completion) tone_complete(engine);
}

void tone_clear_band(ToneEngine& engine, int band) {
    if (band < 0 || band >= tone_band_count || !engine.table128.ready()) return;
    tone_fill_grey(engine.table128, engine.bands, band, 255);
    // no_band marks the band empty, so a later tone_place_bands with defaults refills it with its
    // grey.
    engine.bands[static_cast<std::size_t>(band)] = no_band;
}

}  // namespace tav
