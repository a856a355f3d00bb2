/*
 * Moves the ten dialog numbers into the drafter state and back out. The move value is shown
 * negated, and typed numbers are clamped before use.
 */
#include "drafter/draft_coordinates.hpp"

#include <algorithm>

#include "drafter/copy_options.hpp"

namespace tav {

namespace {

constexpr int typed_limit = 1000000;

// Each number is held separately, so start plus width can reach ±2000000.
int held(int v) {
    return std::clamp(v, -typed_limit, typed_limit);
}

}  // namespace

DraftCoordinates coordinates_of(const DraftState& s) {
    const DrafterState& d = s.drafter;
    const Point move = s.copy_source.move_value;
    return {d.last_range_start.x,
            d.last_range_start.y,
            d.last_range_end.x - d.last_range_start.x,
            d.last_range_end.y - d.last_range_start.y,
            d.copy_source_start.x,
            d.copy_source_start.y,
            d.copy_source_end.x,
            d.copy_source_end.y,
            -move.x,
            -move.y};
}

void apply_coordinates(DraftState& s, const DraftCoordinates& c) {
    DrafterState& d = s.drafter;
    const Point start{held(c.range_x), held(c.range_y)};
    // x 10 with width -4 gives end 6. The drawn range keeps 10..6, while the committed range
    // becomes 6..10.
    const Point end{start.x + held(c.range_width), start.y + held(c.range_height)};
    d.drawn_start = start;
    d.drawn_end = end;
    d.range_start = {std::min(start.x, end.x), std::min(start.y, end.y)};
    d.range_end = {std::max(start.x, end.x), std::max(start.y, end.y)};
    d.last_range_start = d.range_start;
    d.last_range_end = d.range_end;

    d.copy_source_start = {held(c.source_x0), held(c.source_y0)};
    d.copy_source_end = {held(c.source_x1), held(c.source_y1)};
    // "等比" follows the typed source, as it follows a source fixed by "複写".
    d.copy_aspect = copy_aspect_of(d.copy_source_start, d.copy_source_end);

    // Negated back, so coordinates_of returns the numbers that were typed, within the clamp.
    s.copy_source.move_value = {-held(c.move_x), -held(c.move_y)};
}

}  // namespace tav
