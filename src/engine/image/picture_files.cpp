/*
 * Helpers around standard pictures: choosing the encoder from a file's extension, the steps before
 * and after a BMP, PNG or JPG save, the text and fallback for a picture that cannot be decoded,
 * the route an overwrite save takes, and copying a window region into an RGBA buffer.
 * prepare_picture_save runs before the caller encodes image_load_buffer; finish_picture_save runs
 * once the file is written.
 */
#include "image/picture_files.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "common/paths.hpp"
#include "common/text_parts.hpp"
#include "image/image_state.hpp"
#include "image/picture_export.hpp"
#include "image/raw_files.hpp"
#include "image/window_setup.hpp"
#include "image/work_buffer.hpp"

namespace tav {

PictureFormat picture_format_for(std::string_view path) {
    const std::string name = file_name_of(path);
    // Only the last dot of the name part counts, so "shot.v2.PNG" gives "png" and a name with no
    // dot is unknown.
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return PictureFormat::unknown;
    const std::string extension = ascii_lower(name.substr(dot + 1));
    if (extension == "bmp" || extension == "dib") return PictureFormat::bmp;
    if (extension == "png") return PictureFormat::png;
    if (extension == "jpg" || extension == "jpeg" || extension == "jpe" || extension == "jfif")
        return PictureFormat::jpg;
    return PictureFormat::unknown;
}

void prepare_picture_save(ImageState& state, CBitmapView& view, CLayer2* layer) {
    // A transfer channel count of 0 asks FIX for all channels, as fix_all_channels does before the
    // raw saves.
    state.transfer.transfer_channels = 0;
    fix_work_buffer(view, layer, state.transfer);
    // Taken after FIX, so the buffer the caller encodes already holds the fixed pixels.
    state.image_load_buffer = view.undo_buffer;
}

void finish_picture_save(ImageState& state, CBitmapView& view, CLayer2* layer, const std::string& path) {
    state.work_path = folder_of(path);
    view.file_path = path;
    // Named as a window opened from the file is.
    view.file_name = file_name_of(path) + "      ";
    if (layer) layer->file_name = view.file_name;
    rebuild_titles(view, state);
    view.ask_alpha_save = true;
}

std::string unreadable_picture_text(std::string_view path) {
    return "画像ファイル「" + file_name_of(path) + "」を読み込めませんでした。\n" +
           "BMP、PNG、JPG のどれかとして読める、壊れていないファイルか確かめてください。";
}

bool blank_window_for_unreadable_picture(const ImageState& state) {
    // A non-zero first_image_created means a window already exists, so a blank window can stand in
    // for the unread picture.
    return state.first_image_created != 0;
}

SaveRoute save_route(const std::string& path) {
    std::error_code error;
    // An empty path or one that is not an existing regular file always asks, even with a picture
    // extension; a failed filesystem query counts as not existing.
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return SaveRoute::ask;
    if (picture_format_for(path) != PictureFormat::unknown) return SaveRoute::picture;
    // Only the last three letters decide here, so an existing ".ALP" or any other name falls
    // through to asking.
    const RawKind kind = split_raw_name(path).kind;
    if (kind == RawKind::raw || kind == RawKind::rgb) return SaveRoute::raw;
    return SaveRoute::ask;
}

bool copy_range_to_load_buffer(const CBitmapView& view, const CLayer2* layer, Rect range, RgbaBuffer& out) {
    const int width = view.width;
    const int height = view.height;
    // The start must lie inside the picture and the ends must be non-negative; ends beyond the
    // picture are clipped below, not refused.
    if (range.x0 < 0 || range.y0 < 0 || range.x0 >= width || range.y0 >= height || range.x1 < 0 ||
        range.y1 < 0)
        return false;
    range.x1 = std::min(range.x1, width);
    // With width 100, a range from x 90 to 150 is clipped to 90..100, giving 10 columns; an end at
    // or before the start makes the range empty.
    range.y1 = std::min(range.y1, height);
    if (range.empty()) return false;
    // The layer is used only when its pixel buffer has the window's size; otherwise the picture
    // must match the window instead.
    const bool from_layer = layer && layer->pixels.width == width && layer->pixels.height == height;
    if (!from_layer &&
        !(view.document && view.picture().width() == width && view.picture().height() == height))
        return false;
    if (!from_layer) {
        out = picture_pixels(view.picture(), range, 255);
        return true;
    }
    out = RgbaBuffer(range.x1 - range.x0, range.y1 - range.y0);
    // Layer bytes are copied as they are, alpha included, whereas the picture path above sets
    // every alpha to 255.
    for (int y = range.y0; y < range.y1; ++y)
        std::copy_n(layer->pixels.at(range.x0, y), static_cast<std::size_t>(out.width) * 4,
                    out.at(0, y - range.y0));
    return true;
}

}  // namespace tav
