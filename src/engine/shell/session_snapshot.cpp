/*
 * Captures the program's layers, and the windows that have no layer, into a SessionSnapshot. It
 * writes a snapshot to a folder as raw pixel files plus a layer list and a text manifest, and
 * reads the manifest back. Pixel buffers are held through shared_ptr: take_session_snapshot
 * consumes the previous snapshot, and for each picture pixels_for keeps the old buffer as it is,
 * overwrites it in place, or makes a new copy, guided by the ids marked in SessionChanges.
 * same_session compares buffers by pointer, so a picture that kept its buffer needs no byte
 * comparison. Manifest names are %-escaped in tab-separated lines, and read_session_manifest
 * refuses the whole file on any line it does not accept.
 */
#include "shell/session_snapshot.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "common/regular_file.hpp"
#include "common/replacing_file.hpp"
#include "common/text_parts.hpp"
#include "image/picture_export.hpp"
#include "image/raw_files.hpp"

namespace tav {

namespace {

constexpr const char* manifest_title = "tav0 session 1";
// A manifest of eight layers and their names is a few kilobytes.
constexpr std::size_t max_manifest_bytes = 1 << 20;

// The previous snapshot's entry for a picture, taken out of it: its buffer and where it came from.
struct PreviousPixels {
    std::shared_ptr<RgbaBuffer> pixels;
    const std::uint8_t* source = nullptr;
};

// Moves the buffer out, so the previous snapshot stops holding it and use_count later counts only
// other holders; layers are searched before windows, and the first entry with that id and a buffer
// wins.
PreviousPixels take_previous(SessionSnapshot& previous, int id) {
    for (auto* list : {&previous.layers, &previous.windows})
        for (SnapshotPicture& p : *list)
            if (p.id == id && p.pixels) return {std::move(p.pixels), p.source};
    return {};
}

bool same_size(const RgbaBuffer& buffer, int width, int height) {
    // The byte count check also catches a buffer whose bytes disagree with its stated size, so
    // such a buffer is never shared or filled in place.
    return buffer.width == width && buffer.height == height &&
           buffer.bytes.size() == static_cast<std::size_t>(width) * height * 4;
}

// The buffer for a picture of `width` x `height` read from `source`. Unchanged pixels keep the
// previous buffer (no copy); `fill` copies the others. The copy goes into the previous buffer when
// nothing else holds it, since its pages are already there and filling them costs no more than the
// copy itself; else `make` makes a new one.
template <class Fill, class Make>
std::shared_ptr<RgbaBuffer> pixels_for(SessionSnapshot& previous, int id, const std::uint8_t* source,
                                       int width, int height, bool changed, Fill fill, Make make) {
    PreviousPixels old = take_previous(previous, id);
    if (old.pixels && same_size(*old.pixels, width, height)) {
        // Shared without a copy only when the id is not marked changed and the picture still has
        // the same pixel block; a reallocated block counts as a change.
        if (!changed && old.source == source) return old.pixels;
        // A single holder means no other snapshot sees this buffer, so overwriting it alters
        // nothing they read.
        if (old.pixels.use_count() == 1) {
            fill(*old.pixels);
            return old.pixels;
        }
    }
    // Also reached for an id the previous snapshot did not have, or when the size differs.
    return make();
}

void copy_layer_pixels(SnapshotPicture& p, const RgbaBuffer& from, SessionSnapshot& previous, bool changed) {
    p.source = from.bytes.data();
    // A source whose bytes do not match its size is treated as changed each time, so it is always
    // copied and never shared.
    const bool whole = same_size(from, from.width, from.height);
    p.pixels = pixels_for(
        previous, p.id, p.source, from.width, from.height, changed || !whole,
        [&from](RgbaBuffer& to) {
            // min guards a source whose byte count is off; otherwise both sides are width * height
            // * 4 bytes.
            std::memcpy(to.bytes.data(), from.bytes.data(), std::min(from.bytes.size(), to.bytes.size()));
        },
        // Copied as it is allocated, without clearing it first.
        [&from] { return std::make_shared<RgbaBuffer>(from); });
}

void copy_window_picture(SnapshotPicture& p, const CBitmapView& view, SessionSnapshot& previous,
                         bool changed) {
    const CDIB& picture = view.picture();
    p.source = picture.block().data();
    // Clamped to both the view and the picture, and never negative.
    const int width = std::max(0, std::min(view.width, picture.width()));
    const int height = std::max(0, std::min(view.height, picture.height()));
    // Windows without a layer are few and small next to layers: a changed one is copied afresh.
    const Rect whole{0, 0, width, height};
    p.pixels = pixels_for(
        previous, p.id, p.source, width, height, changed,
        [&](RgbaBuffer& to) { to = picture_pixels(picture, whole, 255); },
        [&] { return std::make_shared<RgbaBuffer>(picture_pixels(picture, whole, 255)); });
}

void take_window_fields(SnapshotPicture& p, const CBitmapView& view) {
    p.has_window = true;
    p.window_name = view.file_name;
    p.window_path = view.file_path;
    // Any value other than 2 becomes 1, keeping the field inside the 1 .. 2 range the manifest
    // reader accepts.
    p.display_channel = view.display_channel == 2 ? 2 : 1;
}

// ---- manifest text ----

// Names may hold any byte; tabs, line ends, other control bytes and '%' are written as %XX.
std::string escape(const std::string& text) {
    // A tab becomes "%09" and '%' becomes "%25"; bytes from 0x80 up, as in UTF-8 names, pass
    // unchanged.
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f || c == '%') {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two characters must follow the '%': a "%4" at the end fails.
        if (i + 2 >= text.size()) return std::nullopt;
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        // Both must be hex digits, in either case: "%4G" fails.
        if (error != std::errc() || end != text.data() + i + 3) return std::nullopt;
        out += static_cast<char>(value);
        i += 2;
    }
    return out;
}

// Refuses what parse_number rejects and anything outside [low, high], both bounds included.
std::optional<int> number(std::string_view text, int low, int high) {
    const auto value = parse_number<int>(text);
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

void add_field(std::string& line, int value) {
    line += '\t';
    line += std::to_string(value);
}

void add_field(std::string& line, const std::string& text) {
    line += '\t';
    line += escape(text);
}

// Lines: the title, "active", "select" with the selected and active layer positions, "counters",
// then one "L" line per layer and one "W" line per window, numbered from 1 in list order. Layer
// origins, mask and composite modes and densities are not written here; write_session_files puts
// them in the layer list.
std::string manifest_text(const SessionSnapshot& s) {
    std::string text = manifest_title;
    text += "\nactive\t";
    text += s.active;
    // Starts with "\n" so each line can be appended whole, with add_field putting a tab before
    // each value.
    std::string line = "\nselect";
    add_field(line, s.select);
    add_field(line, s.active_layer);
    line += "\ncounters";
    add_field(line, s.newdata_counter);
    add_field(line, s.new_name_counter);
    text += line;
    for (std::size_t i = 0; i < s.layers.size(); ++i) {
        const SnapshotPicture& p = s.layers[i];
        // Each layer line holds the tag, position, six flags and modes, the tone parameters and
        // three escaped names; read_layer_line accepts exactly 16 fields, so five tone parameters.
        line = "\nL";
        add_field(line, static_cast<int>(i + 1));
        add_field(line, p.has_window ? 1 : 0);
        add_field(line, p.display_channel);
        add_field(line, p.colour_correct);
        add_field(line, p.display_flip);
        add_field(line, p.checker_display);
        add_field(line, p.tone_mode);
        for (const int t : p.tone_params) add_field(line, t);
        add_field(line, p.window_name);
        add_field(line, p.window_path);
        add_field(line, p.layer_name);
        text += line;
    }
    for (std::size_t i = 0; i < s.windows.size(); ++i) {
        const SnapshotPicture& p = s.windows[i];
        line = "\nW";
        add_field(line, static_cast<int>(i + 1));
        add_field(line, p.display_channel);
        add_field(line, p.origin_x);
        add_field(line, p.origin_y);
        // read_window_line requires width and height of at least 1 and at most CDIB::max_side.
        add_field(line, p.width());
        add_field(line, p.height());
        add_field(line, p.window_name);
        add_field(line, p.window_path);
        text += line;
    }
    text += '\n';
    return text;
}

// 2^30, the bound for positions, coordinates, counters and tone parameters read back.
constexpr int max_number = 1 << 30;

bool read_layer_line(const std::vector<std::string_view>& f, SessionSnapshot& s) {
    if (f.size() != 16) return false;
    const auto k = number(f[1], 1, LayerTable::max_layers);
    // Lines must count up from 1 without gaps or repeats: a second "L 1" fails because 2 is
    // expected.
    if (!k || *k != static_cast<int>(s.layers.size()) + 1) return false;
    SnapshotPicture p;
    const auto has_window = number(f[2], 0, 1);
    const auto channel = number(f[3], 1, 2);
    const auto correct = number(f[4], 0, 1);
    const auto flip = number(f[5], 0, 3);
    const auto checker = number(f[6], 0, 1);
    const auto tone = number(f[7], 1, 2);
    if (!has_window || !channel || !correct || !flip || !checker || !tone) return false;
    for (int t = 0; t < 5; ++t) {
        const auto v = number(f[8 + t], -max_number, max_number);
        if (!v) return false;
        p.tone_params[t] = *v;
    }
    auto name = unescape(f[13]), path = unescape(f[14]), layer_name = unescape(f[15]);
    if (!name || !path || !layer_name) return false;
    // The id is the line's position, not the id the layer had; pixels are left unset here.
    p.id = *k;
    p.has_layer = true;
    p.has_window = *has_window == 1;
    p.display_channel = *channel;
    p.colour_correct = *correct;
    p.display_flip = *flip;
    p.checker_display = *checker;
    p.tone_mode = *tone;
    p.window_name = std::move(*name);
    p.window_path = std::move(*path);
    p.layer_name = std::move(*layer_name);
    s.layers.push_back(std::move(p));
    return true;
}

bool read_window_line(const std::vector<std::string_view>& f, SessionSnapshot& s) {
    if (f.size() != 9) return false;
    const auto k = number(f[1], 1, max_number);
    if (!k || *k != static_cast<int>(s.windows.size()) + 1) return false;
    const auto channel = number(f[2], 1, 2);
    const auto x = number(f[3], -max_number, max_number);
    const auto y = number(f[4], -max_number, max_number);
    const auto width = number(f[5], 1, CDIB::max_side);
    const auto height = number(f[6], 1, CDIB::max_side);
    auto name = unescape(f[7]), path = unescape(f[8]);
    if (!channel || !x || !y || !width || !height || !name || !path) return false;
    SnapshotPicture p;
    p.id = *k;
    p.has_window = true;
    p.display_channel = *channel;
    p.origin_x = *x;
    p.origin_y = *y;
    // The size travels with the buffer; its pixels are in the raw files.
    p.pixels = std::make_shared<RgbaBuffer>();
    p.pixels->width = *width;
    p.pixels->height = *height;
    p.window_name = std::move(*name);
    p.window_path = std::move(*path);
    s.windows.push_back(std::move(p));
    return true;
}

}  // namespace

void SessionChanges::pixels_changed(int id) {
    // Duplicates are not stored, and nothing is stored while all pixels are marked.
    if (!pixels_of(id)) ids_.push_back(id);
}

void SessionChanges::all_pixels_changed() {
    all_pixels_ = true;
}

bool SessionChanges::pixels_of(int id) const {
    return all_pixels_ || std::find(ids_.begin(), ids_.end(), id) != ids_.end();
}

// Resets setup_ too, so one clear covers every kind of change.
void SessionChanges::clear() {
    ids_.clear();
    all_pixels_ = false;
    setup_ = false;
}

// previous is consumed: its buffers are moved into the new snapshot or released when it is
// destroyed.
SessionSnapshot take_session_snapshot(const SnapshotSources& sources, SessionSnapshot&& previous,
                                      const SessionChanges& changes) {
    const AppState& state = sources.state;
    const LayerTable& table = state.layer_table;
    SessionSnapshot s;
    s.composite_on = table.composite_on;
    s.rgb_paint = table.rgb_paint;
    s.alpha_paint = table.alpha_paint;
    s.brushes = state.custom_brushes.records;
    // Positions from find_layer, not ids; the manifest reader accepts 0 .. max_layers for both.
    s.select = table.find_layer(table.select_id);
    s.active_layer = table.find_layer(table.active_id);
    s.newdata_counter = state.newdata_counter;
    s.new_name_counter = table.new_name_counter;

    // Layers in table order 1 .. count; a slot without a layer is skipped.
    for (int k = 1; k <= table.count(); ++k) {
        const CLayer2* layer = table.layer_at(k);
        if (!layer) continue;
        SnapshotPicture p;
        p.id = layer->layer_id;
        p.has_layer = true;
        p.layer_name = layer->file_name;
        p.origin_x = layer->origin_x;
        p.origin_y = layer->origin_y;
        p.mask_mode = layer->mask_mode;
        p.composite_mode = layer->composite_mode;
        p.density = layer->density;
        p.colour_correct = layer->colour_correct;
        p.display_flip = layer->display_flip;
        p.checker_display = layer->checker_display;
        p.tone_mode = layer->tone_mode;
        p.tone_params = layer->tone_params;
        if (layer->window) take_window_fields(p, *layer->window);
        copy_layer_pixels(p, layer->pixels, previous, changes.pixels_of(p.id));
        s.layers.push_back(std::move(p));
        // The active window is named by its table position, "L3" for the third.
        if (sources.active && sources.active->window_id == layer->layer_id)
            s.active = cat({"L", std::to_string(k)});
    }
    for (const CBitmapView* view : sources.windows) {
        // Skips null views, views without a document, and windows whose id find_layer places in
        // the table, since those came in with their layer above.
        if (!view || !view->document || table.find_layer(view->window_id) != 0) continue;
        SnapshotPicture p;
        p.id = view->window_id;
        p.origin_x = view->origin_x;
        p.origin_y = view->origin_y;
        take_window_fields(p, *view);
        copy_window_picture(p, *view, previous, changes.pixels_of(p.id));
        s.windows.push_back(std::move(p));
        // Named by position among the layerless windows, so the first gives "W1".
        if (sources.active == view) s.active = cat({"W", std::to_string(s.windows.size())});
    }
    return s;
}

bool same_session(const SessionSnapshot& a, const SessionSnapshot& b) {
    // Pixels are compared by pointer: a buffer kept by pixels_for counts as the same, a fresh copy
    // as different even when its bytes match.
    auto same_picture = [](const SnapshotPicture& x, const SnapshotPicture& y) {
        return x.id == y.id && x.has_window == y.has_window && x.has_layer == y.has_layer &&
               x.window_name == y.window_name && x.window_path == y.window_path &&
               x.layer_name == y.layer_name && x.origin_x == y.origin_x && x.origin_y == y.origin_y &&
               x.display_channel == y.display_channel && x.mask_mode == y.mask_mode &&
               x.composite_mode == y.composite_mode && x.density == y.density &&
               x.colour_correct == y.colour_correct && x.display_flip == y.display_flip &&
               x.checker_display == y.checker_display && x.tone_mode == y.tone_mode &&
               x.tone_params == y.tone_params && x.pixels == y.pixels;
    };
    auto same_list = [&](const std::vector<SnapshotPicture>& x, const std::vector<SnapshotPicture>& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(), same_picture);
    };
    return same_list(a.layers, b.layers) && same_list(a.windows, b.windows) &&
           a.composite_on == b.composite_on && a.rgb_paint == b.rgb_paint && a.alpha_paint == b.alpha_paint &&
           a.brushes == b.brushes && a.active == b.active && a.select == b.select &&
           a.active_layer == b.active_layer && a.newdata_counter == b.newdata_counter &&
           a.new_name_counter == b.new_name_counter;
}

