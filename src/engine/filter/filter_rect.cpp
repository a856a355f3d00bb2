#include "filter/filter_rect.hpp"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "filter/filter_neighbourhoods.hpp"
#include "filter/filter_pixel.hpp"
#include "filter/filter_run_setup.hpp"

namespace tav {

namespace {

using namespace filter_run;

// ---------------------------------------------------------------------------------------------
// Band by band with a copied work band; the common image-variant runs go through whole-row loops.

// Which whole-row loops a run can take. They divide in float, which truncates exactly while
// every sum stays below 2^24 in size; the narrow ones keep every intermediate in 16 bits, which
// the weights of the panel and the presets always allow.
enum class RowLoops { none, narrow, wide };

RowLoops row_loops_for(const RunSetup& rs) {
    if (rs.paper || rs.step != 1) return RowLoops::none;
    long long sums = 0;
    for (int w : rs.kernel.weights) sums += std::llabs(w) * 255;
    long long bases = 255;
    if (!rs.rule.own_base)
        for (int b : rs.rule.base) bases = std::max(bases, std::llabs(b));
    // Folding takes 510 - v.
    const long long largest = sums + bases + 510;
    if (largest < 32768) return RowLoops::narrow;
    if (largest < (1 << 24)) return RowLoops::wide;
    return RowLoops::none;
}

bool identity_map(const FilterKernel& k) {
    for (int v = 0; v < 256; ++v)
        if (k.sample_map[v] != v) return false;
    return true;
}

// A run of work-band columns read from consecutive source columns.
struct Segment {
    int first;   // work column
    int source;  // source column
    int count;
};

template <class T>
struct RowSums {
    std::vector<T> sums, base;
};

struct RowScratch {
    RowSums<std::int16_t> narrow;
    RowSums<std::int32_t> wide;
    std::vector<std::uint8_t> out;

    template <class T>
    RowSums<T>& sums() {
        if constexpr (sizeof(T) == 2)
            return narrow;
        else
            return wide;
    }
};

class BandFilter {
public:
    explicit BandFilter(const RunSetup& rs) : rs_(rs) {
        const Rect& r = rs.rect;
        width_ = r.x1 - r.x0;
        stride_ = 4 * (width_ + 2);
        work_.resize(static_cast<std::size_t>(stride_) * (filter_band_rows + 2));
        // Border columns hold the nearest picture column; with a layer that is then clamped into
        // the layer as well.
        source_x_.resize(width_ + 2);
        for (int j = 0; j < width_ + 2; ++j) {
            const int px = std::clamp(r.x0 - 1 + j, 0, rs.src.width - 1);
            source_x_[j] = rs.src.layer ? rs.src.layer_x(px) : px;
        }
        for (int j = 0; j < width_ + 2; ++j) {
            if (!segments_.empty() && source_x_[j] == segments_.back().source + segments_.back().count)
                ++segments_.back().count;
            else
                segments_.push_back({j, source_x_[j], 1});
        }
        loops_ = row_loops_for(rs);
        if (loops_ != RowLoops::none) {
            map_ = rs.alpha_ref || !identity_map(rs.kernel);
            if (map_) mapped_.resize(work_.size());
            if (!rs.rule.own_base) {
                const std::size_t n = 4 * static_cast<std::size_t>(width_);
                narrow_base_.resize(loops_ == RowLoops::narrow ? n : 0);
                wide_base_.resize(loops_ == RowLoops::wide ? n : 0);
                for (std::size_t i = 0; i < n; ++i) {
                    const int b = rs.rule.base[i & 3] == 128 ? 127 : rs.rule.base[i & 3];
                    if (loops_ == RowLoops::narrow)
                        narrow_base_[i] = static_cast<std::int16_t>(b);
                    else
                        wide_base_[i] = b;
                }
            }
        }
    }

