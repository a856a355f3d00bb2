#include "operations/connected_fill.hpp"

#include <algorithm>
#include <bit>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tav {
namespace {

// The inside test as byte ranges: every byte of the pixel within [low, high] of its lane (lanes
// that are not tested span 0..255), and, unless the thresholds are 0 (then "inside" means the
// seed colour, which is never the fill colour), the tested channels not all of the fill colour.
// Four pixels at a time where SSE2 is there, so scans find run ends by bit masks.
template <bool check_fill>
struct ByteRangeTest {
    std::uint32_t low, high, fill_bits, fill;

    bool operator()(std::uint32_t pixel) const {
        for (int shift = 0; shift < 32; shift += 8) {
            const std::uint32_t v = (pixel >> shift) & 0xffu;
            if (v < ((low >> shift) & 0xffu) || v > ((high >> shift) & 0xffu)) return false;
        }
        return !check_fill || (pixel & fill_bits) != fill;
    }

    // Bit i for the pixel at p + 4 i, i < 4; all four lie in the row.
    unsigned four(const std::uint8_t* p) const {
#if defined(__SSE2__)
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i lo = _mm_set1_epi32(static_cast<int>(low));
        const __m128i hi = _mm_set1_epi32(static_cast<int>(high));
        const __m128i in_bytes = _mm_cmpeq_epi8(_mm_max_epu8(_mm_min_epu8(v, hi), lo), v);
        __m128i in = _mm_cmpeq_epi32(in_bytes, _mm_set1_epi32(-1));
        if (check_fill) {
            const __m128i masked = _mm_and_si128(v, _mm_set1_epi32(static_cast<int>(fill_bits)));
            in = _mm_andnot_si128(_mm_cmpeq_epi32(masked, _mm_set1_epi32(static_cast<int>(fill))), in);
        }
        return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(in)));
#else
        unsigned bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<unsigned>((*this)(load_pixel(p + 4 * i))) << i;
        return bits;
#endif
    }
};

// The lanes of "within t of v" for one channel at `shift`.
void set_range(std::uint32_t& low, std::uint32_t& high, int shift, int value, int t) {
    const auto lo = static_cast<std::uint32_t>(std::max(0, value - t));
    const auto hi = static_cast<std::uint32_t>(std::min(255, value + t));
    low = (low & ~(0xffu << shift)) | lo << shift;
    high = (high & ~(0xffu << shift)) | hi << shift;
}

// A run of filled pixels, [left, right] on row y, waiting for its neighbour rows to be looked
// at: row y + step all along, row y - step only outside [parent_left, parent_right], the run it
// was found from (already filled), unless it has no parent.
struct PendingRun {
    int y, left, right, step, parent_left, parent_right;
    bool has_parent;
};

// The connected fill run by runs: each run is found, filled and pushed once, its neighbour rows
// looked at when it is taken back, leaving out the part of the row it came from that is known to
// be filled. It fills exactly the pixels of the seed fill (the 4-connected inside pixels around
// the click) in another order, with about two inside tests per pixel instead of three. The stack
// holds one entry per run found and not yet taken, 28 bytes each: a layer of W x H pixels can
// have at most W x H runs in all; the benchmark's 4000 x 4000 maze keeps at most about 8000
// waiting (220 KB).
class FastFill {
public:
    FastFill(RgbaBuffer& tested, const FillRule& rule, const FillMirror& mirror, const FillProgress& progress)
        : tested_(tested), mirror_(mirror), progress_(progress) {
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
        const std::uint8_t* row = tested_.at(0, click.y);
        const int end = scan_right(row, click.x, tested_.width, inside);
        const int begin = scan_left(row, click.x, inside);
        fill_run(begin, end, click.y);
        pending_.push_back({click.y, begin, end - 1, 1, 0, -1, false});
        std::size_t peak = 1;
        const std::int64_t bound = seed_bound(tested_.width, tested_.height);
        while (!pending_.empty() && result.seeds < bound) {
            const PendingRun r = pending_.back();
            pending_.pop_back();
            look_along(r.y + r.step, r.left, r.right, r.step, r, inside);
            if (!r.has_parent) {
                look_along(r.y - r.step, r.left, r.right, -r.step, r, inside);
            } else {
                look_along(r.y - r.step, r.left, std::min(r.right, r.parent_left - 1), -r.step, r, inside);
                look_along(r.y - r.step, std::max(r.left, r.parent_right + 1), r.right, -r.step, r, inside);
            }
            peak = std::max(peak, pending_.size());
            ++result.seeds;
            if (progress_.busy || progress_.redraw) {
                result.filled = filled_box();
                report_seed(progress_, result);
            }
        }
        result.filled = filled_box();
        result.stopped_at_bound = !pending_.empty();
        result.peak_queue = peak;
        return result;
    }

private:
    Rect filled_box() const { return x_max_ >= 0 ? Rect{x_min_, y_min_, x_max_ + 1, y_max_ + 1} : Rect{}; }

