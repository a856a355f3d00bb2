/*
 * Moves the painting settings between the profile's INI document and the application state:
 * levels, current colour and alpha, the six palette colour boxes, the pen and crayon presets, the
 * update timer and the autosave interval. Reading fetches each integer with a fallback, then masks
 * or clamps it, so a stored value outside its range never reaches the state. Writing stores the
 * state's values as they are. The tables of sections, keys and defaults in the unnamed namespace
 * are shared by reset_palette, read_settings and write_settings, so their order decides which
 * state field each key fills.
 */
#include "shell/settings.hpp"

#include <algorithm>
#include <array>

namespace tav {

namespace {

struct ColourKey {
    const char* section;
    Rgb fallback;
};

// Order matters: entries 0 to 3 fill palette.corner_colour and entries 4 and 5 fill
// palette.memory_box, and reset, read and write all index them that way.
constexpr std::array<ColourKey, 6> palette_colour_keys{{
    {"COLOR_BOX1", {0, 255, 255}},
    {"COLOR_BOX2", {255, 255, 0}},
    {"COLOR_BOX3", {255, 0, 255}},
    {"COLOR_BOX4", {255, 0, 0}},
    {"COLOR_WHITE", {255, 255, 255}},
    {"COLOR_BLACK", {0, 0, 0}},
}};

struct PresetDefaults {
    const char* section;
    Rgb colour;
    std::array<int, 9> values;  // alpha, level1..level4, mode1..mode4
};

// The nine values follow preset_value_keys order and are used by read_preset only when a key
// yields nothing; reset_palette takes just the colour.
constexpr PresetDefaults pen_defaults{
    "CUSTOM_PEN", {80, 40, 20}, {255, 80, 80, 200, 10, to_int(BrushKind::darken), 15, 0, 1}};
constexpr PresetDefaults crayon_defaults{
    "CUSTOM_CRE", {220, 180, 130}, {255, 128, 128, 64, 32, to_int(BrushKind::crayon), 3, 2, 4}};

// Position i names the key for slot alpha_slot + i and picks the range that clamp_preset_value
// applies to it.
constexpr std::array<const char*, 9> preset_value_keys{"alpha", "level1", "level2", "level3", "level4",
                                                       "mode1", "mode2",  "mode3",  "mode4"};

// Ranges the rest of the program indexes tables with; a stored value outside them would reach
// pixel arithmetic unchecked.
constexpr int max_kind = kind_count - 1;
constexpr int max_list_index = 49;
constexpr int max_stroke_mode = STROKE_CURVE;
constexpr int max_tip_shape = 5;

// The fallback applies whenever get_int yields no value; a value that is present comes back
// unbounded, so every caller bounds it afterwards.
long long read_int(const IniDocument& doc, const char* section, const char* key, long long fallback) {
    return doc.get_int(section, key).value_or(fallback);
}

// Masks rather than clamps: a stored 300 becomes 44 and -1 becomes 255.
int low_byte(long long v) {
    return static_cast<int>(v & 0xff);
}
// Saturates instead of masking: 300 becomes 255 and -1 becomes 0.
int clamp_level(long long v) {
    return static_cast<int>(std::clamp<long long>(v, 0, 255));
}

// A negative size becomes 1 and one above 63 becomes 63; 0 is kept as stored.
int clamp_size(long long v) {
    if (v < 0) return 1;
    return static_cast<int>(std::min<long long>(v, 63));
}

Rgb read_colour(const IniDocument& doc, const char* section, Rgb fallback) {
    return {low_byte(read_int(doc, section, "red", fallback.red)),
            low_byte(read_int(doc, section, "green", fallback.green)),
            low_byte(read_int(doc, section, "blue", fallback.blue))};
}

void write_colour(IniDocument& doc, const char* section, Rgb c) {
    doc.set_int(section, "red", c.red);
    doc.set_int(section, "green", c.green);
    doc.set_int(section, "blue", c.blue);
}

// The index follows preset_value_keys: 4 (level4) is a brush size, 5 to 8 (mode1 to mode4) are
// bounded by the kind count, the list size, the last stroke mode and the tip shapes, and 0 to 3
// (alpha, level1 to level3) are levels of 0 to 255. For example, mode2 stored as 80 becomes 49.
int clamp_preset_value(int index, long long v) {
    switch (index) {
        case 4:
            return clamp_size(v);
        case 5:
            return static_cast<int>(std::clamp<long long>(v, 0, max_kind));
        case 6:
            return static_cast<int>(std::clamp<long long>(v, 0, max_list_index));
        case 7:
            return static_cast<int>(std::clamp<long long>(v, 0, max_stroke_mode));
        case 8:
            return static_cast<int>(std::clamp<long long>(v, 0, max_tip_shape));
        default:
            return clamp_level(v);
    }
}

// Fills nine consecutive slots starting at CustomPen::alpha_slot, so the slot layout must match
// preset_value_keys; each colour channel falls back to the preset's default on its own.
void read_preset(const IniDocument& doc, const PresetDefaults& d, CustomPen& pen) {
    pen.colour = pack_colour(read_colour(doc, d.section, d.colour));
    for (int i = 0; i < 9; ++i)
        pen.slot_values[CustomPen::alpha_slot + i] =
            clamp_preset_value(i, read_int(doc, d.section, preset_value_keys[i], d.values[i]));
}

void write_preset(IniDocument& doc, const char* section, const CustomPen& pen) {
    write_colour(doc, section, unpack_colour(pen.colour));
    for (int i = 0; i < 9; ++i)
        doc.set_int(section, preset_value_keys[i], pen.slot_values[CustomPen::alpha_slot + i]);
}

}  // namespace

// Only the presets' colours are reset; their nine values keep whatever they hold. Density and
// effective_density start out equal.
void reset_palette(BrushState& state) {
    for (int i = 0; i < 4; ++i) state.palette.corner_colour[i] = pack_colour(palette_colour_keys[i].fallback);
    for (int i = 0; i < 2; ++i)
        state.palette.memory_box[i] = pack_colour(palette_colour_keys[4 + i].fallback);
    state.palette.pen_preset.colour = pack_colour(pen_defaults.colour);
    state.palette.crayon_preset.colour = pack_colour(crayon_defaults.colour);
    BrushSettings& b = state.brush;
    b.set_current_colour({0, 128, 255});
    b.alpha_density = 255;
    b.density = b.effective_density = 128;
    b.paper_density = 128;
    b.texture_strength = 128;
    b.size = 15;
}

// The four levels fall back to fixed defaults, while the current colour and alpha fall back to
// what the state already holds.
void read_settings(const IniDocument& doc, AppState& state) {
    BrushSettings& b = state.brush;
    // level1 sets both density and effective_density, but write_settings stores only density.
    b.density = b.effective_density = clamp_level(read_int(doc, "LEVEL", "level1", 128));
    b.paper_density = clamp_level(read_int(doc, "LEVEL", "level2", 128));
    b.texture_strength = clamp_level(read_int(doc, "LEVEL", "level3", 128));
    b.size = clamp_size(read_int(doc, "LEVEL", "level4", 15));

    b.set_current_colour(read_colour(doc, "COLOR_CUR1", b.current_colour()));
    b.alpha_density = low_byte(read_int(doc, "COLOR_CUR1", "alpha", b.alpha_density));

    for (int i = 0; i < 4; ++i)
        state.palette.corner_colour[i] =
            pack_colour(read_colour(doc, palette_colour_keys[i].section, palette_colour_keys[i].fallback));
    for (int i = 0; i < 2; ++i)
        state.palette.memory_box[i] = pack_colour(
            read_colour(doc, palette_colour_keys[4 + i].section, palette_colour_keys[4 + i].fallback));

    read_preset(doc, pen_defaults, state.palette.pen_preset);
    read_preset(doc, crayon_defaults, state.palette.crayon_preset);

    const long long mode = read_int(doc, "TIMER", "mode1", 1);
    // Only 1 and 2 are accepted; anything else, 0 included, becomes 1.
    state.update_timing.update_timing_mode = (mode == 1 || mode == 2) ? static_cast<int>(mode) : 1;
    const long long count = read_int(doc, "TIMER", "count1", 500);
    // An out-of-range count such as 0 or 10000 becomes 500, not the nearest bound.
    state.update_timing.update_timing_count = (count >= 1 && count <= 9999) ? static_cast<int>(count) : 500;
    state.autosave_minutes =
        clamp_autosave_minutes(read_int(doc, autosave_section, autosave_key, default_autosave_minutes));
}

// Writes without clamping, using the same sections and keys that read_settings reads, plus the two
// paths, which read_settings never reads back.
void write_settings(const AppState& state, IniDocument& doc) {
    doc.set("PATH", "datapath", state.kept_data_path);
    doc.set("PATH", "workpath", state.work_path);
    const BrushSettings& b = state.brush;
    doc.set_int("LEVEL", "level1", b.density);
    doc.set_int("LEVEL", "level2", b.paper_density);
    doc.set_int("LEVEL", "level3", b.texture_strength);
    doc.set_int("LEVEL", "level4", b.size);
    write_colour(doc, "COLOR_CUR1", b.current_colour());
    doc.set_int("COLOR_CUR1", "alpha", b.alpha_density);
    for (int i = 0; i < 4; ++i)
        write_colour(doc, palette_colour_keys[i].section, unpack_colour(state.palette.corner_colour[i]));
    for (int i = 0; i < 2; ++i)
        write_colour(doc, palette_colour_keys[4 + i].section, unpack_colour(state.palette.memory_box[i]));
    write_preset(doc, pen_defaults.section, state.palette.pen_preset);
    write_preset(doc, crayon_defaults.section, state.palette.crayon_preset);
    doc.set_int("TIMER", "mode1", state.update_timing.update_timing_mode);
    doc.set_int("TIMER", "count1", state.update_timing.update_timing_count);
    doc.set_int(autosave_section, autosave_key, state.autosave_minutes);
}

// For example, -5 becomes 0 (off) and 5000 becomes 999.
int clamp_autosave_minutes(long long minutes) {
    return static_cast<int>(std::clamp<long long>(minutes, 0, max_autosave_minutes));
}

}  // namespace tav
