#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>

#include "common/point.hpp"
#include "common/rect.hpp"
#include "operations/seed_queue.hpp"

namespace tav {

// The progress a long fill reports: the busy cursor every 50 seeds, a redraw of what was filled
// every 10000 seeds (or every seed while the fill is being watched).
struct FillProgress {
    std::function<void()> busy;
    std::function<void(const Rect& filled)> redraw;
    bool redraw_every_seed = false;
};

struct SeedFillResult {
    Rect filled;  // the bounding box of the filled pixels; empty when none was
    std::int64_t seeds = 0;
    std::size_t peak_queue = 0;
    bool stopped_at_bound = false;
};

inline constexpr std::int64_t seeds_per_busy_cursor = 50;
inline constexpr std::int64_t seeds_per_redraw = 10000;
inline constexpr std::int64_t seed_bound_per_pixel = 10;

constexpr std::int64_t seed_bound(int width, int height) {
    return std::int64_t{width} * height * seed_bound_per_pixel;
}

inline void grow_rect(Rect& r, int x0, int x1, int y) {
    r = rect_union(r, Rect{x0, y, x1 + 1, y + 1});
}

inline void report_seed(const FillProgress& progress, const SeedFillResult& result) {
    if (progress.busy && result.seeds % seeds_per_busy_cursor == 0) progress.busy();
    if (progress.redraw && (progress.redraw_every_seed || result.seeds % seeds_per_redraw == 0))
        progress.redraw(result.filled);
}

// The scanline seed fill, pixel by pixel: take the first seed, fill rightwards from it and then
// leftwards from the pixel before it while pixels are inside, appending a seed wherever the row
// above or below turns from outside to inside; stop when no seed is left or at the bound.
// `inside(x, y)` must turn false once `fill(x, y)` has run. The plain form, also the reference the
// fast fills are checked against.
template <class Inside, class Fill>
SeedFillResult seed_fill(int width, int height, Point click, Inside&& inside, Fill&& fill,
                         const FillProgress& progress = {}) {
    SeedFillResult result;
    if (click.x < 0 || click.y < 0 || click.x >= width || click.y >= height) return result;
    SeedQueue queue;
    queue.push(click.x, click.y);
    const std::int64_t bound = seed_bound(width, height);
    const auto scan = [&](int x, int y, int step) {
        bool above = false, below = false;
        const int first = x;
        int last = x - step;
        for (; x >= 0 && x < width && inside(x, y); x += step) {
            fill(x, y);
            last = x;
            if (y > 0) {
                const bool in = inside(x, y - 1);
                if (in && !above) queue.push(x, y - 1);
                above = in;
            }
            if (y + 1 < height) {
                const bool in = inside(x, y + 1);
                if (in && !below) queue.push(x, y + 1);
                below = in;
            }
        }
        if (last != first - step) grow_rect(result.filled, std::min(first, last), std::max(first, last), y);
    };
    while (!queue.empty() && result.seeds < bound) {
        const Point seed = queue.front();
        scan(seed.x, seed.y, 1);
        scan(seed.x - 1, seed.y, -1);
        queue.pop();
        ++result.seeds;
        report_seed(progress, result);
    }
    result.stopped_at_bound = !queue.empty();
    result.peak_queue = queue.peak();
    return result;
}

}  // namespace tav
