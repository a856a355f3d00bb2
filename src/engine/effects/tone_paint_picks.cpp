/*
 * Draws the tone paint panel's level strip and pattern strip as pictures, and turns clicks on them
 * into changes of the brush colour, the paint level, the selected pattern, the page and the tone
 * paper. The extended switch changes what most picks mean. With it on, the level strip's two bands
 * set the brush's red and green, and a pattern sets blue to that pattern's identifier. With it
 * off, the strip sets one level, and that level refills the paper. Every paper fill writes into
 * the current paper bytes through paper_of.
 */
#include "effects/tone_paint_picks.hpp"

#include <algorithm>

#include "tone/tone_paper.hpp"
#include "tone/tone_pixel.hpp"
#include "tone/tone_strip_cells.hpp"

namespace tav {

namespace {

constexpr int cell = tone_strip_cell;
constexpr int columns = 16, rows = 4;
constexpr int last_page = 12;

TonePaper paper_of(EffectsState& s) {
    return TonePaper(s.paper.current.data(), tone_pattern_bytes);
}

int pattern_count(const ToneEngine& e) {
    return static_cast<int>(e.patterns.size());
}

}  // namespace

RgbaBuffer tone_level_strip(const EffectsState& s) {
    const ToneEngine& e = s.layer_table.tones;
    const ToneSwitches& sw = e.switches;
    RgbaBuffer strip(tone_level_strip_width, tone_level_strip_height);
    const ToneLookup small{&e.table8, nullptr};
    const ToneLookup custom{&e.table8, &e.table128};
    for (int y = 0; y < tone_level_strip_height; ++y)
        for (int x = 0; x < tone_level_strip_width; ++x) {
            // x / 2 spreads 0..255 across the 512-pixel width. Rows from 10 down show the same
            // ramp through the tone lookup, which is fed 255 - grey.
            const int grey = x / 2;
            int v = grey;
            if (y >= 10) {
                // In extended mode, rows 10..19 use the small table and rows 20..39 the custom
                // one. Otherwise the custom switch picks one table for all of those rows.
                const bool through_custom = sw.extended ? y >= 20 : sw.custom;
                v = (through_custom ? custom : small)(x, y, 255 - grey);
            }
            put_strip_pixel(strip, x, y, v, v, v);
        }
    const BrushSettings& b = s.brush;
    const int green_at = 2 * (sw.extended            ? b.red
                              : sw.mode_request == 2 ? (b.red + b.green + b.blue) / 3
                                                     : e.paint.level);
    for (int y = 0; y < 10; ++y) put_strip_pixel(strip, green_at, y, 0, 255, 0);
    const int red_at = 2 * (sw.extended ? b.green : e.paint.level);
    for (int y = sw.extended ? 20 : 10; y < 40; ++y) put_strip_pixel(strip, red_at, y, 255, 0, 0);
    return strip;
}

RgbaBuffer tone_pattern_strip(const EffectsState& s, int hover) {
    const ToneEngine& e = s.layer_table.tones;
    const TonePaintState& paint = e.paint;
    RgbaBuffer strip(tone_pattern_strip_width, tone_pattern_strip_height);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // Each page moves the strip down by one row of sixteen positions: on page 2, row 1,
            // column 3 is position 3 + 16 * 3 = 51.
            const int position = column + columns * (row + paint.page);
            const int x0 = column * cell, y0 = row * cell;
            const CTone1* tone =
                position < pattern_count(e) ? &e.patterns[static_cast<std::size_t>(position)] : nullptr;
            draw_pattern_cell(strip, x0, y0, tone, paint.pattern_invert);
            // The grid, then the boxes of the selected cell (yellow) and the cell under the pointer (red).
            if (position == paint.selected)
                draw_cell_box(strip, x0, y0, 255, 255, 0);
            else if (position == hover)
                draw_cell_box(strip, x0, y0, 255, 0, 0);
            else
                draw_cell_box(strip, x0, y0, 128, 128, 128);
        }
    return strip;
}

