#include "image/listed_window.hpp"

#include "common/regular_file.hpp"
#include "image/window_render.hpp"

namespace tav {

namespace {

ListedLayer listed_layer_of(const LayerListEntry& entry) {
    ListedLayer listed{entry.name, entry.origin_x, entry.origin_y, {}};
    listed.options.mask_mode = entry.mask_mode;
    listed.options.composite_mode = entry.composite_mode;
    listed.options.density = entry.density;
    return listed;
}

NewWindowRequest listed_request(ImageState& state, const LayerListEntry& entry, const std::string& path) {
    if (entry.standard_picture) {
        NewWindowRequest request{WindowSource::file, state.image_load_buffer.width,
                                 state.image_load_buffer.height, entry.origin_x, entry.origin_y};
        request.file_path = path;
        return request;
    }
    // A raw picture has no size of its own: the list gives it, and the window reads the files.
    state.pending_file_path = path;
    state.new_image.headerless_load = true;
    return {WindowSource::new_data, entry.width, entry.height, entry.origin_x, entry.origin_y};
}

// The list places the layer, whatever an ".IPR" beside the picture says; the base layer stays at
// (0, 0) as the canvas.
void place_listed_layer(ImageState& state, CBitmapView& view, const LayerListEntry& entry) {
    LayerTable& table = state.layer_table;
    CLayer2* layer = window_layer(table, view);
    if (!layer) return;
    if (table.find_layer(layer->layer_id) != 1) {
        layer->origin_x = entry.origin_x;
        layer->origin_y = entry.origin_y;
    }
    view.origin_x = layer->origin_x;
    view.origin_y = layer->origin_y;
}

}  // namespace

WindowResult set_up_listed_window(ImageState& state, const LayerListEntry& entry, const std::string& path,
                                  CBitmapView& view) {
    if (!entry.standard_picture && !open_regular_file(path)) return WindowResult::refused;
    // A raw picture borrows the pending file and its load switch; the user's stay as they were.
    const std::string pending_file_path = state.pending_file_path;
    const bool headerless_load = state.new_image.headerless_load;
    const NewWindowRequest request = listed_request(state, entry, path);
    state.layer_table.draw_offset_x = entry.origin_x;
    state.layer_table.draw_offset_y = entry.origin_y;
    state.listed_layer = listed_layer_of(entry);
    const WindowResult result = set_up_image_window(state, request, view);
    state.listed_layer.reset();
    state.new_image.headerless_load = headerless_load;
    state.pending_file_path = pending_file_path;
    if (result == WindowResult::created) {
        place_listed_layer(state, view, entry);
        rebuild_titles(view, state);
    }
    return result;
}

}  // namespace tav