std::string snapshot_file_base(bool layer, int k) {
    return cat({layer ? "L" : "W", std::to_string(k)});
}

std::error_code write_session_files(const SessionSnapshot& snapshot, const std::string& folder) {
    // Adds a '/' when missing; an empty folder leaves names relative to the working folder.
    const std::string dir = folder.empty() || folder.back() == '/' ? folder : cat({folder, "/"});
    auto write_picture = [&dir](const SnapshotPicture& p, bool layer, int k) -> std::error_code {
        // A picture without pixels, or with an empty buffer, stops the whole write with
        // invalid_argument.
        if (!p.pixels || p.pixels->empty()) return std::make_error_code(std::errc::invalid_argument);
        RawSaveOptions options;
        // Files are named by kind and position, as "L1.RGB" or "W2.RGB".
        options.path = cat({dir, snapshot_file_base(layer, k), ".RGB"});
        // Layers pass their buffer a second time; windows pass nullptr there.
        const RawSaveResult saved =
            save_raw_pixels(*p.pixels, layer ? p.pixels.get() : nullptr, p.origin_x, p.origin_y, options);
        if (saved.complete) return {};
        return saved.error ? saved.error : std::make_error_code(std::errc::io_error);
    };

    // The list names the raw files by their recovery names; the manifest gives the real ones.
    LayerTable listed;
    listed.composite_on = snapshot.composite_on;
    listed.rgb_paint = snapshot.rgb_paint;
    listed.alpha_paint = snapshot.alpha_paint;
    for (std::size_t i = 0; i < snapshot.layers.size(); ++i) {
        const SnapshotPicture& p = snapshot.layers[i];
        const int k = static_cast<int>(i + 1);
        if (const std::error_code error = write_picture(p, true, k)) return error;
        // The listed layer gets position k and its recovery file name rather than its real one.
        auto layer = std::make_unique<CLayer2>(0, 0, k);
        // Only the size is listed; the pixels stay in the snapshot.
        layer->pixels.width = p.width();
        layer->pixels.height = p.height();
        layer->origin_x = p.origin_x;
        layer->origin_y = p.origin_y;
        layer->file_name = cat({snapshot_file_base(true, k), ".RGB"});
        layer->mask_mode = p.mask_mode;
        layer->composite_mode = p.composite_mode;
        layer->density = p.density;
        listed.layers.push_back(std::move(layer));
        // order_ids[k] maps position to itself; order_ids[0] ends holding the last position
        // written, the layer count when any layer was written.
        listed.order_ids[k] = k;
        listed.order_ids[0] = k;
    }
    for (std::size_t i = 0; i < snapshot.windows.size(); ++i)
        if (const std::error_code error = write_picture(snapshot.windows[i], false, static_cast<int>(i + 1)))
            return error;

    // Reached only after every picture file is written; any failure above returns before the list
    // and manifest are written.
    const LayerListBytes list = layer_list_bytes(listed, snapshot.brushes);
    if (!list.ok()) return std::make_error_code(std::errc::illegal_byte_sequence);
    std::error_code error;
    auto bytes = [](const std::string& text) {
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    };
    // The manifest goes last, so a failure at any earlier step means no new manifest is written.
    if (!write_file_replacing(cat({dir, session_list_name}), bytes(list.bytes), &error)) return error;
    if (!write_file_replacing(cat({dir, session_manifest_name}), bytes(manifest_text(snapshot)), &error))
        return error;
    return {};
}

