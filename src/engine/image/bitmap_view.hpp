#pragma once
#include <array>
#include <string>

#include "common/rgba_buffer.hpp"
#include "image/cdib.hpp"
#include "tone/tone_tables.hpp"

namespace tav {

// The document of an image window: it owns the window picture.
struct CBitmapDoc {
    CDIB dib;
};

// The state of one image window. The Qt widget that shows it lives in the app.
struct CBitmapView {
    CBitmapDoc* document = nullptr;  // not owned: the document belongs to the window

    int window_id = 0;
    int layer_index = 0;  // 1..8 position of the window's layer, 0 none, -1 not looked up yet
    int width = 0;
    int height = 0;
    int channels = 4;
    // The window's place on the canvas; while it shows a layer, the layer's origin as
    // follow_window_layer last copied it.
    int origin_x = 0;
    int origin_y = 0;
    RgbaBuffer undo_buffer;
    int display_channel = 1;  // 1 RGB, 2 alpha as grey

    int reduce_factor = 1;
    int magnify_factor = 1;
    int cutout_window = 0;
    int flip_mode = 0;
    int checker_display = 0;
    int tone_display = 1;
    std::array<int, 5> tone_params{};  // ToneParams in its five-number form
    ToneTable8 tone_table;             // the tone dialog's table when this window took it

    int scroll_x = 0;
    int scroll_y = 0;
    int half_client_width = 0;
    int half_client_height = 0;
    int mouse_x = 0;
    int mouse_y = 0;
    int cursor_x = 0;
    int cursor_y = 0;

    std::string file_path;
    std::string file_name;
    std::string title_rgb;
    std::string title_alpha;

    // Set by a save as BMP, PNG or JPG: the next activation offers to save the alpha as ALP.
    bool ask_alpha_save = false;

    CDIB& picture() { return document->dib; }
    const CDIB& picture() const { return document->dib; }
    const std::string& current_title() const { return display_channel == 2 ? title_alpha : title_rgb; }
};

}  // namespace tav
