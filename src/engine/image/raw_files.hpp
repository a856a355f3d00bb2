#pragma once
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "image/bitmap_view.hpp"
#include "image/ipr_file.hpp"
#include "layers/layer.hpp"

namespace tav {

struct ImageState;

// Told when a picture's ".IPR" is there but cannot be used.
inline constexpr const char* unusable_ipr_message =
    "IPRファイルを読めません。\n幅と高さは 1 から 10000 までの数で書かれている必要があります。";

// What the three letters after the last dot of a raw picture's name say.
enum class RawKind {
    none,      // no known extension: read like RAW, saved like RGB
    raw,       // ".RAW": 1, 3 or 4 channels
    rgb,       // ".RGB": 3 channels
    alpha,     // ".ALP": 1 channel
    standard,  // ".BMP", ".PNG", ".JPG": its raw companions are an ".ALP" and an ".IPR"
};

// A raw picture's name: the path without its three-letter extension (when the fourth character
// from the end is a dot) and the extension's kind. The files of one picture share the base; they
// are named in upper case unless the chosen extension was written in lower case.
struct RawName {
    std::string base;
    RawKind kind = RawKind::none;
    bool lower_case = false;

    // base + "." + extension, in the picture's case.
    std::string sibling(std::string_view upper_extension) const;
    // The sibling as it exists on disk: the picture's case first, then the other.
    std::string existing_sibling(std::string_view upper_extension) const;
};
RawName split_raw_name(std::string_view path);

// 2: a BMP, PNG or JPG picture; 1: the ".IPR" of the base name was found (its numbers come
// with it); 0: neither. An ".IPR" that is there but unusable gives 0 and ipr_invalid.
struct ProbeResult {
    int kind = 0;
    IprInfo info;
    bool ipr_invalid = false;
};
ProbeResult probe_file(std::string_view path);

// The RAW channel count as files are read: 1, 3 or 4.
int raw_file_channels(int raw_channel_count);

struct RawLoadOptions {
    std::string path;  // the chosen file
    int width = 0;     // the file's size when there is no ".IPR"
    int height = 0;
    int raw_channel_count = 4;  // of a ".RAW" file; below 3 counts as 1
    bool alpha_only = false;
    bool origin_from_ipr = true;  // false while a layer list places the picture
};

struct RawLoadResult {
    bool refused = false;      // the ".IPR" is there but unusable: nothing was read
    bool colour_read = false;  // a colour file was opened
    bool alpha_read = false;   // an alpha file was opened
    bool ipr_read = false;     // the ".IPR" gave the size (and the origin, unless a layer list did)
    std::string colour_path;
    std::string alpha_path;
};

// Reads the picture's raw files into the window: colour into the picture, alpha into
// undo_buffer, the ".IPR" origin into origin_x, origin_y. Files are read 8 rows at a time;
// only pixels inside both the file and the picture are used. A colour file that is missing or
// short leaves the rest of the picture as it was; an alpha file sets every alpha, 0 where the
// file has no pixel. Without an alpha file the alpha is left alone.
RawLoadResult load_raw(CBitmapView& view, const RawLoadOptions& options);

struct RawSaveOptions {
    std::string path;  // the chosen file
    bool alpha_only = false;
};

struct RawSaveResult {
    bool complete = true;              // every file was written in full
    std::error_code error;             // why the first file that failed was not written
    std::vector<std::string> written;  // the files now on disk
    std::string colour_extension;      // ".RAW" or ".RGB" for a colour save, else empty
};

// Writes the window's undo_buffer as raw files: under a ".RAW" name one 4-channel ".RAW" file,
// under any other name a 3-channel ".RGB" file and, with a layer, the layer's alpha as ".ALP";
// alpha only writes the ".ALP" (the ".RAW" under a ".RAW" name). The ".IPR" always. Each file
// replaces its previous version only once it is complete.
RawSaveResult save_raw(const CBitmapView& view, const CLayer2* layer, const RawSaveOptions& options);

// The same files for a picture held outside any window: the colour bytes of `colour`, the alpha of
// `alpha` (none: no alpha file) and an ".IPR" with the colour's size and the given origin. save_raw
// writes through this, so both give the same bytes.
RawSaveResult save_raw_pixels(const RgbaBuffer& colour, const RgbaBuffer* alpha, int origin_x, int origin_y,
                              const RawSaveOptions& options);

// --- The steps of window creation and of the raw file commands ---

// Window creation: when the image size dialog asked for the pending headerless file, it is read
// into the new picture (once). Returns true when it ran; the alpha it read is then kept.
bool run_pending_headerless_load(ImageState& state, CBitmapView& view);

// A window opened from `path` (a BMP, PNG or JPG picture) that has its layer: the ".ALP" of the
// same base name, when there is one, becomes the alpha of undo_buffer and of the layer, and the
// window and the layer take the ".IPR" origin, with or without the ".ALP" (the base layer keeps
// its place). Used by "ALPロード" with the chosen file too. Without either file nothing changes.
RawLoadResult load_alpha_for_window(ImageState& state, CBitmapView& view, CLayer2* layer,
                                    const std::string& path);

// "RGB+ALP / RAWセーブ": FIX on all channels, then the raw files. Once they are written the
// window's path is the colour file, and its name, the layer's name and the pending name are the
// file's title, followed by ".RGB" unless it is a ".RAW" picture; the titles follow. A failed
// save renames nothing.
RawSaveResult save_colour_and_alpha(ImageState& state, CBitmapView& view, CLayer2* layer,
                                    const std::string& path);

// "ALPセーブ": FIX on all channels, then the alpha (and ".IPR") only.
RawSaveResult save_alpha(ImageState& state, CBitmapView& view, CLayer2* layer, const std::string& path);

}  // namespace tav