std::optional<SessionSnapshot> read_session_manifest(const std::string& folder) {
    const std::string dir = folder.empty() || folder.back() == '/' ? folder : cat({folder, "/"});
    // The limit asked for is one above max_manifest_bytes, and anything longer than
    // max_manifest_bytes is refused.
    const auto bytes = read_regular_file(cat({dir, session_manifest_name}), max_manifest_bytes + 1);
    if (!bytes || bytes->size() > max_manifest_bytes) return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    const auto lines = split(text, '\n');
    // A first line other than the title, an empty file included, is refused.
    if (lines.empty() || lines[0] != manifest_title) return std::nullopt;
    SessionSnapshot s;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Empty lines are skipped rather than refused.
        if (lines[i].empty()) continue;
        const auto f = split(lines[i], '\t');
        // A known tag with the wrong field count falls through to the final else and refuses the
        // manifest.
        if (f[0] == "active" && f.size() == 2) {
            s.active = std::string(f[1]);
        } else if (f[0] == "select" && f.size() == 3) {
            const auto select = number(f[1], 0, LayerTable::max_layers);
            const auto active = number(f[2], 0, LayerTable::max_layers);
            if (!select || !active) return std::nullopt;
            s.select = *select;
            s.active_layer = *active;
        } else if (f[0] == "counters" && f.size() == 3) {
            // Both counters must be at least 1.
            const auto newdata = number(f[1], 1, max_number);
            const auto names = number(f[2], 1, max_number);
            if (!newdata || !names) return std::nullopt;
            s.newdata_counter = *newdata;
            s.new_name_counter = *names;
        } else if (f[0] == "L") {
            if (!read_layer_line(f, s)) return std::nullopt;
        } else if (f[0] == "W") {
            if (!read_window_line(f, s)) return std::nullopt;
        } else {
            // An unknown tag refuses the whole manifest rather than being skipped.
            return std::nullopt;
        }
    }
    // The "active" value is taken as written, without checking it against the lists.
    return s;
}

}  // namespace tav
