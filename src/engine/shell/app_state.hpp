#pragma once
#include <string>

#include "brush/brush_scratch.hpp"
#include "brush/brush_settings.hpp"
#include "brush/copy_source.hpp"
#include "brush/custom_brushes.hpp"
#include "brush/paper_texture.hpp"
#include "brush/random_params.hpp"
#include "brush/stroke_switches.hpp"
#include "common/click_mode.hpp"
#include "common/random_bytes.hpp"
#include "common/switches.hpp"
#include "filter/filter_settings.hpp"
#include "image/cdib.hpp"
#include "image/rgba_buffer.hpp"
#include "image/transfer_options.hpp"
#include "layers/composite_correction.hpp"
#include "layers/layer_table.hpp"
#include "shell/data_files.hpp"
#include "shell/palette.hpp"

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

// Composite refresh after a stroke.
struct UpdateTiming {
    int update_timing_mode = 1;
    int update_timing_count = 500;
};

// Every process-wide record of the program. The application makes one; a test makes its own.
struct AppState {
    std::string data_path;
    // The data folder the profile keeps; differs from data_path while that one is a fallback.
    std::string kept_data_path;
    std::string work_path;
    std::string pending_file_path;
    std::string pending_file_name;
    std::string layer_list_path;
    ImageSize new_image_size{333, 333};
    int first_image_created = 0;
    int newdata_counter = 1;  // "newdata" + counter names windows made for new data

    BrushSettings brush;
    StrokeSwitches stroke_switches;
    CustomBrushes custom_brushes;
    BrushScratch brush_scratch;
    Palette palette;
    UpdateTiming update_timing;
    ClickMode click_mode = ClickMode::BRUSH;
    RandomBytes random;
    RandomParams random_params;
    LayerTable layer_table;
    MaskSwitches masks;
    CompositeCorrection composite_correction;
    TransferOptions transfer;
    NewImageChoices new_image;
    RgbaBuffer image_load_buffer;
    DataTables data;
    PaperTexture paper;
    CopySource copy_source;
    FilterSettings filter;
    ImageSize last_created_size;
};

}  // namespace tav
