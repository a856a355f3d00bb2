#pragma once
#include "common/point.hpp"
#include "common/rect.hpp"
#include "common/rgba_buffer.hpp"
#include "operations/fill_rule.hpp"

namespace tav {

// The reference colour of a same-colour fill: the source pixel under the click, as a FillColour.
FillColour colour_at(const RgbaBuffer& source, Point click);

// The drawing colour of an auto-mask run: the reference colour with R moved by one, so that the
// fill never matches its own colour.
FillColour auto_mask_colour(const FillColour& reference);

// Every pixel of `source` within the thresholds of the pixel under `click` is filled at the same
// position plus `offset` in `target` (source and target may be the same picture). With
// `alpha_only` only the alpha is written. Returns the target rectangle written (the whole
// source's place); empty when the click lies outside the source.
Rect fill_same_colour(const RgbaBuffer& source, RgbaBuffer& target, Point offset, Point click,
                      const FillRule& rule, bool alpha_only = false);

}  // namespace tav