    RowScratch scratch() const {
        const std::size_t n = 4 * static_cast<std::size_t>(width_);
        RowScratch sc;
        sc.out.resize(n);
        if (loops_ == RowLoops::narrow)
            sc.narrow = {std::vector<std::int16_t>(n), std::vector<std::int16_t>(n)};
        if (loops_ == RowLoops::wide) sc.wide = {std::vector<std::int32_t>(n), std::vector<std::int32_t>(n)};
        return sc;
    }

    // Work rows j0 .. j1 - 1 of the band starting at picture row y0 (work row 0 is the row above).
    void copy_rows(int y0, int j0, int j1) {
        for (int j = j0; j < j1; ++j) {
            const int py = std::clamp(y0 - 1 + j, 0, rs_.src.height - 1);
            std::uint8_t* dst = work_.data() + static_cast<std::size_t>(j) * stride_;
            if (rs_.src.layer) {
                const std::uint8_t* src = rs_.src.layer->pixels.at(0, rs_.src.layer_y(py));
                for (const Segment& s : segments_)
                    std::memcpy(dst + 4 * s.first, src + 4 * s.source, 4 * static_cast<std::size_t>(s.count));
            } else {
                const std::uint8_t* src = rs_.src.picture->row(py);
                for (int x = 0; x < width_ + 2; ++x) {
                    const std::uint8_t* p = src + 3 * source_x_[x];
                    dst[4 * x] = p[2];
                    dst[4 * x + 1] = p[1];
                    dst[4 * x + 2] = p[0];
                    dst[4 * x + 3] = 0;
                }
            }
            if (map_) map_row(dst, mapped_.data() + static_cast<std::size_t>(j) * stride_);
        }
    }

    // Output rows i0 .. i1 - 1 of the band (picture rows y0 + i), each filtered and written.
    void filter_rows(int y0, int i0, int i1, RowScratch& sc) {
        for (int i = i0; i < i1; ++i) {
            const int py = y0 + i;
            if ((py - rs_.rect.y0) % rs_.step != 0) continue;
            if (loops_ == RowLoops::narrow)
                filter_row_fast<std::int16_t>(i, sc, narrow_base_);
            else if (loops_ == RowLoops::wide)
                filter_row_fast<std::int32_t>(i, sc, wide_base_);
            else
                filter_row_pixels(i, py, sc);
            write_row(py, work_.data() + static_cast<std::size_t>(i + 1) * stride_ + 4, sc.out.data());
        }
    }

private:
    void map_row(const std::uint8_t* src, std::uint8_t* dst) const {
        const auto& m = rs_.kernel.sample_map;
        const int n = width_ + 2;
        if (rs_.alpha_ref) {
            for (int x = 0; x < n; ++x) {
                const std::uint8_t a = m[src[4 * x + 3]];
                dst[4 * x] = dst[4 * x + 1] = dst[4 * x + 2] = dst[4 * x + 3] = a;
            }
        } else {
            for (int x = 0; x < 4 * n; ++x) dst[x] = m[src[x]];
        }
    }

