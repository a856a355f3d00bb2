/*
 * Reads and writes a picture as headerless channel files sharing one base name: colour in ".RAW"
 * or ".RGB", alpha in ".ALP" or inside a 1- or 4-channel ".RAW", size and origin in ".IPR".
 * split_raw_name yields the base, kind and letter case, and existing_sibling finds each companion
 * on disk in either case. load_raw reads the ".IPR" first, because it fixes the row layout the
 * other files are read at, then the colour into the picture and the alpha into undo_buffer.
 * save_raw_pixels writes colour, ".IPR" and alpha in that order and keeps going after a failure.
 * The window-level commands run FIX on all channels before saving and rename the window and layer
 * afterwards.
 */
#include "image/raw_files.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "common/paths.hpp"
#include "common/regular_file.hpp"
#include "common/replacing_file.hpp"
#include "common/text_parts.hpp"
#include "image/image_state.hpp"
#include "image/window_setup.hpp"
#include "image/work_buffer.hpp"

namespace tav {

namespace {

// Reading and writing both move this many rows per block, so a block buffer holds row_bytes times
// 8 bytes.
constexpr int rows_per_block = 8;

bool is_regular_file(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Hands each complete pixel of a headerless file that lies inside the picture to `put`, reading
// 8 rows of the file at a time. A file wider than the picture is read whole; only its left part
// is used. `opened` runs once the file is open. Returns false when the file cannot be opened.
template <class Opened, class Put>
bool read_raw_rows(const std::string& path, int file_width, int file_height, int channels, int picture_width,
                   int picture_height, Opened opened, Put put) {
    std::optional<std::ifstream> opened_file = open_regular_file(path);
    if (!opened_file) return false;
    std::ifstream& file = *opened_file;
    // Runs only after a successful open, so the alpha reset in load_raw never happens when there
    // is no alpha file.
    opened();
    const std::size_t row_bytes = static_cast<std::size_t>(file_width) * channels;
    std::vector<std::uint8_t> block(row_bytes * rows_per_block);
    // A 640x480 file read into a 320x200 picture passes only 320 columns of the first 200 rows to
    // put, yet whole 640-pixel rows are still read so the next row starts at the right byte.
    const int used_width = std::min(file_width, picture_width);
    const int used_height = std::min(file_height, picture_height);
    for (int y0 = 0; y0 < used_height; y0 += rows_per_block) {
        // Bounded by the file's rows, not the used ones: a 10-row file gives blocks of 8 and 2,
        // and the inner loop stops at used_height.
        const int rows = std::min(rows_per_block, file_height - y0);
        file.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(row_bytes * rows));
        // The bytes actually read; a short read ends at the last complete pixel, with a partly
        // read file still counted as read.
        const auto got = static_cast<std::size_t>(file.gcount());
        for (int r = 0; r < rows && y0 + r < used_height; ++r)
            for (int x = 0; x < used_width; ++x) {
                const std::size_t at = r * row_bytes + static_cast<std::size_t>(x) * channels;
                if (at + channels > got) return true;  // a short file ends here
                put(x, y0 + r, block.data() + at);
            }
        // A short block means the stream hit its end, so no later block can be read.
        if (got < row_bytes * rows) break;
    }
    return true;
}

// Writes `rows` of the picture, 8 at a time, each row made by `fill_row` into its buffer.
template <class FillRow>
std::error_code write_raw_rows(const std::string& path, int width, int height, int channels,
                               FillRow fill_row) {
    // The file replaces any previous version only on commit; its error after commit is what note()
    // in save_raw_pixels checks.
    ReplacingFile file(path);
    if (!file.is_open()) return file.error();
    const std::size_t row_bytes = static_cast<std::size_t>(width) * channels;
    std::vector<std::uint8_t> block(row_bytes * rows_per_block);
    // A height of 20 is written as blocks of 8, 8 and 4 rows.
    for (int y0 = 0; y0 < height; y0 += rows_per_block) {
        const int rows = std::min(rows_per_block, height - y0);
        for (int r = 0; r < rows; ++r) fill_row(y0 + r, block.data() + r * row_bytes);
        file.write(std::span<const std::uint8_t>(block.data(), row_bytes * rows));
    }
    file.commit();
    return file.error();
}

// The file that holds the alpha of a picture, and how: with `channels` bytes per pixel, the alpha
// being byte `alpha_byte` of each.
struct AlphaSource {
    std::string path;
    int channels = 1;
    int alpha_byte = 0;
};

// A ".RAW" or extensionless name read with 1 or 4 channels carries its own alpha: the only byte,
// or byte 3. Otherwise the alpha is one byte per pixel in the ".ALP", so "pic.raw" read as 3
// channels takes it from "pic.alp" or "pic.ALP".
AlphaSource alpha_source(const RawName& name, int channels) {
    const bool raw_like = name.kind == RawKind::raw || name.kind == RawKind::none;
    if (raw_like && (channels == 1 || channels == 4))
        return {name.existing_sibling("RAW"), channels, channels == 1 ? 0 : 3};
    return {name.existing_sibling("ALP"), 1, 0};
}

void fix_all_channels(ImageState& state, CBitmapView& view, CLayer2* layer) {
    state.transfer.transfer_channels = 0;
    fix_work_buffer(view, layer, state.transfer);
}

}  // namespace

// With base "Photo" and lower_case set, sibling("IPR") gives "Photo.ipr".
std::string RawName::sibling(std::string_view upper_extension) const {
    return base + "." + (lower_case ? ascii_lower(upper_extension) : std::string(upper_extension));
}

std::string RawName::existing_sibling(std::string_view upper_extension) const {
    const std::string preferred = sibling(upper_extension);
    if (is_regular_file(preferred)) return preferred;
    // The other case is tried next; when neither exists the preferred name is returned, so callers
    // read or write in the picture's case.
    const std::string other =
        base + "." + (lower_case ? std::string(upper_extension) : ascii_lower(upper_extension));
    return is_regular_file(other) ? other : preferred;
}

RawName split_raw_name(std::string_view path) {
    RawName name;
    // Only a dot fourth from the end marks an extension: "pic.jpeg" keeps the whole path as base
    // and kind none.
    if (path.size() < 4 || path[path.size() - 4] != '.') {
        name.base = std::string(path);
        return name;
    }
    name.base = std::string(path.substr(0, path.size() - 4));
    const std::string_view extension = path.substr(path.size() - 3);
    const std::string key = ascii_upper(extension);
    if (key == "RAW")
        name.kind = RawKind::raw;
    else if (key == "RGB")
        name.kind = RawKind::rgb;
    else if (key == "ALP")
        name.kind = RawKind::alpha;
    else if (key == "BMP" || key == "PNG" || key == "JPG")
        name.kind = RawKind::standard;
    // Names without a known extension get the upper-case siblings.
    name.lower_case = name.kind != RawKind::none && extension == ascii_lower(extension);
    return name;
}

ProbeResult probe_file(std::string_view path) {
    const RawName name = split_raw_name(path);
    // Checked before the empty path, so a standard picture gives kind 2 without any ".IPR" lookup.
    if (name.kind == RawKind::standard) return {2, {}, false};
    if (path.empty()) return {};
    const IprRead ipr = read_ipr(name.existing_sibling("IPR"));
    switch (ipr.status) {
        case IprStatus::found:
            return {1, ipr.info, false};
        case IprStatus::invalid:
            return {0, {}, true};
        case IprStatus::missing:
            break;
    }
    return {};
}

int raw_file_channels(int raw_channel_count) {
    // 4 and above read as 4, exactly 3 as 3, and everything else, 2, 0 or negative included, as 1.
    if (raw_channel_count >= 4) return 4;
    return raw_channel_count == 3 ? 3 : 1;
}

RawLoadResult load_raw(CBitmapView& view, const RawLoadOptions& options) {
    RawLoadResult result;
    if (options.path.empty()) return result;
    const RawName name = split_raw_name(options.path);
    int file_width = options.width;
    int file_height = options.height;
    // Read for alpha-only loads too, since the ".IPR" size decides the row layout of the alpha
    // file.
    const IprRead ipr = read_ipr(name.existing_sibling("IPR"));
    if (ipr.status == IprStatus::invalid) {
        result.refused = true;
        return result;
    }
    // A found ".IPR" overrides the size from the options.
    if (ipr.status == IprStatus::found) {
        result.ipr_read = true;
        file_width = ipr.info.width;
        file_height = ipr.info.height;
        if (options.origin_from_ipr) {
            view.origin_x = ipr.info.origin_x;
            view.origin_y = ipr.info.origin_y;
        }
    }
    // Without an ".IPR" this catches a size of 0 or beyond CDIB::max_side given by the caller.
    if (file_width < 1 || file_height < 1 || file_width > CDIB::max_side || file_height > CDIB::max_side) {
        result.refused = true;
        return result;
    }
    CDIB& picture = view.picture();
    // Only the part inside both the window and its picture is written.
    const int width = std::min(view.width, picture.width());
    const int height = std::min(view.height, picture.height());
    const int channels = raw_file_channels(options.raw_channel_count);

    if (!options.alpha_only) {
        // An ".RGB" name always reads 3 channels, whatever raw_channel_count says; every other
        // kind reads the ".RAW" sibling at the file channel count.
        const bool rgb = name.kind == RawKind::rgb;
        const std::string path = name.existing_sibling(rgb ? "RGB" : "RAW");
        const int colour_channels = rgb ? 3 : channels;
        result.colour_read = read_raw_rows(
            path, file_width, file_height, colour_channels, width, height, [] {},
            [&](int x, int y, const std::uint8_t* p) {
                // A 1-channel file is grey: one byte goes to red, green and blue. With 4 channels
                // byte 3 is left to the alpha pass below.
                if (colour_channels == 1)
                    picture.set_pixel(x, y, p[0], p[0], p[0]);
                else
                    picture.set_pixel(x, y, p[0], p[1], p[2]);
            });
        if (result.colour_read) {
            result.colour_path = path;
            // The window's path follows the colour file only when it could be opened.
            view.file_path = path;
        }
    }

    const AlphaSource alpha = alpha_source(name, channels);
    RgbaBuffer& undo = view.undo_buffer;
    // An undo_buffer smaller than the used area gets no alpha; the colour result still stands.
    if (undo.width < width || undo.height < height) return result;
    // For a 4-channel or 1-channel ".RAW" this opens the same file the colour pass read, taking
    // the alpha byte this time.
    result.alpha_read = read_raw_rows(
        alpha.path, file_width, file_height, alpha.channels, width, height,
        [&undo] {
            // Pixels the file does not reach end up transparent.
            for (std::size_t i = 3; i < undo.bytes.size(); i += 4) undo.bytes[i] = 0;
        },
        [&](int x, int y, const std::uint8_t* p) { undo.at(x, y)[3] = p[alpha.alpha_byte]; });
    if (result.alpha_read) result.alpha_path = alpha.path;
    return result;
}

RawSaveResult save_raw_pixels(const RgbaBuffer& colour, const RgbaBuffer* alpha, int origin_x, int origin_y,
                              const RawSaveOptions& options) {
    RawSaveResult result;
    const RawName name = split_raw_name(options.path);
    const int width = colour.width;
    const int height = colour.height;
    // The buffer must hold exactly 4 bytes per pixel for its size, else nothing is written and the
    // save counts as incomplete.
    if (width < 1 || height < 1 || colour.bytes.size() != static_cast<std::size_t>(width) * height * 4) {
        result.complete = false;
        return result;
    }
    // A written file is listed; only the first failure's error is kept, and any failure makes the
    // save incomplete while later files are still tried.
    auto note = [&result](const std::string& path, std::error_code error) {
        if (!error) {
            result.written.push_back(path);
            return;
        }
        if (result.complete) result.error = error;
        result.complete = false;
    };

    if (!options.alpha_only) {
        if (name.kind == RawKind::raw) {
            const std::string path = name.sibling("RAW");
            // A ".RAW" save writes all 4 bytes per pixel, so the colour buffer's alpha goes into
            // it.
            note(path, write_raw_rows(path, width, height, 4, [&](int y, std::uint8_t* row) {
                     std::copy_n(colour.at(0, y), static_cast<std::size_t>(width) * 4, row);
                 }));
            // The extension as the written name has it, e.g. ".raw" for a lower-case name.
            result.colour_extension = path.substr(name.base.size());
        } else {
            const std::string path = name.sibling("RGB");
            // Every 4th byte, the alpha, is dropped for the 3-channel file.
            note(path, write_raw_rows(path, width, height, 3, [&](int y, std::uint8_t* row) {
                     const std::uint8_t* p = colour.at(0, y);
                     for (int x = 0; x < width; ++x, p += 4, row += 3) std::copy_n(p, 3, row);
                 }));
            result.colour_extension = path.substr(name.base.size());
        }
    }

    // Written for alpha-only saves too, and even when the colour file failed.
    const std::vector<std::uint8_t> ipr = format_ipr({width, height, origin_x, origin_y});
    const std::string ipr_path = name.sibling("IPR");
    std::error_code ipr_error;
    write_file_replacing(ipr_path, ipr, &ipr_error);
    note(ipr_path, ipr_error);

    // Skipped for a colour save under a ".RAW" name, whose 4-channel file already carries the
    // alpha; an alpha-only save there writes one channel under the ".RAW" name.
    if (alpha && (name.kind != RawKind::raw || options.alpha_only)) {
        // An alpha plane of another size than the picture cannot be written; the colour's alpha
        // stands in for it.
        const RgbaBuffer& source =
            alpha->width == width && alpha->height == height && alpha->bytes.size() == colour.bytes.size()
                ? *alpha
                : colour;
        const std::string path =
            name.sibling(options.alpha_only && name.kind == RawKind::raw ? "RAW" : "ALP");
        note(path, write_raw_rows(path, width, height, 1, [&](int y, std::uint8_t* row) {
                 const std::uint8_t* p = source.at(0, y);
                 for (int x = 0; x < width; ++x, p += 4) row[x] = p[3];
             }));
    }
    return result;
}

RawSaveResult save_raw(const CBitmapView& view, const CLayer2* layer, const RawSaveOptions& options) {
    const RgbaBuffer& undo = view.undo_buffer;
    // An undo_buffer of another size than the window writes no file at all and reports the save
    // incomplete.
    if (undo.width != view.width || undo.height != view.height) {
        RawSaveResult refused;
        refused.complete = false;
        return refused;
    }
    // The layer's alpha, unless the layer has another size than the window.
    return save_raw_pixels(undo, layer ? &layer->pixels : nullptr, view.origin_x, view.origin_y, options);
}

bool run_pending_headerless_load(ImageState& state, CBitmapView& view) {
    // Cleared before reading, so one request loads at most once even if the load fails.
    if (!state.new_image.headerless_load) return false;
    state.new_image.headerless_load = false;
    RawLoadOptions options;
    options.path = state.pending_file_path;
    // The window's size stands for the file's size when there is no ".IPR".
    options.width = view.width;
    options.height = view.height;
    options.raw_channel_count = state.new_image.raw_channel_count;
    // The result is not looked at: true means the load ran, not that any file was read.
    load_raw(view, options);
    return true;
}

RawLoadResult load_alpha_for_window(ImageState& state, CBitmapView& view, CLayer2* layer,
                                    const std::string& path) {
    RawLoadOptions options;
    options.path = path;
    options.width = view.width;
    options.height = view.height;
    options.raw_channel_count = state.new_image.raw_channel_count;
    options.alpha_only = true;
    // Kept because load_raw takes the ".IPR" origin into the window.
    const int old_x = view.origin_x;
    const int old_y = view.origin_y;
    const RawLoadResult result = load_raw(view, options);
    // With neither an alpha file nor an ".IPR" the origin stays as it was and the layer is
    // untouched.
    if (!result.alpha_read && !result.ipr_read) {
        view.origin_x = old_x;
        view.origin_y = old_y;
        return result;
    }
    // The layer changes only when its pixel buffer matches the window's size.
    if (layer && layer->pixels.width == view.width && layer->pixels.height == view.height) {
        if (state.layer_table.find_layer(layer->layer_id) == 1) {
            // The base layer defines the canvas and never moves.
            view.origin_x = layer->origin_x;
            view.origin_y = layer->origin_y;
        }
        layer->origin_x = view.origin_x;
        layer->origin_y = view.origin_y;
        if (result.alpha_read)
            for (std::size_t i = 3; i < layer->pixels.bytes.size(); i += 4)
                layer->pixels.bytes[i] = view.undo_buffer.bytes[i];
    }
    return result;
}

RawSaveResult save_colour_and_alpha(ImageState& state, CBitmapView& view, CLayer2* layer,
                                    const std::string& path) {
    // Set before saving, so it holds the chosen path even when the save fails.
    state.pending_file_path = path;
    const RawName name = split_raw_name(path);
    // FIX first, so undo_buffer holds the fixed pixels that save_raw writes.
    fix_all_channels(state, view, layer);
    const RawSaveResult result = save_raw(view, layer, {path, false});
    // A save that failed leaves the window named after the file it still stands for.
    if (!result.complete) return result;
    // A ".RAW" picture is named by its title alone; the others by their ".RGB" file.
    state.pending_file_name = file_name_of(name.base);
    if (name.kind != RawKind::raw) state.pending_file_name += result.colour_extension;
    if (layer) layer->file_name = state.pending_file_name;
    view.file_name = state.pending_file_name;
    // The colour file just written, so that saving again finds it.
    view.file_path = name.base + result.colour_extension;
    rebuild_titles(view, state);
    return result;
}

RawSaveResult save_alpha(ImageState& state, CBitmapView& view, CLayer2* layer, const std::string& path) {
    fix_all_channels(state, view, layer);
    // Writes the ".IPR" too but, unlike the colour save, renames nothing.
    return save_raw(view, layer, {path, true});
}

}  // namespace tav