    // Every inside run of row y that touches [from, to] is filled and pushed.
    template <class Inside>
    void look_along(int y, int from, int to, int step, const PendingRun& parent, const Inside& inside) {
        // Most calls have nothing to look at: they return before the loop is set up.
        if (y < 0 || y >= tested_.height || from > to) return;
        look_along_row(y, from, to, step, parent, inside);
    }

    template <class Inside>
    [[gnu::noinline]] void look_along_row(int y, int from, int to, int step, const PendingRun& parent,
                                          const Inside& inside) {
        const std::uint8_t* row = tested_.at(0, y);
        const int width = tested_.width;
        for (int x = from; x <= to;) {
            x = next_inside(row, x, to, inside);
            if (x > to) return;
            const int begin = x == from ? scan_left(row, x, inside) : x;
            const int end = scan_right(row, x + 1, width, inside);
            fill_run(begin, end, y);
            pending_.push_back({y, begin, end - 1, step, parent.left, parent.right, true});
            x = end + 1;
        }
    }

    // The first inside pixel from x on, or one past `to` when there is none up to it.
    template <class Inside>
    int next_inside(const std::uint8_t* row, int x, int to, const Inside& inside) const {
        for (; x <= to && x + 4 <= tested_.width; x += 4) {
            const unsigned m = inside.four(row + 4 * x);
            if (m != 0) return x + std::countr_zero(m);
        }
        for (; x <= to; ++x)
            if (inside(load_pixel(row + 4 * x))) return x;
        return x;
    }

    // The first pixel at or after x that is not inside (or the width).
    template <class Inside>
    static int scan_right(const std::uint8_t* row, int x, int width, const Inside& inside) {
        for (; x + 4 <= width; x += 4) {
            const unsigned m = inside.four(row + 4 * x);
            if (m != 0xfu) return x + std::countr_one(m);
        }
        while (x < width && inside(load_pixel(row + 4 * x))) ++x;
        return x;
    }

    // The first pixel of the inside run that ends just before x.
    template <class Inside>
    static int scan_left(const std::uint8_t* row, int x, const Inside& inside) {
        for (; x >= 4; x -= 4) {
            const unsigned m = inside.four(row + 4 * (x - 4));
            if (m != 0xfu) return x - std::countl_one(m << 28);
        }
        while (x > 0 && inside(load_pixel(row + 4 * (x - 1)))) --x;
        return x;
    }

    void fill_run(int begin, int end, int y) {
        if (begin >= end) return;
        x_min_ = std::min(x_min_, begin);
        x_max_ = std::max(x_max_, end - 1);
        y_min_ = std::min(y_min_, y);
        y_max_ = std::max(y_max_, y);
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

    RgbaBuffer& tested_;
    const FillMirror& mirror_;
    const FillProgress& progress_;
    std::vector<PendingRun> pending_;
    std::uint32_t keep_ = 0, put_ = 0;
    int x_min_ = std::numeric_limits<int>::max(), x_max_ = -1;
    int y_min_ = std::numeric_limits<int>::max(), y_max_ = -1;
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
    const FillThresholds& t = rule.thresholds;
    std::uint32_t low = 0, high = 0xffffffffu;
    const bool rgb = rule.channel == FillChannel::rgb;
    if (rgb) {
        set_range(low, high, 0, static_cast<int>(seed & 0xff), t.red);
        set_range(low, high, 8, static_cast<int>((seed >> 8) & 0xff), t.green);
        set_range(low, high, 16, static_cast<int>((seed >> 16) & 0xff), t.blue);
    } else {
        set_range(low, high, 24, static_cast<int>(seed >> 24), t.alpha);
    }
    const std::uint32_t fill_bits = rgb ? 0x00ffffffu : 0xff000000u;
    const std::uint32_t fill = pixel_word(rule.colour) & fill_bits;
    FastFill run(tested, rule, mirror, progress);
    const bool exact = rgb ? t.red == 0 && t.green == 0 && t.blue == 0 : t.alpha == 0;
    if (exact) return run.run(click, ByteRangeTest<false>{low, high, fill_bits, fill});
    return run.run(click, ByteRangeTest<true>{low, high, fill_bits, fill});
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