    // Work row i of the sample band and the two below it give output row i. T holds every
    // intermediate value (see row_loops_for), so the loops stay in T-wide vector lanes.
    template <class T>
    void filter_row_fast(int i, RowScratch& scratch, const std::vector<T>& base_pattern) const {
        const std::uint8_t* band = map_ ? mapped_.data() : work_.data();
        const std::uint8_t* r0 = band + static_cast<std::size_t>(i) * stride_;
        const std::uint8_t* r1 = r0 + stride_;
        const std::uint8_t* r2 = r1 + stride_;
        const int n = 4 * width_;
        RowSums<T>& sc = scratch.sums<T>();
        T* sum = sc.sums.data();
        const auto& w = rs_.kernel.weights;
        const T w0 = static_cast<T>(w[0]), w1 = static_cast<T>(w[1]), w2 = static_cast<T>(w[2]),
                w3 = static_cast<T>(w[3]), w4 = static_cast<T>(w[4]), w5 = static_cast<T>(w[5]),
                w6 = static_cast<T>(w[6]), w7 = static_cast<T>(w[7]), w8 = static_cast<T>(w[8]);
        for (int k = 0; k < n; ++k)
            sum[k] =
                static_cast<T>(w0 * r0[k] + w1 * r0[k + 4] + w2 * r0[k + 8] + w3 * r1[k] + w4 * r1[k + 4] +
                               w5 * r1[k + 8] + w6 * r2[k] + w7 * r2[k + 4] + w8 * r2[k + 8]);

        const int d = rs_.kernel.divisor;
        if (d == -1) {
            for (int k = 0; k < n; ++k) sum[k] = static_cast<T>(-sum[k]);
        } else if (d != 1) {
            const float fd = static_cast<float>(d);
            for (int k = 0; k < n; ++k) sum[k] = static_cast<T>(static_cast<float>(sum[k]) / fd);
        }

        const T* base = base_pattern.data();
        if (rs_.rule.own_base) {
            own_base_row(work_.data() + static_cast<std::size_t>(i + 1) * stride_ + 4, sc.base.data());
            base = sc.base.data();
        }
        std::uint8_t* out = scratch.out.data();
        if (rs_.kernel.fold) {
            for (int k = 0; k < n; ++k) {
                T v = static_cast<T>(base[k] + sum[k]);
                v = v > 255 ? static_cast<T>(510 - v) : v;
                v = v < 0 ? static_cast<T>(-v) : v;
                out[k] = static_cast<std::uint8_t>(v & 255);
            }
        } else {
            for (int k = 0; k < n; ++k)
                out[k] = static_cast<std::uint8_t>(std::clamp<T>(static_cast<T>(base[k] + sum[k]), 0, 255));
        }
        if (rs_.rule.grey)
            for (int x = 0; x < width_; ++x) {
                std::uint8_t* p = out + 4 * x;
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>((p[0] + p[1] + p[2]) / 3);
            }
    }

    // The pixels' own values as bases, as filter_pixel takes them.
    template <class T>
    void own_base_row(const std::uint8_t* centre, T* base) const {
        const auto adjust = [](int b) { return static_cast<T>(b == 128 ? 127 : b); };
        for (int x = 0; x < width_; ++x) {
            const std::uint8_t* p = centre + 4 * x;
            T* b = base + 4 * x;
            if (rs_.rule.grey) {
                b[0] = b[1] = b[2] = adjust((p[0] + p[1] + p[2]) / 3);
            } else {
                b[0] = adjust(p[0]);
                b[1] = adjust(p[1]);
                b[2] = adjust(p[2]);
            }
            b[3] = adjust(rs_.rule.invert ? 255 - p[3] : p[3]);
        }
    }

    // Everything else: each taken pixel through filter_pixel.
    void filter_row_pixels(int i, int py, RowScratch& sc) const {
        const std::uint8_t* centre_row = work_.data() + static_cast<std::size_t>(i + 1) * stride_ + 4;
        for (int x = 0; x < width_; x += rs_.step) {
            const std::uint8_t* p = centre_row + 4 * x;
            const Rgba pixel{p[0], p[1], p[2], p[3]};
            Rgba r;
            if (rs_.paper) {
                r = filter_pixel_shared(rs_.kernel, rs_.rule, pixel,
                                        paper_samples(rs_.paper, rs_.rect.x0 + x, py));
            } else {
                r = filter_pixel(rs_.kernel, rs_.rule, pixel,
                                 [&](int c) { return rgba_samples(p, stride_, rs_.plane(c)); });
            }
            std::uint8_t* o = sc.out.data() + 4 * x;
            o[0] = static_cast<std::uint8_t>(r.r);
            o[1] = static_cast<std::uint8_t>(r.g);
            o[2] = static_cast<std::uint8_t>(r.b);
            o[3] = static_cast<std::uint8_t>(r.a);
        }
    }

