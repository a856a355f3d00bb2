#pragma once
#include <string>

#include "image/bitmap_view.hpp"
#include "image/image_state.hpp"
#include "image/window_setup.hpp"
#include "layers/layer_list_file.hpp"

namespace tav {

// Sets up the window of one listed layer. A standard picture must already be decoded into
// state.image_load_buffer; a raw picture is read from `path` at the entry's size. The window's
// layer takes the entry's name, origin and options.
WindowResult set_up_listed_window(ImageState& state, const LayerListEntry& entry, const std::string& path,
                                  CBitmapView& view);

}  // namespace tav
