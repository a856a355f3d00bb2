#include "operations/connected_fill.hpp"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tav {
namespace {

// The inside test as byte ranges: every byte of the pixel within [low, high] of its lane (lanes
// that are not tested span 0..255), and, unless the thresholds are 0 (then "inside" means the
// seed colour, which is never the fill colour), the tested channels not all of the fill colour.
// Four pixels at a time where SSE2 is there, so scans and probes find span ends by bit masks.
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
            const int end = scan_right(row, seed.x, width, inside);
            const int begin = scan_left(row, seed.x, inside);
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
    static constexpr std::size_t prefetch_distance = 16;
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

    // Inside bits of the n <= 4 pixels from x.
    template <class Inside>
    unsigned inside_bits(const std::uint8_t* row, int x, int n, const Inside& inside) const {
        if (x + 4 <= tested_.width) return inside.four(row + 4 * x) & ((1u << n) - 1);
        unsigned bits = 0;
        for (int i = 0; i < n; ++i) bits |= static_cast<unsigned>(inside(load_pixel(row + 4 * (x + i)))) << i;
        return bits;
    }

    // The probes of the rows above and below along one scan, from `from` up to before `to` (step 1)
    // or down to after `to` (step -1): a seed wherever a row turns from outside to inside, taken
    // four pixels at a time; above before below at the same pixel, as the plain fill does.
    template <class Inside>
    void probe(int from, int to, int step, int y, const Inside& inside) {
        const std::uint8_t* rows[2] = {y > 0 ? tested_.at(0, y - 1) : nullptr,
                                       y + 1 < tested_.height ? tested_.at(0, y + 1) : nullptr};
        const int row_y[2] = {y - 1, y + 1};
        unsigned before[2] = {0, 0};  // whether the last pixel probed was inside
        for (int x = from; x != to;) {
            const int n = std::min(4, step > 0 ? to - x : x - to);
            const int first = step > 0 ? x : x - n + 1;  // the lowest pixel of the group
            unsigned starts[2] = {0, 0};
            for (int k = 0; k < 2; ++k) {
                if (!rows[k]) continue;
                const unsigned in = inside_bits(rows[k], first, n, inside);
                if (step > 0) {
                    starts[k] = in & ~((in << 1) | before[k]);
                    before[k] = (in >> (n - 1)) & 1u;
                } else {
                    starts[k] = in & ~((in >> 1) | (before[k] << (n - 1)));
                    before[k] = in & 1u;
                }
            }
            for (unsigned any = starts[0] | starts[1]; any != 0;) {
                const int i = step > 0 ? std::countr_zero(any) : 31 - std::countl_zero(any);
                if (starts[0] >> i & 1u) queue_.push(first + i, row_y[0]);
                if (starts[1] >> i & 1u) queue_.push(first + i, row_y[1]);
                any &= ~(1u << i);
            }
            x += step * n;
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