    // `before` and `out` hold the row's pixels from the rectangle's left edge.
    void write_row(int py, const std::uint8_t* before, const std::uint8_t* out) const {
        const int x0 = rs_.rect.x0;
        if (rs_.shown) {
            for (int x = 0; x < width_; x += rs_.step)
                if (rs_.writable(before[4 * x + 3])) rs_.draw(x0 + x, py, before + 4 * x, out + 4 * x);
        } else {
            std::uint8_t* prow = rs_.src.picture->row(py) + 3 * static_cast<std::size_t>(x0);
            if (rs_.step == 1 && !rs_.mask_on && little_endian)
                draw_all(prow, out);
            else
                draw_taken(prow, before, out);
        }

        // Only runs that are not tests write the layer, and those take every pixel.
        if (rs_.test || !rs_.src.layer) return;
        const long long ly = static_cast<long long>(py) + rs_.src.oy;
        if (ly < 0 || ly >= rs_.src.layer_height) return;
        // Rectangle columns that lie on the layer.
        const int from = clamp_to(-static_cast<long long>(rs_.src.ox) - x0, 0, width_);
        const int to = clamp_to(static_cast<long long>(rs_.src.layer_width) - rs_.src.ox - x0, 0, width_);
        if (from >= to) return;
        std::uint8_t* lrow = rs_.src.layer->pixels.at(x0 + from + rs_.src.ox, static_cast<int>(ly));
        if (little_endian)
            store_layer(lrow, before + 4 * from, out + 4 * from, to - from);
        else
            store_layer_bytes(lrow, before + 4 * from, out + 4 * from, to - from);
    }

    static constexpr bool little_endian = std::endian::native == std::endian::little;

    // Every pixel, unmasked: each pixel's three bytes go out as one 4-byte store whose last byte
    // the next pixel overwrites; the last pixel is stored byte by byte so nothing past it changes.
    void draw_all(std::uint8_t* p, const std::uint8_t* out) const {
        if (rs_.shows_alpha)
            draw_overlapping(p, out, [](std::uint32_t o) { return (o >> 24) * 0x010101u; });
        else
            draw_overlapping(
                p, out, [](std::uint32_t o) { return (o >> 16 & 0xFF) | (o & 0xFF00) | (o & 0xFF) << 16; });
        rs_.store_picture_pixel(p + 3 * (width_ - 1), out + 4 * (width_ - 1));
    }

    template <class Colour>
    void draw_overlapping(std::uint8_t* p, const std::uint8_t* out, Colour colour) const {
        for (int x = 0; x + 1 < width_; ++x) {
            std::uint32_t o;
            std::memcpy(&o, out + 4 * x, 4);
            const std::uint32_t v = colour(o);
            std::memcpy(p + 3 * x, &v, 4);
        }
    }

    void draw_taken(std::uint8_t* p, const std::uint8_t* before, const std::uint8_t* out) const {
        for (int x = 0; x < width_; x += rs_.step) {
            if (rs_.writable(before[4 * x + 3])) rs_.store_picture_pixel(p + 3 * x, out + 4 * x);
        }
    }

    // Whole pixels: the old pixel keeps its alpha (RGB window) or its colour (alpha window), and
    // a masked pixel stays as it was.
    void store_layer(std::uint8_t* l, const std::uint8_t* before, const std::uint8_t* out, int n) const {
        const std::uint32_t keep = rs_.shows_alpha ? 0x00FFFFFFu : 0xFF000000u;
        if (!rs_.mask_on) {
            for (int x = 0; x < n; ++x) {
                std::uint32_t old, o;
                std::memcpy(&old, l + 4 * x, 4);
                std::memcpy(&o, out + 4 * x, 4);
                const std::uint32_t v = (old & keep) | (o & ~keep);
                std::memcpy(l + 4 * x, &v, 4);
            }
            return;
        }
        const std::uint32_t open = static_cast<std::uint32_t>(rs_.mask_value);
        for (int x = 0; x < n; ++x) {
            std::uint32_t old, o, b;
            std::memcpy(&old, l + 4 * x, 4);
            std::memcpy(&o, out + 4 * x, 4);
            std::memcpy(&b, before + 4 * x, 4);
            const std::uint32_t v = (b >> 24) == open ? (old & keep) | (o & ~keep) : old;
            std::memcpy(l + 4 * x, &v, 4);
        }
    }

