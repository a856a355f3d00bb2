#pragma once
#include <optional>
#include <string>

#include "common/brush_settings.hpp"
#include "common/rgba_buffer.hpp"
#include "common/switches.hpp"
#include "image/cdib.hpp"
#include "image/transfer_options.hpp"
#include "layers/composite_correction.hpp"
#include "layers/layer_creation.hpp"
#include "layers/layer_table.hpp"

namespace tav {

struct ImageSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ImageSize&, const ImageSize&) = default;
};

// Choices of the image size dialog that outlive one use of it.
struct NewImageChoices {
    Background background_kind = Background::white;
    int raw_channel_count = 4;
    int origin_x = 0;  // origin of the next window made for new data
    int origin_y = 0;
    bool headerless_load = false;
};

// While a layer list loads: the name, place and options the next window's layer takes from it.
struct ListedLayer {
    std::string name;
    int origin_x = 0;
    int origin_y = 0;
    LayerOptions options;
};

// What window set-up, display and the picture files work with. The state of each higher
// subsystem extends this record, so a routine is handed only the level it belongs to.
struct ImageState {
    std::string data_path;
    // The data folder the profile keeps; differs from data_path while that one is a fallback.
    std::string kept_data_path;
    std::string work_path;
    std::string pending_file_path;
    std::string pending_file_name;
    ImageSize new_image_size{333, 333};
    int first_image_created = 0;
    int newdata_counter = 1;  // "newdata" + counter names windows made for new data

    BrushSettings brush;  // its colour fills a "current colour" background
    LayerTable layer_table;
    MaskSwitches masks;
    CompositeCorrection composite_correction;
    TransferOptions transfer;
    NewImageChoices new_image;
    RgbaBuffer image_load_buffer;
    ImageSize last_created_size;
    std::optional<ListedLayer> listed_layer;
};

}  // namespace tav
