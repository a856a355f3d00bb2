#pragma once

#include "brush/brush_scratch.hpp"
#include "brush/copy_source.hpp"
#include "brush/custom_brushes.hpp"
#include "brush/palette.hpp"
#include "brush/paper_texture.hpp"
#include "brush/random_params.hpp"
#include "brush/stroke_switches.hpp"
#include "common/click_mode.hpp"
#include "common/data_files.hpp"
#include "common/random_bytes.hpp"
#include "filter/filter_settings.hpp"
#include "image/image_state.hpp"
#include "layers/update_timing.hpp"

namespace tav {

// What the stroke pipeline, the brush kinds and the drawing panels work with, on top of the
// windows and layers they paint into.
struct BrushState : ImageState {
    StrokeSwitches stroke_switches;
    CustomBrushes custom_brushes;
    BrushScratch brush_scratch;
    Palette palette;
    UpdateTiming update_timing;  // how long after a stroke the composite follows
    ClickMode click_mode = ClickMode::BRUSH;
    RandomBytes random;
    RandomParams random_params;
    DataTables data;
    PaperTexture paper;
    CopySource copy_source;
    FilterSettings filter;
};

}  // namespace tav
