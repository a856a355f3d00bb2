#pragma once
#include <string>
#include <string_view>

#include "image/bitmap_view.hpp"
#include "layers/layer.hpp"
#include "layers/layer_table.hpp"

namespace tav {

struct ImageState;

// The encoder a file name asks for, by its extension in any case.
enum class PictureFormat { unknown, bmp, png, jpg };
PictureFormat picture_format_for(std::string_view path);

// The first steps of saving a window as a BMP, PNG or JPG picture: FIX on all channels, then
// image_load_buffer takes undo_buffer whole. The caller renders the window and encodes
// image_load_buffer.
void prepare_picture_save(ImageState& state, CBitmapView& view, CLayer2* layer);

// After the picture was written to `path`: it becomes the window's file and the work folder,
// the titles and the layer's name follow, and the next activation offers to save the alpha.
void finish_picture_save(ImageState& state, CBitmapView& view, CLayer2* layer, const std::string& path);

// Told when a picture file cannot be decoded; names the file.
std::string unreadable_picture_text(std::string_view path);

// A picture that cannot be decoded still opens as a blank new window, except when no window
// exists yet (the command line at start): then the size of the first picture, and so the
// canvas, is left to the image size dialog rather than to a file that was not read.
bool blank_window_for_unreadable_picture(const ImageState& state);

// What "上書き保存" does with the window's path: write the picture to it (a BMP, PNG or JPG
// file that exists), write the raw files again (an ".RGB" or ".RAW" file that exists, as the
// raw save left it), or ask for a name (anything else).
enum class SaveRoute { picture, raw, ask };
SaveRoute save_route(const std::string& path);

// The window's pixels inside `range` (window coordinates), clipped to the picture, into `out`:
// the layer data, or the picture (opaque) for a window without a layer. The range must start
// inside the picture and end at non-negative coordinates, else nothing happens and false.
bool copy_range_to_load_buffer(const CBitmapView& view, const CLayer2* layer, Rect range, RgbaBuffer& out);

}  // namespace tav
