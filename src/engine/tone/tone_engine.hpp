#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tone/tone_tables.hpp"

namespace tav {

constexpr int tone_pattern_side = 128;
constexpr int tone_pattern_bytes = tone_pattern_side * tone_pattern_side;
constexpr int tone_name_slots = 255;  // identifiers 0 .. 254 can be named
constexpr int tone_max_listed = 255;  // patterns read from files, black included
constexpr int tone_max_name_length = 299;
constexpr int black_reservation_id = 0;
constexpr int white_reservation_id = 255;
inline const std::string black_reservation_name = "black_reservation.tn1";
inline const std::string white_reservation_name = "white_reservation.tn1";

// One listed pattern: 128 x 128 bytes, row-major (byte at y * 128 + x).
struct CTone1 {
    int identifier = 0;
    std::array<std::uint8_t, tone_pattern_bytes> pattern{};
    std::string name;
};

// The switches of the tone conversion dialog; they last for the program's run.
struct ToneSwitches {
    int mode_request = 2;  // -1 show real data, 2 show as tone, 3 convert
    int set = 1;           // 1 .. 10
    bool completion = true;
    bool custom = false;
    bool extended = false;
    bool alpha_mask = false;
    bool invert = false;
    int colour_mode = 0;  // 0 mono, 1 colour tone, 2 colour tone 2, 3 colour kept
};

// The tone paint panel's state.
struct TonePaintState {
    int level = 128;
    int selected = 1;  // pattern list position
    int page = 0;      // 0 .. 12
    int channel = 1;   // 1 red, 2 green, 3 blue: the one channel brushes change under extended tone
    bool tone_paint = false;
    bool pattern_invert = false;
};

// A window's or a layer's tone settings as kept in the five-number form of the layer record.
struct ToneParams {
    int colour_mode = 0;
    bool custom = false;
    bool extended = false;
    bool alpha_mask = false;
    bool invert = false;

    std::array<int, 5> to_array() const {
        return {colour_mode, custom ? 1 : 0, extended ? 1 : 0, alpha_mask ? 1 : 0, invert ? 1 : 0};
    }
    static ToneParams from_array(const std::array<int, 5>& a) {
        return {a[0], a[1] != 0, a[2] != 0, a[3] != 0, a[4] != 0};
    }
    static ToneParams from_switches(const ToneSwitches& s) {
        return {s.colour_mode, s.custom, s.extended, s.alpha_mask, s.invert};
    }
};

// The process-wide tone tables and pattern list. Set up at the first use (tone_engine_setup);
// until then the tables are white and the pattern list holds only the two reservations.
struct ToneEngine {
    bool ready = false;
    ToneSwitches switches;
    TonePaintState paint;
    ToneTable8 table8;
    ToneLevelMap level_map = initial_level_map();
    ToneTable128 table128;
    ToneBands bands = make_empty_bands();
    std::vector<CTone1> patterns;  // list order; black first, white last
    std::array<std::string, tone_name_slots> names;
    std::array<int, 256> position_of = make_no_positions();  // identifier -> list position, -1 none

    // The pattern of an identifier; identifiers without one resolve to the last listed pattern.
    // Null only while the list is empty.
    const CTone1* pattern_of(int identifier) const;
    // The pattern of an identifier, null when it has none.
    const CTone1* listed(int identifier) const;
    // The pattern at a list position; positions beyond the list give the last pattern.
    const CTone1* at_position(int position) const;

    static ToneBands make_empty_bands() {
        ToneBands b;
        b.fill(no_band);
        return b;
    }
    static std::array<int, 256> make_no_positions() {
        std::array<int, 256> p;
        p.fill(-1);
        return p;
    }
};

// The settings file name of a set ("ToneSet" + number + ".txt") and of the written copy.
std::string tone_settings_name(int set);
inline const std::string tone_settings_backup_name = "ToneSetbak.txt";

// What a settings file says: names of identifiers 0 .. 254 and band assignments. Lines that do
// not parse, out-of-range numbers and names that are not plain file names are skipped.
struct ToneSettingsFile {
    std::array<std::string, tone_name_slots> names;
    ToneBands bands = ToneEngine::make_empty_bands();
};
ToneSettingsFile parse_tone_settings(const std::string& text);
// The text written: "#" lines for the listed patterns (at most 256), then sixteen "$" lines.
std::string format_tone_settings(const ToneEngine& engine);

// A .tn1 file's bytes as a pattern: the first 16384 bytes; a short file leaves the rest 0.
// Nothing for a file that is not a regular file or cannot be read.
bool read_tone_pattern(const std::string& path, std::array<std::uint8_t, tone_pattern_bytes>& into);

// First use: the pattern list from the settings file of the current set and the data folder's
// "*.tn1" files, the bands, the base table of the current set and completion. `data_path` ends
// with "/" (or is empty for the current folder). Does nothing once set up.
void tone_engine_setup(ToneEngine& engine, const std::string& data_path);

// Rebuilds the base table of the current set and applies completion when it is on.
void tone_rebuild(ToneEngine& engine);

// Tone completion of the base table and, with custom tone on, of the custom table.
void tone_complete(ToneEngine& engine);

// Every band back to nothing; the custom table turns white.
void tone_clear_bands(ToneEngine& engine);

// Places the bands from assignments: pattern identifiers place their pattern, 1000 + g fills
// grey g, -1 leaves the band; then (when `defaults`) every band still empty gets its grey default.
void tone_place_bands(ToneEngine& engine, const ToneBands& bands, bool defaults);

// Writes "ToneSetbak.txt" in the data folder from the pattern list and the bands, replacing the
// previous one only when the new one is complete. Called at shutdown.
bool save_tone_settings(const ToneEngine& engine, const std::string& data_path);

}  // namespace tav
