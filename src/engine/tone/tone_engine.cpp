/*
 * Sets up and saves the process-wide tone engine: its pattern list, identifier-to-position map,
 * band assignments and tables. Setup reads the current set's settings file, gives the data
 * folder's .tn1 files any identifiers still free, reads each named pattern, and brackets the list
 * with black (identifier 0, all bytes 255) and white (identifier 255, all bytes 0). It then places
 * the bands and builds the base table. patterns and position_of are only ever grown together
 * through list_pattern. Saving writes the list and bands in the same "#id:name;" and
 * "$band:value;" lines the parser reads.
 */
#include "tone/tone_engine.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>

#include "common/regular_file.hpp"
#include "common/replacing_file.hpp"

namespace tav {

namespace {

// A settings file is a few kilobytes; anything far larger is not one.
constexpr std::size_t settings_limit = 1 << 20;

// The whole text must be the number: trailing characters, an empty text or a value beyond int all
// give nothing, as do a leading '+' or spaces, which from_chars does not accept.
std::optional<int> whole_number(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || at != end || text.empty()) return std::nullopt;
    return value;
}

// ASCII letters only; used to compare file names without regard to case.
std::string lower_case(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A name is opened inside the data folder only: no folder parts, no way out of it.
bool plain_file_name(std::string_view name) {
    if (name.empty() || name.size() > static_cast<std::size_t>(tone_max_name_length)) return false;
    if (name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL character in the set; without it the set would end
    // before the NUL.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool ends_with_tn1(const std::string& name) {
    // The length must exceed 4, so ".tn1" alone is not a pattern file; "A.TN1" matches.
    return name.size() > 4 && lower_case(name.substr(name.size() - 4)) == ".tn1";
}

void list_pattern(ToneEngine& engine, CTone1 tone) {
    const int id = tone.identifier;
    engine.patterns.push_back(std::move(tone));
    // Identifiers outside 0 .. 255 are listed but unreachable by identifier; a repeated identifier
    // maps to its latest position.
    if (id >= 0 && id < 256) engine.position_of[id] = static_cast<int>(engine.patterns.size()) - 1;
}

CTone1 filled_pattern(int identifier, std::uint8_t value, const std::string& name) {
    CTone1 tone;
    tone.identifier = identifier;
    tone.pattern.fill(value);
    tone.name = name;
    return tone;
}

}  // namespace

const CTone1* ToneEngine::listed(int identifier) const {
    if (identifier < 0 || identifier > 255 || position_of[identifier] < 0) return nullptr;
    return &patterns[position_of[identifier]];
}

const CTone1* ToneEngine::pattern_of(int identifier) const {
    if (const CTone1* tone = listed(identifier)) return tone;
    // After setup the last pattern is the white reservation, so unknown identifiers resolve to
    // white.
    return patterns.empty() ? nullptr : &patterns.back();
}

const CTone1* ToneEngine::at_position(int position) const {
    if (patterns.empty()) return nullptr;
    if (position < 0 || position >= static_cast<int>(patterns.size())) return &patterns.back();
    return &patterns[position];
}

std::string tone_settings_name(int set) {
    std::string name = "ToneSet";
    name += std::to_string(set);
    name += ".txt";
    return name;
}

ToneSettingsFile parse_tone_settings(const std::string& text) {
    ToneSettingsFile file;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        // Handles CRLF files.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Four characters is the shortest possible line, e.g. "$0:;", whose empty value is then
        // rejected below.
        if (line.size() < 4 || line.back() != ';') continue;
        line.remove_suffix(1);
        const char kind = line.front();
        const std::size_t colon = line.find(':');
        if ((kind != '#' && kind != '$') || colon == std::string_view::npos) continue;
        // The key is the text between the kind character and the colon: "#12:a.tn1;" gives key 12
        // and value "a.tn1".
        const auto key = whole_number(line.substr(1, colon - 1));
        const std::string_view value = line.substr(colon + 1);
        if (!key) continue;
        if (kind == '#') {
            // Keys run 0 .. 254 only; a later line with the same key replaces an earlier one.
            if (*key < 0 || *key >= tone_name_slots || !plain_file_name(value)) continue;
            file.names[*key] = std::string(value);
        } else {
            const auto v = whole_number(value);
            if (*key < 0 || *key >= tone_band_count || !v) continue;
            const bool pattern = *v >= 0 && *v <= 255;
            const bool grey = *v >= grey_band_base && *v <= grey_band_base + 255;
            // A value in neither range leaves the band at its default no_band.
            if (pattern || grey || *v == no_band) file.bands[*key] = *v;
        }
    }
    return file;
}

std::string format_tone_settings(const ToneEngine& engine) {
    std::string text;
    int lines = 0;
    for (const CTone1& tone : engine.patterns) {
        // Caps the "#" lines at 256. The white reservation's line has identifier 255, which
        // parse_tone_settings skips as out of range.
        if (lines++ >= 256) break;
        text += '#';
        text += std::to_string(tone.identifier);
        text += ':';
        text += tone.name;
        text += ";\n";
    }
    for (int band = 0; band < tone_band_count; ++band) {
        text += '$';
        text += std::to_string(band);
        text += ':';
        text += std::to_string(engine.bands[band]);
        text += ";\n";
    }
    return text;
}

bool read_tone_pattern(const std::string& path, std::array<std::uint8_t, tone_pattern_bytes>& into) {
    const auto bytes = read_regular_file(path, tone_pattern_bytes);
    if (!bytes) return false;
    // Zeroing first is what leaves the tail of a short file at 0.
    into.fill(0);
    std::copy(bytes->begin(), bytes->end(), into.begin());
    return true;
}

void tone_clear_bands(ToneEngine& engine) {
    engine.bands = ToneEngine::make_empty_bands();
    // The custom table is made white only if it is allocated; otherwise it stays unallocated.
    if (engine.table128.ready()) std::fill(engine.table128.values.begin(), engine.table128.values.end(), 255);
}

void tone_place_bands(ToneEngine& engine, const ToneBands& bands, bool defaults) {
    if (!engine.table128.ready()) engine.table128.allocate();
    for (int band = 0; band < tone_band_count; ++band) {
        const int v = bands[band];
        // Grey assignments come first; any value below the grey range that is not negative is a
        // pattern identifier, and pattern_of sends an unknown one to the last listed pattern.
        if (v >= grey_band_base)
            tone_fill_grey(engine.table128, engine.bands, band, v - grey_band_base);
        else if (v >= 0)
            if (const CTone1* tone = engine.pattern_of(v))
                tone_place_pattern(engine.table128, engine.bands, band, v, tone->pattern.data());
    }
    if (!defaults) return;
    for (int band = tone_band_count - 1; band >= 0; --band)
        if (engine.bands[band] == no_band)
            tone_fill_grey(engine.table128, engine.bands, band, band % 2 ? 255 : 128);
}

void tone_complete(ToneEngine& engine) {
    tone_complete_base(engine.table8, engine.level_map);
    // The custom table is completed only while custom tone is on.
    if (engine.switches.custom) tone_complete_custom(engine.table128);
}

void tone_rebuild(ToneEngine& engine) {
    tone_build_base(engine.table8, engine.level_map, engine.switches.set);
    if (engine.switches.completion) tone_complete(engine);
}

void tone_engine_setup(ToneEngine& engine, const std::string& data_path) {
    if (engine.ready) return;
    // The flag is set before any file is read, so setup runs at most once even when reading fails.
    engine.ready = true;
    engine.patterns.clear();
    engine.position_of = ToneEngine::make_no_positions();
    engine.names = {};
    engine.bands = ToneEngine::make_empty_bands();
    engine.table128.allocate();

    // Black is listed first so it takes position 0.
    list_pattern(engine, filled_pattern(black_reservation_id, 255, black_reservation_name));
    engine.names[black_reservation_id] = black_reservation_name;

    ToneSettingsFile settings;
    if (const auto text =
            read_regular_file(data_path + tone_settings_name(engine.switches.set), settings_limit))
        settings = parse_tone_settings(std::string(text->begin(), text->end()));
    // Starting at 1 keeps a settings name for identifier 0 from replacing black.
    for (int id = 1; id < tone_name_slots; ++id) engine.names[id] = settings.names[id];

    // The folder's other patterns take the free identifiers in name order, so the same folder
    // always gives the same list.
    std::vector<std::string> found;
    std::error_code error;
    const std::filesystem::path folder =
        data_path.empty() ? std::filesystem::path(".") : std::filesystem::path(data_path);
    // Any directory error, including a missing folder, ends the scan and leaves `found` as it
    // stands.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (ends_with_tn1(name) && plain_file_name(name)) found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    for (const std::string& name : found) {
        const std::string key = lower_case(name);
        // A file already named in the settings, ignoring case, is not given a second identifier;
        // names[0] also shields the black reservation's file name.
        const bool named = std::any_of(engine.names.begin(), engine.names.end(),
                                       [&](const std::string& n) { return lower_case(n) == key; });
        if (named) continue;
        // The search starts at identifier 1; once all 254 slots are taken the remaining files are
        // left out.
        const auto free = std::find_if(engine.names.begin() + 1, engine.names.end(),
                                       [](const std::string& n) { return n.empty(); });
        if (free == engine.names.end()) break;
        *free = name;
    }

