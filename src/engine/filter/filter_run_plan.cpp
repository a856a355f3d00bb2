/*
 * Builds what a filter panel run needs on a window: the run (rectangle, mask switches, paper, and
 * for a test the visible part at a reduced step) and the target (picture, layer, whether alpha is
 * shown, display options).
 */
#include "filter/filter_run_plan.hpp"

#include <algorithm>

#include "image/view_geometry.hpp"
#include "image/window_render.hpp"

namespace tav {

FilterRun plan_filter_panel_run(const MaskSwitches& masks, const std::uint8_t* paper, const CBitmapView& view,
                                bool test) {
    FilterRun run;
    run.rect = {0, 0, view.width, view.height};
    run.test = test;
    if (test) {
        run.rect = rect_intersection(run.rect, visible_picture_rect(view));
        // The max keeps the step at least 1 when the reduce factor is 0 or negative.
        run.step = std::max(1, view.reduce_factor);
    }
    run.masks = masks;
    run.paper = paper;
    return run;
}

FilterRunTarget filter_run_target(const ImageState& state, CBitmapView& view, CLayer2* layer) {
    FilterRunTarget t;
    // Without a document the picture stays null, and prepare_run then gives nothing to run.
    t.picture = view.document ? &view.picture() : nullptr;
    t.layer = layer;
    t.shows_alpha = view.display_channel == 2;
    t.view = &view;
    t.display = render_options_for(state, view);
    return t;
}

}  // namespace tav
