/*
 * Edits four tables in EffectsState: composite density, composite colour, flare strength and flare
 * colour, with panel.mode choosing the one the bars, buttons and presets act on. Bar clicks, RESET
 * and invert write the selected table directly through TableChannel. Start-up defaults, presets
 * and the curve dialog instead fill the working maps in correction.panel_maps, and
 * correction_commit then copies them into the tables. So panel_maps does not see later bar edits,
 * and correction_dialog_curves reads the table back for the dialog.
 */
#include "effects/correction_panel.hpp"

#include <algorithm>
#include <cmath>
#include <span>

namespace tav {

namespace {

bool colour_mode(int mode) {
    return mode == correction_composite_colour || mode == correction_flare_colour;
}

// One channel of the selected table as 256 values; `channel` 0..2 in the colour modes, ignored in
// the single ones.
struct TableChannel {
    EffectsState& state;
    int mode;
    int channel;

    // Returns a reference, so callers read and write the table entry in place. Modes 1 to 3 are
    // matched by value; 4 and any unmatched value reach the flare colour table.
    std::uint8_t& operator[](int i) const {
        switch (mode) {
            case correction_composite_density:
                return state.composite_correction.density[i];
            case correction_composite_colour:
                // The composite colour table is indexed entry first and the flare colour table
                // channel first; only this switch has to know that.
                return state.composite_correction.colour[i][channel];
            case correction_flare_strength:
                return state.flare_correction.strength[i];
            default:
                return state.flare_correction.colour[channel][i];
        }
    }
};

// The table channels a bar acts on in the selected mode (none for a bar that does not respond).
std::vector<int> bar_channels(int mode, int bar) {
    if (colour_mode(mode)) {
        // Bars come from correction_hit, 1..4, so bar - 1 stays 0..2 (R, G, B), and bar 4 edits
        // all three channels at once.
        if (bar == 4) return {0, 1, 2};
        return {bar - 1};
    }
    // The single tables have one channel, edited from bars 1 and 3; bars 2 and 4 get no channel.
    if (bar == 1 || bar == 3) return {0};
    return {};
}

std::vector<int> all_channels(int mode) {
    return colour_mode(mode) ? std::vector<int>{0, 1, 2} : std::vector<int>{0};
}

int colour_channel(const BrushSettings& b, int channel) {
    return channel == 0 ? b.red : channel == 1 ? b.green : b.blue;
}

void smooth(const TableChannel& v) {
    // The old values are copied first so every output averages unsmoothed neighbours, with the
    // ends repeating their own value. Example: 0, 30, 60 at entries 0..2 give (0+0+30)/3 = 10 and
    // (0+30+60)/3 = 30.
    std::array<int, 256> old{};
    for (int i = 0; i < 256; ++i) old[i] = v[i];
    for (int i = 0; i < 256; ++i)
        v[i] = static_cast<std::uint8_t>((old[std::max(i - 1, 0)] + old[i] + old[std::min(i + 1, 255)]) / 3);
}

void two_point(const TableChannel& v, int first, int second) {
    const int s = std::min(first, second), e = std::max(first, second);
    const double b = v[s], a = v[e];
    const double d = (a - b) / (e - s);
    for (int i = s; i <= e; ++i) {
        // Entry i takes b plus (i - s + 1) steps of d, so even entry s moves one step. Example: s
        // = 10, e = 14, v[10] = 0 and v[14] = 100 give d = 25 and raw values 25, 50, 75, 100, 125.
        double value = std::trunc(b) + std::trunc((i - s + 1) * d);
        // The clamp stops the last steps at a (the 125 above becomes 100) and keeps every value
        // between b and a, so the cast to uint8 never wraps.
        if ((d > 0 && value > a) || (d < 0 && value < a)) value = a;
        v[i] = static_cast<std::uint8_t>(value);
    }
}

void spline_map(CurveMap& map, std::span<const CurvePoint> points) {
    curve_spline(points, map);
}

// A preset's four curves, R, G, B and GRAY.
void spline_maps(std::array<CurveMap, curve_channel_count>& m, std::span<const CurvePoint> r,
                 std::span<const CurvePoint> g, std::span<const CurvePoint> b,
                 std::span<const CurvePoint> gray) {
    spline_map(m[curve_red], r);
    spline_map(m[curve_green], g);
    spline_map(m[curve_blue], b);
    spline_map(m[curve_gray], gray);
}

void flat_map(CurveMap& map, int value) {
    // Only the 256 map entries are filled; the map's 4 spare bytes keep what they held.
    std::fill_n(map.begin(), 256, static_cast<std::uint8_t>(std::clamp(value, 0, 255)));
}

}  // namespace

void correction_commit(EffectsState& state, int mode) {
    const auto& m = state.correction.panel_maps.maps;
    for (int i = 0; i < 256; ++i) {
        switch (mode) {
            case correction_composite_density:
                state.composite_correction.density[i] = m[curve_gray][i];
                break;
            case correction_composite_colour:
                state.composite_correction.colour[i] = {m[curve_red][i], m[curve_green][i], m[curve_blue][i]};
                break;
            case correction_flare_strength:
            // Modes 3 and 4 commit both flare tables together, so a flare preset or dialog accept
            // changes strength and colour at once.
            case correction_flare_colour:
                state.flare_correction.strength[i] = m[curve_gray][i];
                for (int c = 0; c < 3; ++c) state.flare_correction.colour[c][i] = m[c][i];
                break;
            default:
                // An unknown mode returns at the first entry, so no table is touched.
                return;
        }
    }
}

void correction_start_defaults(EffectsState& state) {
    // The composite colour table keeps what CompositeCorrection{} holds; only the density table is
    // filled from a curve.
    state.composite_correction = CompositeCorrection{};
    auto& maps = state.correction.panel_maps.maps;
    {
        const CurvePoint gray[] = {{0, 0}, {80, 220}, {128, 128}, {192, 192}, {255, 255}};
        spline_map(maps[curve_gray], gray);
        // This is committed before the flare curves below overwrite the GRAY map, so the density
        // table takes this curve. The working maps end up holding the flare curves.
        correction_commit(state, correction_composite_density);
    }
    const CurvePoint r[] = {{0, 0}, {64, 0}, {128, 0}, {192, 160}, {255, 255}};
    const CurvePoint g[] = {{0, 128}, {128, 200}, {255, 255}};
    const CurvePoint b[] = {{0, 128}, {64, 128}, {128, 100}, {192, 175}, {255, 255}};
    const CurvePoint gray[] = {{0, 0}, {64, 25}, {128, 100}, {192, 230}, {255, 255}};
    spline_map(maps[curve_red], r);
    spline_map(maps[curve_green], g);
    spline_map(maps[curve_blue], b);
    spline_map(maps[curve_gray], gray);
    curve_show(state.correction.panel_maps);
    correction_commit(state, correction_flare_colour);
}

void correction_select_mode(EffectsState& state, int mode) {
    if (mode < correction_composite_density || mode > correction_flare_colour) return;
    state.correction.panel.mode = mode;
    state.correction.panel.first_entry = -1;
}

void correction_select_edit(EffectsState& state, CorrectionEdit edit) {
    state.correction.panel.edit = edit;
    state.correction.panel.first_entry = -1;
}

std::optional<CorrectionHit> correction_hit(int x, int y) {
    // Integer division truncating toward zero, so the first bar reaches a little above y = 20.
    const int bar = (y - correction_bar_top) / correction_bar_pitch + 1;
    // Example: y from 9 to 31 is bar 1, 32 to 43 is bar 2 and 56 to 67 is bar 4; y = 8 gives -12 /
    // 12 + 1 = 0 and misses.
    if (bar < 1 || bar > 4) return std::nullopt;
    // x is clamped rather than refused, so a click left of x = 10 picks entry 0 and one right of x
    // = 265 picks entry 255.
    return CorrectionHit{bar, std::clamp(x - correction_bar_left, 0, 255)};
}

bool correction_left_click(EffectsState& state, int x, int y) {
    const auto hit = correction_hit(x, y);
    if (!hit) return false;
    CorrectionPanelState& panel = state.correction.panel;
    const std::vector<int> channels = bar_channels(panel.mode, hit->bar);
    // This is checked before the edit switch, so a click on an inert bar neither edits nor
    // consumes a pending two-point entry.
    if (channels.empty()) return false;
    switch (panel.edit) {
        case CorrectionEdit::set:
            for (int c : channels) {
                const int value =
                    colour_mode(panel.mode) ? colour_channel(state.brush, c) : state.brush.alpha_density;
                TableChannel{state, panel.mode, c}[hit->entry] =
                    static_cast<std::uint8_t>(std::clamp(value, 0, 255));
            }
            return true;
        case CorrectionEdit::smooth:
            // Smoothing covers the whole channel; only the click's bar matters, not its entry.
            for (int c : channels) smooth(TableChannel{state, panel.mode, c});
            return true;
        case CorrectionEdit::two_point:
            // The first click only remembers its entry and reports no change. The remembered entry
            // is not tied to a bar, so the second click's bar decides which channels are
            // interpolated.
            if (panel.first_entry < 0) {
                panel.first_entry = hit->entry;
                return false;
            }
            {
                const int first = panel.first_entry;
                // This is cleared before the same-entry check, so clicking one entry twice starts
                // the pair over.
                panel.first_entry = -1;
                // One entry gives no span to interpolate over.
                if (first == hit->entry) return false;
                for (int c : channels) two_point(TableChannel{state, panel.mode, c}, first, hit->entry);
            }
            return true;
    }
    return false;
}

bool correction_right_click(EffectsState& state, int x, int y) {
    const auto hit = correction_hit(x, y);
    if (!hit) return false;
    const int mode = state.correction.panel.mode;
    const std::vector<int> channels = bar_channels(mode, hit->bar);
    if (channels.empty()) return false;
    BrushSettings& b = state.brush;
    if (!colour_mode(mode)) {
        b.alpha_density = TableChannel{state, mode, 0}[hit->entry];
        return true;
    }
    for (int c : channels) {
        const int v = TableChannel{state, mode, c}[hit->entry];
        (c == 0 ? b.red : c == 1 ? b.green : b.blue) = v;
    }
    return true;
}

void correction_reset(EffectsState& state) {
    const int mode = state.correction.panel.mode;
    // Reset and invert act only on the table; the working maps keep their old curves.
    for (int c : all_channels(mode)) {
        const TableChannel v{state, mode, c};
        for (int i = 0; i < 256; ++i) v[i] = static_cast<std::uint8_t>(i);
    }
}

void correction_invert(EffectsState& state) {
    const int mode = state.correction.panel.mode;
    for (int c : all_channels(mode)) {
        const TableChannel v{state, mode, c};
        for (int i = 0; i < 256; ++i) v[i] = static_cast<std::uint8_t>(255 - v[i]);
    }
}

void correction_preset(EffectsState& state, int preset) {
    auto& m = state.correction.panel_maps.maps;
    const BrushSettings& c = state.brush;
    switch (preset) {
        case 1: {
            flat_map(m[curve_red], c.red);
            flat_map(m[curve_green], c.green);
            flat_map(m[curve_blue], c.blue);
            const CurvePoint gray[] = {{0, 0}, {64, 94}, {128, 255}, {192, 94}, {255, 0}};
            spline_map(m[curve_gray], gray);
            break;
        }
        case 2: {
            const CurvePoint r[] = {{0, 0}, {64, 0}, {128, 0}, {192, 160}, {255, 255}};
            const CurvePoint g[] = {{0, 128}, {128, 200}, {255, 255}};
            const CurvePoint b[] = {{0, 128}, {64, 128}, {128, 100}, {192, 175}, {255, 255}};
            const CurvePoint gray[] = {{0, 0}, {64, 64}, {128, 200}, {192, 128}, {255, 255}};
            spline_maps(m, r, g, b, gray);
            break;
        }
        case 3: {
            const CurvePoint r[] = {{0, 128}, {64, 128}, {128, 100}, {192, 175}, {255, 255}};
            const CurvePoint g[] = {{0, 0}, {64, 0}, {128, 0}, {192, 160}, {255, 255}};
            const CurvePoint b[] = {{0, 128}, {128, 200}, {255, 255}};
            const CurvePoint gray[] = {{0, 0}, {80, 220}, {128, 128}, {192, 192}, {255, 255}};
            spline_maps(m, r, g, b, gray);
            break;
        }
        case 4: {
            const CurvePoint r[] = {{0, 240}, {64, 240}, {128, 240}, {192, 240}, {255, 255}};
            const CurvePoint g[] = {{0, 180}, {64, 190}, {128, 205}, {192, 220}, {255, 255}};
            const CurvePoint b[] = {{0, 0}, {64, 40}, {128, 90}, {192, 150}, {255, 255}};
            const CurvePoint gray[] = {{0, 0}, {80, 220}, {128, 128}, {192, 192}, {255, 255}};
            spline_maps(m, r, g, b, gray);
            break;
        }
        case 5: {
            const CurvePoint r[] = {{0, 0}, {84, 248}, {128, 158}, {192, 0}, {255, 0}};
            const CurvePoint g[] = {{0, 0}, {64, 84}, {128, 255}, {192, 90}, {255, 0}};
            const CurvePoint b[] = {{0, 0}, {64, 0}, {128, 174}, {192, 250}, {255, 0}};
            const CurvePoint gray[] = {{0, 0}, {64, 94}, {128, 255}, {192, 94}, {255, 0}};
            spline_maps(m, r, g, b, gray);
            break;
        }
        default:
            // An unknown preset returns before any map is filled, shown or committed.
            return;
    }
    curve_show(state.correction.panel_maps);
    // Only the selected mode's tables take the maps. In mode 1 just the GRAY curve reaches the
    // density table, and in mode 2 just R, G and B, though all four working maps changed.
    correction_commit(state, state.correction.panel.mode);
}

CurveSet correction_dialog_curves(const EffectsState& state) {
    CurveSet set = state.correction.panel_maps;
    auto& m = set.maps;
    const int mode = state.correction.panel.mode;
    // The selected table overwrites its maps, so the dialog starts from the table as bar edits
    // left it. Modes 3 and 4 both load strength into GRAY and the flare colours into R, G and B.
    for (int i = 0; i < 256; ++i) {
        switch (mode) {
            case correction_composite_density:
                m[curve_gray][i] = state.composite_correction.density[i];
                break;
            case correction_composite_colour:
                for (int c = 0; c < 3; ++c) m[c][i] = state.composite_correction.colour[i][c];
                break;
            default:
                m[curve_gray][i] = state.flare_correction.strength[i];
                for (int c = 0; c < 3; ++c) m[c][i] = state.flare_correction.colour[c][i];
                break;
        }
    }
    curve_show(set);
    return set;
}

void correction_dialog_accept(EffectsState& state, const CurveSet& curves) {
    state.correction.panel_maps = curves;
    curve_show(state.correction.panel_maps);
    correction_commit(state, state.correction.panel.mode);
}

std::array<Rgb, 256> correction_bar_colours(const EffectsState& state, int bar) {
    // Zero-initialised, so entries not assigned below stay black, as on bars 2 and 4 of the single
    // tables.
    std::array<Rgb, 256> out{};
    const int mode = state.correction.panel.mode;
    auto& s = const_cast<EffectsState&>(state);  // read only: TableChannel hands out references
    for (int i = 0; i < 256; ++i) {
        if (colour_mode(mode)) {
            const int r = TableChannel{s, mode, 0}[i], g = TableChannel{s, mode, 1}[i],
                      b = TableChannel{s, mode, 2}[i];
            out[i] = bar == 1   ? Rgb{r, 0, 0}
                     : bar == 2 ? Rgb{0, g, 0}
                     : bar == 3 ? Rgb{0, 0, b}
                                : Rgb{r, g, b};
        } else if (bar == 1 || bar == 3) {
            const int v = TableChannel{s, mode, 0}[i];
            out[i] = {v, v, v};
        }
    }
    return out;
}

}  // namespace tav
