#include "filter/filter_run_setup.hpp"

#include <algorithm>

namespace tav::filter_run {

std::optional<RunSetup> prepare_run(FilterSettings& s, const FilterColours& c, const FilterRunTarget& t,
                                    const FilterRun& run) {
    if (!t.picture || !t.picture->valid() || t.picture->width() <= 0 || t.picture->height() <= 0 ||
        t.picture->bytes_per_pixel() != 3)
        return std::nullopt;
    RunSetup rs;
    rs.rect = rect_intersection(run.rect, {0, 0, t.picture->width(), t.picture->height()});
    if (rs.rect.empty()) return std::nullopt;

    // The panel keeps the greyed base after the run.
    if (s.grey) s.base = grey_base(s.base);

    rs.src.picture = t.picture;
    rs.src.width = t.picture->width();
    rs.src.height = t.picture->height();
    if (holds_pixels(t.layer)) {
        rs.src.layer = t.layer;
        rs.src.layer_width = t.layer->pixels.width;
        rs.src.layer_height = t.layer->pixels.height;
        rs.src.ox = t.offset_x;
        rs.src.oy = t.offset_y;
    }
    const bool paper_variant = s.paper && !s.alpha_ref && run.paper;
    rs.paper = paper_variant ? run.paper : nullptr;
    rs.kernel = make_filter_kernel(s, c.strength, paper_variant);
    rs.rule = filter_pixel_rule(s, c, paper_variant);
    rs.alpha_ref = s.alpha_ref;
    rs.shows_alpha = t.shows_alpha;
    // A window without a layer shows its picture as it is; one with a layer shows layer data
    // through its display, and so must the results.
    if (rs.src.layer && t.view && t.view->document && &t.view->picture() == t.picture &&
        display_maps_pixels(*t.view, t.display)) {
        rs.shown = t.view;
        rs.display = t.display;
    }
    rs.test = run.test;
    // Any step past the picture takes only the corner; holding it there keeps x + step in range.
    rs.step = run.test ? std::clamp(run.step, 1, CDIB::max_side) : 1;
    rs.mask_on = run.masks.mask_on != 0;
    rs.mask_value = run.masks.mask_invert ? 255 : 0;
    return rs;
}

}  // namespace tav::filter_run
