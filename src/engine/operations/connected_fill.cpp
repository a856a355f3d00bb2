#include "operations/connected_fill.hpp"

#include <algorithm>

namespace tav {
namespace {

// Inside tests on a whole pixel word, one per kind of rule, so the scan loops inline them.
// With all thresholds 0 "inside" is equality with the seed colour, which is never the fill
// colour (the fill does not start then).
struct ExactTest {
    std::uint32_t bits, seed;
    bool operator()(std::uint32_t pixel) const { return (pixel & bits) == seed; }
};

struct RgbRangeTest {
    std::uint32_t fill;
    std::uint32_t low_r, low_g, low_b, span_r, span_g, span_b;
    bool operator()(std::uint32_t pixel) const {
        return ((pixel ^ fill) & 0x00ffffffu) != 0 && (pixel & 0xffu) - low_r <= span_r &&
               ((pixel >> 8) & 0xffu) - low_g <= span_g && ((pixel >> 16) & 0xffu) - low_b <= span_b;
    }
};

struct AlphaRangeTest {
    std::uint32_t fill, low, span;
    bool operator()(std::uint32_t pixel) const {
        const std::uint32_t a = pixel >> 24;
        return a != fill && a - low <= span;
    }
};

// low and span of "within t of v" over 0..255, for an unsigned "value - low <= span" test.
void range_of(int value, int t, std::uint32_t& low, std::uint32_t& span) {
    const int lo = std::max(0, value - t);
    const int hi = std::min(255, value + t);
    low = static_cast<std::uint32_t>(lo);
    span = hi >= lo ? static_cast<std::uint32_t>(hi - lo) : 0;
}

class FastFill {
public:
    FastFill(RgbaBuffer& tested, const FillRule& rule, const FillMirror& mirror, const FillProgress& progress)
        : tested_(tested), rule_(rule), mirror_(mirror), progress_(progress) {
        const std::uint32_t fill = pixel_word(rule.colour);
        if (rule.channel == FillChannel::rgb) {
            keep_ = rule.rgb_and_alpha ? 0u : 0xff000000u;
        } else {
            keep_ = 0x00ffffffu;
        }
        put_ = fill & ~keep_;
    }

    template <class Inside>
    SeedFillResult run(Point click, const Inside& inside) {
        SeedFillResult result;
        queue_.push(click.x, click.y);
        const std::int64_t bound = seed_bound(tested_.width, tested_.height);
        int x_min = tested_.width, x_max = -1, y_min = tested_.height, y_max = -1;
        while (!queue_.empty() && result.seeds < bound) {
            if (queue_.size() > prefetch_distance) prefetch_rows(queue_.peek(prefetch_distance));
            const Point seed = queue_.front();
            const int y = seed.y;
            const std::uint8_t* row = tested_.at(0, y);
            const int width = tested_.width;
            int end = seed.x;
            while (end < width && inside(load_pixel(row + 4 * end))) ++end;
            int begin = seed.x;
            while (begin > 0 && inside(load_pixel(row + 4 * (begin - 1)))) --begin;
            if (begin < end) {
                fill_span(begin, end, y);
                x_min = std::min(x_min, begin);
                x_max = std::max(x_max, end - 1);
                y_min = std::min(y_min, y);
                y_max = std::max(y_max, y);
                probe(seed.x, end, 1, y, inside);
                probe(seed.x - 1, begin - 1, -1, y, inside);
            }
            queue_.pop();
            ++result.seeds;
            if (progress_.busy || progress_.redraw) {
                if (x_max >= 0) result.filled = {x_min, y_min, x_max + 1, y_max + 1};
                report_seed(progress_, result);
            }
        }
        if (x_max >= 0) result.filled = {x_min, y_min, x_max + 1, y_max + 1};
        result.stopped_at_bound = !queue_.empty();
        result.peak_queue = queue_.peak();
        queue_.release();
        return result;
    }

private:
    // A seed's three rows are usually touched for the first time when it is taken, and a fill
    // climbing a narrow corridor would wait on memory for each of them: they are asked for a few
    // seeds ahead instead.
    static constexpr std::size_t prefetch_distance = 12;
    void prefetch_rows(Point seed) const {
        const std::uint8_t* p = tested_.at(seed.x, seed.y);
        const std::size_t stride = static_cast<std::size_t>(tested_.width) * 4;
        __builtin_prefetch(p);
        if (seed.y > 0) __builtin_prefetch(p - stride);
        if (seed.y + 1 < tested_.height) __builtin_prefetch(p + stride);
    }