    void store_layer_bytes(std::uint8_t* l, const std::uint8_t* before, const std::uint8_t* out,
                           int n) const {
        for (int x = 0; x < n; ++x)
            if (rs_.writable(before[4 * x + 3])) rs_.store_layer_pixel(l + 4 * x, out + 4 * x);
    }

    const RunSetup& rs_;
    int width_ = 0;
    int stride_ = 0;
    std::vector<std::uint8_t> work_;
    std::vector<std::uint8_t> mapped_;
    std::vector<int> source_x_;
    std::vector<Segment> segments_;
    std::vector<std::int16_t> narrow_base_;
    std::vector<std::int32_t> wide_base_;
    RowLoops loops_ = RowLoops::none;
    bool map_ = false;
};

// Two threads pay for their start and the per-band hand-overs only on larger runs.
int threads_for(const Rect& r, int max_threads) {
    const long long pixels = static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0);
    if (pixels < 64 * 1024 || r.x1 - r.x0 < 128 || max_threads == 1) return 1;
    return std::thread::hardware_concurrency() >= 2 ? 2 : 1;
}

void run_bands(BandFilter& bf, const RunSetup& rs, const std::function<void(Rect)>& band_done, int threads) {
    const Rect& r = rs.rect;
    std::vector<RowScratch> scratch;
    for (int t = 0; t < threads; ++t) scratch.push_back(bf.scratch());

    std::optional<std::barrier<>> sync(std::in_place, threads);
    std::atomic<bool> stop = false;
    std::exception_ptr failure;
    // Each band is read, filtered and written before the next is read: its border row then sees
    // the rows just written, and every thread's share of a band finishes before the next begins.
    const auto work = [&](int t) {
        for (int y0 = r.y0; y0 < r.y1; y0 += filter_band_rows) {
            const int rows = std::min(filter_band_rows, r.y1 - y0);
            bf.copy_rows(y0, (rows + 2) * t / threads, (rows + 2) * (t + 1) / threads);
            sync->arrive_and_wait();
            bf.filter_rows(y0, rows * t / threads, rows * (t + 1) / threads, scratch[t]);
            sync->arrive_and_wait();
            if (t == 0 && band_done) {
                try {
                    band_done({r.x0, y0, r.x1, y0 + rows});
                } catch (...) {
                    failure = std::current_exception();
                    stop = true;
                }
            }
            // The display may read what the helper would otherwise start changing.
            if (threads > 1) sync->arrive_and_wait();
            if (stop) return;
        }
    };
    {
        std::jthread helper;
        if (threads > 1) {
            try {
                helper = std::jthread(work, 1);
            } catch (const std::system_error&) {
                // No second thread to be had; nothing has been read yet, so run on one.
                threads = 1;
                sync.emplace(1);
            }
        }
        work(0);
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

Rect filter_rect(FilterSettings& s, const FilterColours& c, const FilterRunTarget& target,
                 const FilterRun& run, const std::function<void(Rect band)>& band_done) {
    const std::optional<RunSetup> rs = prepare_run(s, c, target, run);
    if (!rs) return {};
    BandFilter bf(*rs);
    run_bands(bf, *rs, band_done, threads_for(rs->rect, run.max_threads));
    return rs->rect;
}

}  // namespace tav