bool tone_pick_level(EffectsState& s, int x, int y) {
    if (y < 10 || y > 50) return false;
    ToneEngine& e = s.layer_table.tones;
    BrushSettings& b = s.brush;
    // x 13 gives level 0 and x 523 gives level 255, matching the strip's picture offset. Points
    // past either end clamp.
    const int level = std::clamp((x - 13) / 2, 0, 255);
    // Extended picks set only a colour channel and return without touching the paint level or the
    // paper. Rows 11..29 are the red band, and every other row (10 and 30..50) is the green band.
    if (e.switches.extended) {
        if (y >= 11 && y <= 29) {
            b.red = level;
            e.paint.channel = 1;
        } else {
            b.green = level;
            e.paint.channel = 2;
        }
        return true;
    }
    // Row 50 changes the level and the paper but not the brush colour.
    if (e.switches.mode_request == 2 && y < 50) {
        if (e.switches.alpha_mask)
            b.alpha_density = 255 - level;
        else
            b.red = b.green = b.blue = level;
    }
    e.paint.level = level;
    tone_paper_from_level(e, level, paper_of(s));
    return true;
}

int tone_pattern_cell_at(const EffectsState& s, int x, int y) {
    const int cx = x - tone_pattern_strip_x, cy = y - tone_pattern_strip_y;
    if (cx < 0 || cy < 0 || cx >= columns * cell || cy >= rows * cell) return -1;
    return cx / cell + columns * (cy / cell + s.layer_table.tones.paint.page);
}

bool tone_pick_pattern(EffectsState& s, int x, int y) {
    if (y <= 100) return false;
    int w = tone_pattern_cell_at(s, x, y);
    if (w < 0) return false;
    ToneEngine& e = s.layer_table.tones;
    BrushSettings& b = s.brush;
    e.paint.selected = w;
    if (e.switches.extended) {
        // Any cell past the end of the list, including the empty cells of the last page, selects
        // position 255 and sets blue to 255.
        if (w >= pattern_count(e)) {
            b.blue = 255;
            w = e.paint.selected = 255;
        } else {
            b.blue = e.patterns[static_cast<std::size_t>(w)].identifier;
        }
        e.paint.channel = 3;
        tone_paper_from_pattern(e, w, paper_of(s));
        if (b.list_index == 0) b.density = b.texture_strength = 255;
    }
    // This also runs in extended mode, after the fill above, whenever tone paint or a crayon brush
    // is in use.
    if (e.paint.tone_paint || b.kind == BrushKind::crayon) tone_paper_from_pattern(e, w, paper_of(s));
    return true;
}

bool tone_page_at(EffectsState& s, int y) {
    int& page = s.layer_table.tones.paint.page;
    const int before = page;
    if (y > 230) page = std::min(last_page, page + 1);
    if (y >= 71 && y <= 101) page = std::max(0, page - 1);
    return page != before;
}

void tone_paint_switch(EffectsState& s, bool on) {
    ToneEngine& e = s.layer_table.tones;
    e.paint.tone_paint = on;
    if (on) tone_paper_from_pattern(e, e.paint.selected, paper_of(s));
}

void tone_pattern_invert_switch(EffectsState& s, bool on) {
    s.layer_table.tones.paint.pattern_invert = on;
    // The paper is inverted whatever `on` is, so the paper matches the switch only while calls
    // alternate with the switch's state.
    invert_tone_paper(paper_of(s));
}

void tone_follow_colour(EffectsState& s) {
    ToneEngine& e = s.layer_table.tones;
    const BrushSettings& b = s.brush;
    if (e.switches.extended) {
        e.paint.selected = (b.red + b.green + b.blue) / 3;
        // A nonzero blue is looked up among the first 255 patterns. The last pattern with that
        // identifier wins, and with no match the average stays.
        if (b.blue != 0)
            for (int p = 0; p < std::min(255, pattern_count(e)); ++p)
                if (e.patterns[static_cast<std::size_t>(p)].identifier == b.blue) e.paint.selected = p;
        return;
    }
    e.paint.level = e.switches.alpha_mask ? 255 - b.alpha_density : (b.red + b.green + b.blue) / 3;
}

}  // namespace tav
