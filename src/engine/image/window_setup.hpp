#pragma once
#include <optional>
#include <string>

#include "image/bitmap_view.hpp"
#include "image/image_state.hpp"

namespace tav {

enum class WindowSource { new_data, file, clipboard, existing_layer };

struct NewWindowRequest {
    WindowSource source = WindowSource::new_data;
    int width = 0;
    int height = 0;
    int origin_x = 0;
    int origin_y = 0;
    std::string file_path;  // for WindowSource::file
    int layer_id = 0;       // for WindowSource::existing_layer
};

enum class WindowResult { created, refused, picture_failed };

// Window creation, from the document's new-document step to the first title. The caller has
// already asked the user (size dialog, file, clipboard) and filled the request.
WindowResult set_up_image_window(ImageState& state, const NewWindowRequest& request, CBitmapView& view);

// LAYER>>WIN: the request for a window that shows the select layer, or nothing when there is no
// select layer or a window shows it already. Once the window is made, drawing starts from the
// layer's origin.
std::optional<NewWindowRequest> select_layer_window_request(const LayerTable& table);

// Red, green, blue of the picture go to undo_buffer; alpha comes from layer_alpha when given,
// else it is 0.
void copy_picture_to_undo(CBitmapView& view, const RgbaBuffer* layer_alpha);
// In RGB display writes red, green, blue of undo_buffer to the picture; in alpha display alpha.
void copy_undo_to_picture(CBitmapView& view);

// The two window titles, from the name, size, origin, zoom and mirroring.
void rebuild_titles(CBitmapView& view, const ImageState& state);

}  // namespace tav
