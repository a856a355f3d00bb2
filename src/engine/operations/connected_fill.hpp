#pragma once
#include "common/point.hpp"
#include "common/rgba_buffer.hpp"
#include "operations/fill_rule.hpp"
#include "operations/seed_fill.hpp"

namespace tav {

// Where a fill that tests one picture writes: every filled pixel is also written into `target`
// at the same canvas position (the tested picture's position plus the offset), where it lies
// inside the target.
struct FillMirror {
    RgbaBuffer* target = nullptr;
    Point offset;
};

// The connected fill around `click`: pixels that are not yet the fill colour and within the
// thresholds of the clicked pixel, 4-connected. `tested` is filled in place (so a scratch copy
// of a source layer is marked as the fill goes); the mirror, when given, takes the same writes.
// Nothing happens when the click lies outside or the clicked pixel already has the fill colour.
// It fills run by run rather than seed by seed: the pixels are those of the plain seed fill, and
// the progress counts the runs it takes as its seeds.
SeedFillResult connected_fill(RgbaBuffer& tested, Point click, const FillRule& rule,
                              const FillMirror& mirror = {}, const FillProgress& progress = {});

// The same fill pixel by pixel through the plain seed fill; the fast one must match it.
SeedFillResult connected_fill_reference(RgbaBuffer& tested, Point click, const FillRule& rule,
                                        const FillMirror& mirror = {}, const FillProgress& progress = {});

// The rectangle to refresh after a fill: the filled box widened by one pixel and kept on the
// picture.
Rect fill_dirty_rect(const Rect& filled, int width, int height);

}  // namespace tav
