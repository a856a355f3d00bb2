/*
 * Builds a new image window, binds it to a layer, and keeps the window's undo buffer and titles in
 * step with its picture. set_up_image_window checks the request, creates the picture, fills it
 * when loading and names the window. It then either makes a new layer from undo_buffer or attaches
 * the window to an existing layer, whose pixels become undo_buffer. copy_picture_to_undo and
 * copy_undo_to_picture move pixels between the picture and that RGBA buffer. rebuild_titles runs
 * last, so the titles read the final name, size and origin.
 */
#include "image/window_setup.hpp"

#include <new>

#include "common/paths.hpp"
#include "image/raw_files.hpp"
#include "image/window_render.hpp"
#include "layers/canvas.hpp"
#include "layers/composite.hpp"
#include "layers/layer_creation.hpp"

namespace tav {

namespace {

// The first case that applies names the window: a listed layer's name, the file's name padded with
// six blanks, a pending file name, or newdata plus a counter that advances on each use.
std::string choose_window_name(ImageState& state, const NewWindowRequest& request) {
    if (state.listed_layer) return state.listed_layer->name;
    if (request.source == WindowSource::file) return file_name_of(request.file_path) + "      ";
    if (!state.pending_file_name.empty()) return state.pending_file_name;
    return "newdata" + std::to_string(state.newdata_counter++);
}

bool fill_from_load_buffer(CDIB& dib, const RgbaBuffer& source) {
    // A load buffer of another size leaves the freshly created picture as it is, and the caller
    // does not check the result.
    if (source.width != dib.width() || source.height != dib.height()) return false;
    for (int y = 0; y < dib.height(); ++y)
        for (int x = 0; x < dib.width(); ++x) {
            const std::uint8_t* p = source.at(x, y);
            // The first three bytes of each buffer pixel go to the picture; the fourth is not used
            // here.
            dib.set_pixel(x, y, p[0], p[1], p[2]);
        }
    return true;
}

}  // namespace

WindowResult set_up_image_window(ImageState& state, const NewWindowRequest& request, CBitmapView& view) {
    LayerTable& table = state.layer_table;
    const bool for_layer = request.source == WindowSource::existing_layer;
    // The request is refused before anything changes. A full table gets no new layer, but a window
    // for an existing layer needs no new slot.
    if (!for_layer && table.full()) return WindowResult::refused;
    CLayer2* shown_layer = for_layer ? table.find_layer_record(request.layer_id) : nullptr;
    // A window for a layer shows all of it and nothing else; one that already has a window keeps it.
    if (for_layer &&
        (!shown_layer || shown_layer->has_window() || shown_layer->pixels.width != request.width ||
         shown_layer->pixels.height != request.height))
        return WindowResult::refused;
    if (request.width < 1 || request.height < 1 || request.width > CDIB::max_side ||
        request.height > CDIB::max_side)
        return WindowResult::picture_failed;
    // The request's size becomes new_image_size only until the first image has been created.
    if (state.first_image_created == 0) state.new_image_size = {request.width, request.height};

    CDIB& dib = view.picture();
    if (!dib.create(request.width, request.height, state.new_image.background_kind,
                    state.brush.current_colour()))
        return WindowResult::picture_failed;
    const bool takes_loaded_pixels =
        request.source == WindowSource::file || request.source == WindowSource::clipboard;
    if (takes_loaded_pixels) fill_from_load_buffer(dib, state.image_load_buffer);
    state.last_created_size = {request.width, request.height};

    // A new window takes and uses up the next layer id; a window for a layer keeps that layer's
    // id.
    view.window_id = for_layer ? request.layer_id : table.next_layer_id++;
    view.width = request.width;
    view.height = request.height;
    view.channels = 4;
    view.origin_x = request.origin_x;
    view.origin_y = request.origin_y;
    view.file_path = request.source == WindowSource::file ? request.file_path : std::string();
    view.file_name = for_layer ? layer_display_name(*shown_layer) : choose_window_name(state, request);
    // The layer's own origin overrides the origin in the request.
    if (for_layer) {
        view.origin_x = shown_layer->origin_x;
        view.origin_y = shown_layer->origin_y;
    }
    // A failed allocation is reported as picture_failed instead of escaping as an exception.
    try {
        view.undo_buffer = RgbaBuffer(request.width, request.height);
    } catch (const std::bad_alloc&) {
        return WindowResult::picture_failed;
    }
    // The index stays -1 until the window is looked up in the table at the end.
    view.layer_index = -1;

    if (!for_layer) {
        // A headerless load puts its alpha straight into undo_buffer; the copy keeps it.
        const bool headerless =
            request.source == WindowSource::new_data && run_pending_headerless_load(state, view);
        copy_picture_to_undo(view, headerless ? &view.undo_buffer : nullptr);
        // When the load buffer matches the window size, its bytes replace the copy, alpha
        // included, so the new layer starts with the loaded alpha.
        if (takes_loaded_pixels && state.image_load_buffer.bytes.size() == view.undo_buffer.bytes.size())
            view.undo_buffer.bytes = state.image_load_buffer.bytes;
        // Every window made for new data gets its layer while the table has room.
        const auto listed_options =
            state.listed_layer ? std::optional(state.listed_layer->options) : std::nullopt;
        // A listed layer passes its options on to the new layer; otherwise none are given.
        create_layer_from_window(table, view.undo_buffer,
                                 {&view, view.window_id, view.file_name, view.origin_x, view.origin_y},
                                 listed_options);
        if (request.source == WindowSource::file)
            load_alpha_for_window(state, view, window_layer(table, view), request.file_path);
        mark_dirty_all(table);
        // The whole canvas is marked and the composite flagged, so the new layer appears in the
        // next composite.
        composite_dirty(table, state.composite_correction);
        state.first_image_created = 1;
    } else {
        // The layer's data is the window's content from now on; FIX starts from it too.
        view.undo_buffer.bytes = shown_layer->pixels.bytes;
        shown_layer->window = &view;
        table.draw_offset_x = shown_layer->origin_x;
        table.draw_offset_y = shown_layer->origin_y;
    }
    // The index is looked up after the layer has been made or attached, so the window gets its
    // table position.
    view.layer_index = table.find_layer(view.window_id);
    rebuild_titles(view, state);
    return WindowResult::created;
}

std::optional<NewWindowRequest> select_layer_window_request(const LayerTable& table) {
    const CLayer2* layer = table.layer_at(table.find_layer(table.select_id));
    // Nothing is requested when there is no select layer or it already has a window, so no layer
    // gets two windows.
    if (!layer || layer->has_window()) return std::nullopt;
    NewWindowRequest request{WindowSource::existing_layer, layer->pixels.width, layer->pixels.height,
                             layer->origin_x, layer->origin_y};
    request.layer_id = layer->layer_id;
    return request;
}

void copy_picture_to_undo(CBitmapView& view, const RgbaBuffer* layer_alpha) {
    const CDIB& dib = view.picture();
    const bool alpha_from_layer =
        layer_alpha && layer_alpha->width == view.width && layer_alpha->height == view.height;
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x) {
            const Rgb c = dib.get_pixel(x, y);
            std::uint8_t* u = view.undo_buffer.at(x, y);
            u[0] = static_cast<std::uint8_t>(c.red);
            u[1] = static_cast<std::uint8_t>(c.green);
            u[2] = static_cast<std::uint8_t>(c.blue);
            u[3] = alpha_from_layer ? layer_alpha->at(x, y)[3] : 0;
        }
}