    // Patterns are read in identifier order, so the list follows identifiers rather than file
    // names. At most 255 entries, black included, come from this loop.
    for (int id = 1; id < tone_name_slots && static_cast<int>(engine.patterns.size()) < tone_max_listed;
         ++id) {
        if (engine.names[id].empty()) continue;
        CTone1 tone;
        tone.identifier = id;
        tone.name = engine.names[id];
        // A name whose file cannot be read keeps its slot in `names` but adds no pattern.
        if (read_tone_pattern(data_path + tone.name, tone.pattern)) list_pattern(engine, std::move(tone));
    }
    // White is appended after the cap, so the list can hold 256 patterns.
    list_pattern(engine, filled_pattern(white_reservation_id, 0, white_reservation_name));

    tone_place_bands(engine, settings.bands, true);
    // Builds the base table for the current set, and applies completion if it is switched on, only
    // after the bands are placed.
    tone_rebuild(engine);
}

bool save_tone_settings(const ToneEngine& engine, const std::string& data_path) {
    if (!engine.ready) return false;
    const std::string text = format_tone_settings(engine);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // The text goes to the backup name, not to the set's file that setup reads.
    return write_file_replacing(data_path + tone_settings_backup_name, std::span(bytes, text.size()));
}

}  // namespace tav
