#pragma once
#include <functional>

#include "common/rect.hpp"
#include "common/switches.hpp"
#include "common/work_progress.hpp"
#include "filter/filter_settings.hpp"
#include "image/bitmap_view.hpp"
#include "image/cdib.hpp"
#include "image/render_hooks.hpp"
#include "layers/layer.hpp"

namespace tav {

struct FilterRowKernels;

// The window a filter run works on.
struct FilterRunTarget {
    CDIB* picture = nullptr;   // the window picture: results are drawn into it
    CLayer2* layer = nullptr;  // the window's layer (read and written); null when it has none
    int offset_x = 0;          // layer pixel = picture pixel + offset
    int offset_y = 0;
    bool shows_alpha = false;  // the window shows its alpha plane as grey
    // The window, when its layer's results are drawn as its display shows layer data (mirrored,
    // over the checkerboard, tinted, in blocks); without it they go to the picture as they are.
    CBitmapView* view = nullptr;
    RenderOptions display;
};

struct FilterRun {
    Rect rect;          // picture coordinates; clipped to the picture
    bool test = false;  // "TES": only draw, leave the layer alone
    int step = 1;       // test runs take every step-th pixel of every step-th row
    MaskSwitches masks;
    const std::uint8_t* paper = nullptr;  // the current 128 x 128 paper, for "紙質"
    // The most threads the run may use; 0 lets a large run use two cores when it has them; 2
    // takes two threads for any run of more than one band, even on one core. For measuring one
    // core against two and for tests: results never depend on it.
    int max_threads = 0;
    // The row loops' build (filter_rows.hpp); null takes the fastest this processor runs. Results
    // never depend on it.
    const FilterRowKernels* row_kernels = nullptr;
};

inline constexpr int filter_band_rows = 30;

// Filters the rectangle band by band (30 rows, read with a one-pixel border clamped to the
// picture, then written). Pixels come from the layer, or from the picture with alpha 0 when the
// window has none. With the mask on only pixels of mask value 0 are written. band_done is called
// on the calling thread with each band's rectangle after it was written, for the display, from
// the top down; on two threads other rows may still be being written meanwhile. The progress gets
// the part of the rows done after each band of the calling thread, and 1 at the end. Returns the
// rectangle run (empty when nothing was).
Rect filter_rect(FilterSettings& s, const FilterColours& c, const FilterRunTarget& target,
                 const FilterRun& run, const std::function<void(Rect band)>& band_done = {},
                 const WorkProgress& progress = {});

// The same run pixel by pixel through filter_pixel, without bands or tables: the reference.
Rect filter_rect_reference(FilterSettings& s, const FilterColours& c, const FilterRunTarget& target,
                           const FilterRun& run);

}  // namespace tav