    void fill_span(int begin, int end, int y) {
        std::uint8_t* row = tested_.at(0, y);
        for (int x = begin; x < end; ++x) {
            std::uint8_t* p = row + 4 * x;
            store_pixel(p, (load_pixel(p) & keep_) | put_);
        }
        RgbaBuffer* target = mirror_.target;
        if (!target) return;
        const int ty = y + mirror_.offset.y;
        if (ty < 0 || ty >= target->height) return;
        const int from = std::max(begin + mirror_.offset.x, 0);
        const int to = std::min(end + mirror_.offset.x, target->width);
        std::uint8_t* trow = target->at(0, ty);
        for (int x = from; x < to; ++x) {
            std::uint8_t* p = trow + 4 * x;
            store_pixel(p, (load_pixel(p) & keep_) | put_);
        }
    }

    // The probes of the rows above and below along one scan, from `from` to before `to`.
    template <class Inside>
    void probe(int from, int to, int step, int y, const Inside& inside) {
        const bool has_above = y > 0;
        const bool has_below = y + 1 < tested_.height;
        const std::uint8_t* above = has_above ? tested_.at(0, y - 1) : nullptr;
        const std::uint8_t* below = has_below ? tested_.at(0, y + 1) : nullptr;
        bool was_above = false, was_below = false;
        if (has_above && has_below) {
            for (int x = from; x != to; x += step) {
                const bool a = inside(load_pixel(above + 4 * x));
                const bool b = inside(load_pixel(below + 4 * x));
                if (a && !was_above) queue_.push(x, y - 1);
                if (b && !was_below) queue_.push(x, y + 1);
                was_above = a;
                was_below = b;
            }
        } else if (has_above || has_below) {
            const std::uint8_t* other = has_above ? above : below;
            const int oy = has_above ? y - 1 : y + 1;
            for (int x = from; x != to; x += step) {
                const bool in = inside(load_pixel(other + 4 * x));
                if (in && !was_above) queue_.push(x, oy);
                was_above = in;
            }
        }
    }

    RgbaBuffer& tested_;
    const FillRule& rule_;
    const FillMirror& mirror_;
    const FillProgress& progress_;
    SeedQueue queue_;
    std::uint32_t keep_ = 0, put_ = 0;
};

bool starts(const RgbaBuffer& tested, Point click, const FillRule& rule) {
    return tested.contains(click.x, click.y) &&
           !has_fill_colour(rule, load_pixel(tested.at(click.x, click.y)));
}

}  // namespace

SeedFillResult connected_fill(RgbaBuffer& tested, Point click, const FillRule& rule, const FillMirror& mirror,
                              const FillProgress& progress) {
    if (!starts(tested, click, rule)) return {};
    const std::uint32_t seed = load_pixel(tested.at(click.x, click.y));
    const std::uint32_t fill = pixel_word(rule.colour);
    const FillThresholds& t = rule.thresholds;
    FastFill run(tested, rule, mirror, progress);
    if (rule.channel == FillChannel::alpha) {
        if (t.alpha == 0) return run.run(click, ExactTest{0xff000000u, seed & 0xff000000u});
        AlphaRangeTest test{fill >> 24, 0, 0};
        range_of(static_cast<int>(seed >> 24), t.alpha, test.low, test.span);
        return run.run(click, test);
    }
    if (t.red == 0 && t.green == 0 && t.blue == 0)
        return run.run(click, ExactTest{0x00ffffffu, seed & 0x00ffffffu});
    RgbRangeTest test{};
    test.fill = fill;
    range_of(static_cast<int>(seed & 0xff), t.red, test.low_r, test.span_r);
    range_of(static_cast<int>((seed >> 8) & 0xff), t.green, test.low_g, test.span_g);
    range_of(static_cast<int>((seed >> 16) & 0xff), t.blue, test.low_b, test.span_b);
    return run.run(click, test);
}

SeedFillResult connected_fill_reference(RgbaBuffer& tested, Point click, const FillRule& rule,
                                        const FillMirror& mirror, const FillProgress& progress) {
    if (!starts(tested, click, rule)) return {};
    const std::uint32_t seed = load_pixel(tested.at(click.x, click.y));
    const auto inside = [&](int x, int y) {
        const std::uint32_t pixel = load_pixel(tested.at(x, y));
        return !has_fill_colour(rule, pixel) && within_thresholds(rule, seed, pixel);
    };
    const auto fill = [&](int x, int y) {
        std::uint8_t* p = tested.at(x, y);
        store_pixel(p, filled_pixel(rule, load_pixel(p)));
        RgbaBuffer* target = mirror.target;
        if (target && target->contains(x + mirror.offset.x, y + mirror.offset.y)) {
            std::uint8_t* t = target->at(x + mirror.offset.x, y + mirror.offset.y);
            store_pixel(t, filled_pixel(rule, load_pixel(t)));
        }
    };
    return seed_fill(tested.width, tested.height, click, inside, fill, progress);
}

Rect fill_dirty_rect(const Rect& filled, int width, int height) {
    if (filled.empty()) return {};
    return rect_intersection({filled.x0 - 1, filled.y0 - 1, filled.x1 + 1, filled.y1 + 1},
                             {0, 0, width, height});
}

}  // namespace tav