void copy_undo_to_picture(CBitmapView& view) {
    CDIB& dib = view.picture();
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x) {
            const std::uint8_t* u = view.undo_buffer.at(x, y);
            // In alpha display each pixel becomes a grey of its alpha; for example, alpha 128
            // paints (128, 128, 128).
            if (view.display_channel == 2)
                dib.set_pixel(x, y, u[3], u[3], u[3]);
            else
                dib.set_pixel(x, y, u[0], u[1], u[2]);
        }
}

void rebuild_titles(CBitmapView& view, const ImageState& state) {
    const LayerTable& table = state.layer_table;
    std::string base = view.file_name;
    // With compositing on, the title uses the layer's file name and file_path is rebuilt under
    // work_path.
    if (table.composite_on) {
        const int position = table.find_layer(view.window_id);
        // find_layer positions count from 1, so position p is layers[p - 1]. Position 0 or one out
        // of range keeps the window's own name.
        if (position >= 1 && position <= static_cast<int>(table.layers.size())) {
            const CLayer2& layer = *table.layers[position - 1];
            base = layer.file_name;
            // The name ends at its first blank: a file's window name carries six of them.
            view.file_path = state.work_path + layer_display_name(layer);
        }
    }
    std::string tone;
    if (view.tone_display == 2) tone = "トーン表示  ";
    std::string tail = std::to_string(view.width) + " x " + std::to_string(view.height) + "   Position " +
                       std::to_string(view.origin_x) + " x " + std::to_string(view.origin_y) + "   ";
    // Only one zoom note is shown, in this order: reduction, magnification, cut-out. For example,
    // reduce_factor 2 with magnify_factor 3 shows only the reduction.
    if (view.reduce_factor != 1)
        tail += "縮小 " + std::to_string(view.reduce_factor);
    else if (view.magnify_factor != 1)
        tail += "拡大 " + std::to_string(view.magnify_factor);
    else if (view.cutout_window)
        tail += "切り出し拡大 ";
    static const char* const flips[] = {"", "左右反転表示", "上下反転表示", "上下左右反転表示"};
    // flip_mode 1 to 3 picks a mirroring note; 0 and any other value add none.
    if (view.flip_mode >= 1 && view.flip_mode <= 3) tail += std::string("   ") + flips[view.flip_mode];
    // The two titles differ only in the channel tag, RGB or ALP.
    view.title_rgb = base + "  -(RGB)-  " + tone + tail;
    view.title_alpha = base + "  -(ALP)-  " + tone + tail;
}

}  // namespace tav
