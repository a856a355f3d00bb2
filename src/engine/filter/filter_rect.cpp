#include "filter/filter_rect.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stop_token>
#include <system_error>
#include <thread>
#include <vector>

#include "filter/filter_neighbourhoods.hpp"
#include "filter/filter_pixel.hpp"
#include "filter/filter_rows.hpp"
#include "filter/filter_run_setup.hpp"

namespace tav {

namespace {

using namespace filter_run;

// ---------------------------------------------------------------------------------------------
// Band by band with a copied work band; the common image-variant runs go through whole-row loops.

// Which whole-row loops a run can take. The narrow ones keep every intermediate in 16 bits, which
// the weights of the panel and the presets always allow; the wide ones divide in float, which
// truncates exactly while every sum stays below 2^24 in size.
enum class RowLoops { none, narrow, wide };

struct LoopSizes {
    RowLoops loops = RowLoops::none;
    int largest_sum = 0;  // the largest size a weighted sum can reach
};

LoopSizes row_loops_for(const RunSetup& rs) {
    if (rs.paper || rs.step != 1) return {};
    long long sums = 0;
    for (int w : rs.kernel.weights) sums += std::llabs(w) * 255;
    long long bases = 255;
    if (!rs.rule.own_base)
        for (int b : rs.rule.base) bases = std::max(bases, std::llabs(b));
    // Folding takes 510 - v.
    const long long largest = sums + bases + 510;
    if (largest < 32768) return {RowLoops::narrow, static_cast<int>(sums)};
    if (largest < (1 << 24)) return {RowLoops::wide, static_cast<int>(sums)};
    return {};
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

constexpr bool little_endian = std::endian::native == std::endian::little;

// What stays the same for the whole run, shared by its threads: where each work column is read
// from, the bases, and the one row loop that fits the run's options.
class RunPlan {
public:
    RunPlan(const RunSetup& rs, const FilterRowKernels& kernels) : rs(rs), kernels(kernels) {
        const Rect& r = rs.rect;
        width = r.x1 - r.x0;
        stride = 4 * (width + 2);
        // Border columns hold the nearest picture column; with a layer that is then clamped into
        // the layer as well.
        source_x.resize(width + 2);
        for (int j = 0; j < width + 2; ++j) {
            const int px = std::clamp(r.x0 - 1 + j, 0, rs.src.width - 1);
            source_x[j] = rs.src.layer ? rs.src.layer_x(px) : px;
        }
        for (int j = 0; j < width + 2; ++j) {
            if (!segments.empty() && source_x[j] == segments.back().source + segments.back().count)
                ++segments.back().count;
            else
                segments.push_back({j, source_x[j], 1});
        }
        const LoopSizes sizes = row_loops_for(rs);
        loops = sizes.loops;
        if (loops == RowLoops::none) return;
        map = rs.alpha_ref || !identity_map(rs.kernel);

        // Dividing by -d is dividing the negated sum by d, which truncates the same way.
        const long long d = rs.kernel.divisor;
        const long long size = std::llabs(d);
        row.weights = rs.kernel.weights;
        if (d < 0)
            for (int& w : row.weights) w = -w;
        const bool divides = size != 1;
        if (loops == RowLoops::narrow && divides) {
            const std::optional<ExactDivision> e = exact_division(size, sizes.largest_sum);
            if (!e) {
                loops = RowLoops::none;
                map = false;
                return;
            }
            row.division = *e;
        }
        row.divisor = static_cast<float>(size);
        const bool folds = rs.kernel.fold;
        if (loops == RowLoops::narrow) {
            int taps = 0;
            bool uniform = true;
            for (int i = 0; i < 9; ++i) {
                if (row.weights[i] == 0) continue;
                if (taps > 0) uniform = uniform && row.weights[i] == row.weights[row.taps[0]];
                row.taps[taps++] = static_cast<std::uint8_t>(i);
            }
            loop = kernels.narrow(taps, uniform && taps > 1, divides, folds);
        } else {
            loop = kernels.wide(divides, folds);
        }

        if (!rs.rule.own_base) {
            const std::size_t n = 4 * static_cast<std::size_t>(width);
            narrow_base.resize(loops == RowLoops::narrow ? n : 0);
            wide_base.resize(loops == RowLoops::wide ? n : 0);
            for (std::size_t i = 0; i < n; ++i) {
                const int b = rs.rule.base[i & 3] == 128 ? 127 : rs.rule.base[i & 3];
                if (loops == RowLoops::narrow)
                    narrow_base[i] = static_cast<std::int16_t>(b);
                else
                    wide_base[i] = b;
            }
        }
    }

    // The live source row that picture row py reads (clamped into the picture and the layer).
    std::uint8_t* source_row(int py) const {
        py = std::clamp(py, 0, rs.src.height - 1);
        if (rs.src.layer) return rs.src.layer->pixels.at(0, rs.src.layer_y(py));
        return rs.src.picture->row(py);
    }
    std::size_t source_row_bytes() const {
        return rs.src.layer ? 4 * static_cast<std::size_t>(rs.src.layer_width)
                            : 3 * static_cast<std::size_t>(rs.src.width);
    }

    // A source row into one work-band row.
    void load_row(const std::uint8_t* src, std::uint8_t* dst) const {
        if (rs.src.layer) {
            for (const Segment& s : segments)
                std::memcpy(dst + 4 * s.first, src + 4 * s.source, 4 * static_cast<std::size_t>(s.count));
        } else {
            for (int x = 0; x < width + 2; ++x) {
                const std::uint8_t* p = src + 3 * source_x[x];
                dst[4 * x] = p[2];
                dst[4 * x + 1] = p[1];
                dst[4 * x + 2] = p[0];
                dst[4 * x + 3] = 0;
            }
        }
    }

    void map_row(const std::uint8_t* src, std::uint8_t* dst) const {
        const auto& m = rs.kernel.sample_map;
        const int n = width + 2;
        if (rs.alpha_ref) {
            for (int x = 0; x < n; ++x) {
                const std::uint8_t a = m[src[4 * x + 3]];
                dst[4 * x] = dst[4 * x + 1] = dst[4 * x + 2] = dst[4 * x + 3] = a;
            }
        } else {
            for (int x = 0; x < 4 * n; ++x) dst[x] = m[src[x]];
        }
    }

    bool taken(int py) const { return (py - rs.rect.y0) % rs.step == 0; }

    const RunSetup& rs;
    const FilterRowKernels& kernels;
    int width = 0;
    int stride = 0;
    std::vector<int> source_x;
    std::vector<Segment> segments;
    RowLoops loops = RowLoops::none;
    bool map = false;
    FilterRowLoop loop = nullptr;
    FilterRowInput row;  // the loop's constants; rows, base and output are set per row
    std::vector<std::int16_t> narrow_base;
    std::vector<std::int32_t> wide_base;
};

// Where one output row goes: the live picture and layer, or copies of their rows.
struct RowTarget {
    bool shown = false;               // drawn through the window's display
    std::uint8_t* picture = nullptr;  // the picture row, when drawn in place
    std::uint8_t* layer = nullptr;    // the layer row (column 0), when the layer is written
};

// One thread's band work: its own work band and output rows over the plan.
class BandWorker {
public:
    explicit BandWorker(const RunPlan& plan) : p_(plan), rs_(plan.rs) {
        work_.resize(static_cast<std::size_t>(p_.stride) * (filter_band_rows + 2));
        if (p_.map) mapped_.resize(work_.size());
        out_.resize(4 * static_cast<std::size_t>(p_.width) * filter_band_rows);
        if (p_.loops == RowLoops::narrow) widened_.resize(3 * static_cast<std::size_t>(strip_lanes + 8));
        if (rs_.rule.own_base) {
            narrow_base_.resize(p_.loops == RowLoops::narrow ? strip_lanes : 0);
            wide_base_.resize(p_.loops == RowLoops::wide ? strip_lanes : 0);
        }
    }

    // Picture row py is read from `row` (a copy of its source row) instead of the live one: it
    // stands at the edge of this worker's rows, where another thread writes the live row.
    void hold_row(int py, std::vector<std::uint8_t> row) {
        held_py_ = py;
        held_ = std::move(row);
    }

    // The bands from picture row y0 to y1, each read, filtered and written before the next is
    // read: its border row then sees the rows just written. after_band is called after each.
    template <class AfterBand>
    void run(int y0, int y1, const AfterBand& after_band) {
        for (int b0 = y0; b0 < y1; b0 += filter_band_rows) {
            const int rows = std::min(filter_band_rows, y1 - b0);
            copy_rows(b0, rows + 2);
            filter_band(b0, rows);
            for (int i = 0; i < rows; ++i) {
                const int py = b0 + i;
                if (p_.taken(py)) write_row(py, before(i), out_row(i), live_target(py));
            }
            if (!after_band(Rect{rs_.rect.x0, b0, rs_.rect.x1, b0 + rows})) return;
        }
    }

    // Source row py as it reads after this run has written it, worked out from the live rows
    // py - 1 .. py + 1 as they are now; used before any thread starts.
    std::vector<std::uint8_t> row_as_written(int py) {
        const std::uint8_t* live = p_.source_row(py);
        std::vector<std::uint8_t> row(live, live + p_.source_row_bytes());
        if (!p_.taken(py)) return row;
        copy_rows(py, 3);
        filter_band(py, 1);
        RowTarget t;
        if (rs_.src.layer) {
            if (!rs_.test) t.layer = row.data();
        } else {
            t.picture = row.data();
        }
        write_row(py, before(0), out_row(0), t);
        return row;
    }

private:
    // Work rows 0 .. count - 1 from picture rows y0 - 1 on (work row 0 is the row above y0).
    void copy_rows(int y0, int count) {
        for (int j = 0; j < count; ++j) {
            const int py = y0 - 1 + j;
            std::uint8_t* dst = work_.data() + static_cast<std::size_t>(j) * p_.stride;
            p_.load_row(py == held_py_ ? held_.data() : p_.source_row(py), dst);
            if (p_.map) p_.map_row(dst, mapped_.data() + static_cast<std::size_t>(j) * p_.stride);
        }
        widened_rows_ = {-1, -1, -1};
    }

    // Output row i's pixels as they were read, from the rectangle's left edge.
    const std::uint8_t* before(int i) const {
        return work_.data() + static_cast<std::size_t>(i + 1) * p_.stride + 4;
    }

    RowTarget live_target(int py) const {
        RowTarget t;
        if (rs_.shown)
            t.shown = true;
        else
            t.picture = rs_.src.picture->row(py);
        // Only runs that are not tests write the layer.
        if (rs_.test || !rs_.src.layer) return t;
        const long long ly = static_cast<long long>(py) + rs_.src.oy;
        if (ly >= 0 && ly < rs_.src.layer_height) t.layer = rs_.src.layer->pixels.at(0, static_cast<int>(ly));
        return t;
    }

    // Output rows 0 .. rows - 1 of the band starting at picture row b0; work row i and the two
    // below it give output row i. The loops go over the band in strips of columns, so that the
    // three rows each output row samples are still in the first-level cache from the row before.
    void filter_band(int b0, int rows) {
        if (!p_.loop) {
            for (int i = 0; i < rows; ++i)
                if (p_.taken(b0 + i)) filter_row_pixels(i, b0 + i);
            return;
        }
        const int n = 4 * p_.width;
        for (int x0 = 0; x0 < n; x0 += strip_lanes) {
            FilterRowInput in = p_.row;
            in.count = std::min(strip_lanes, n - x0);
            widened_rows_ = {-1, -1, -1};
            for (int i = 0; i < rows; ++i) {
                for (int j = 0; j < 3; ++j) in.rows[j] = strip_row(i + j, x0, in.count);
                in.base = strip_base(i, x0, in.count);
                in.out = out_row(i) + x0;
                p_.loop(in);
            }
        }
        if (rs_.rule.grey)
            for (int i = 0; i < rows; ++i)
                for (int x = 0; x < p_.width; ++x) {
                    std::uint8_t* o = out_row(i) + 4 * x;
                    o[0] = o[1] = o[2] = static_cast<std::uint8_t>((o[0] + o[1] + o[2]) / 3);
                }
    }

    std::uint8_t* out_row(int i) { return out_.data() + static_cast<std::size_t>(i) * 4 * p_.width; }

    // Work row j as the loops sample it: mapped when the run maps samples.
    const std::uint8_t* sample_row(int j) const {
        return (p_.map ? mapped_ : work_).data() + static_cast<std::size_t>(j) * p_.stride;
    }

    // The strip of work row j from lane x0 the loops read (count lanes and the two pixels
    // right of them): for the 16-bit loops widened, and the last three kept, as consecutive
    // output rows share two.
    const void* strip_row(int j, int x0, int count) {
        const std::uint8_t* bytes = sample_row(j) + x0;
        if (p_.loops == RowLoops::wide) return bytes;
        const int slot = j % 3;
        std::int16_t* row = widened_.data() + static_cast<std::size_t>(slot) * (strip_lanes + 8);
        if (widened_rows_[slot] != j) {
            p_.kernels.widen(bytes, row, count + 8);
            widened_rows_[slot] = j;
        }
        return row;
    }

    const void* strip_base(int i, int x0, int count) {
        const std::uint8_t* centre = before(i) + x0;
        if (p_.loops == RowLoops::narrow)
            return rs_.rule.own_base ? own_base(centre, count / 4, narrow_base_.data())
                                     : p_.narrow_base.data() + x0;
        return rs_.rule.own_base ? own_base(centre, count / 4, wide_base_.data()) : p_.wide_base.data() + x0;
    }

    // The pixels' own values as bases, as filter_pixel takes them.
    template <class T>
    const T* own_base(const std::uint8_t* centre, int pixels, T* base) const {
        const auto adjust = [](int b) { return static_cast<T>(b == 128 ? 127 : b); };
        for (int x = 0; x < pixels; ++x) {
            const std::uint8_t* q = centre + 4 * x;
            T* b = base + 4 * x;
            if (rs_.rule.grey) {
                b[0] = b[1] = b[2] = adjust((q[0] + q[1] + q[2]) / 3);
            } else {
                b[0] = adjust(q[0]);
                b[1] = adjust(q[1]);
                b[2] = adjust(q[2]);
            }
            b[3] = adjust(rs_.rule.invert ? 255 - q[3] : q[3]);
        }
        return base;
    }

    // Everything else: each taken pixel through filter_pixel.
    void filter_row_pixels(int i, int py) {
        const std::uint8_t* centre_row = before(i);
        for (int x = 0; x < p_.width; x += rs_.step) {
            const std::uint8_t* q = centre_row + 4 * x;
            const Rgba pixel{q[0], q[1], q[2], q[3]};
            Rgba r;
            if (rs_.paper) {
                r = filter_pixel_shared(rs_.kernel, rs_.rule, pixel,
                                        paper_samples(rs_.paper, rs_.rect.x0 + x, py));
            } else {
                r = filter_pixel(rs_.kernel, rs_.rule, pixel,
                                 [&](int c) { return rgba_samples(q, p_.stride, rs_.plane(c)); });
            }
            std::uint8_t* o = out_row(i) + 4 * x;
            o[0] = static_cast<std::uint8_t>(r.r);
            o[1] = static_cast<std::uint8_t>(r.g);
            o[2] = static_cast<std::uint8_t>(r.b);
            o[3] = static_cast<std::uint8_t>(r.a);
        }
    }

    // `before` holds the row's pixels from the rectangle's left edge, as read.
    void write_row(int py, const std::uint8_t* before, const std::uint8_t* out, const RowTarget& t) const {
        const int x0 = rs_.rect.x0, width = p_.width;
        if (t.shown) {
            for (int x = 0; x < width; x += rs_.step)
                if (rs_.writable(before[4 * x + 3])) rs_.draw(x0 + x, py, before + 4 * x, out + 4 * x);
        } else if (t.picture) {
            std::uint8_t* prow = t.picture + 3 * static_cast<std::size_t>(x0);
            if (rs_.step == 1 && !rs_.mask_on)
                (rs_.shows_alpha ? p_.kernels.picture_alpha : p_.kernels.picture_colour)(prow, out, width);
            else
                for (int x = 0; x < width; x += rs_.step)
                    if (rs_.writable(before[4 * x + 3])) rs_.store_picture_pixel(prow + 3 * x, out + 4 * x);
        }
        if (!t.layer) return;
        // Rectangle columns that lie on the layer.
        const int from = clamp_to(-static_cast<long long>(rs_.src.ox) - x0, 0, width);
        const int to = clamp_to(static_cast<long long>(rs_.src.layer_width) - rs_.src.ox - x0, 0, width);
        if (from >= to) return;
        std::uint8_t* l = t.layer + 4 * (static_cast<std::size_t>(x0) + from + rs_.src.ox);
        before += 4 * from;
        out += 4 * from;
        const int n = to - from;
        if (!little_endian) {
            for (int x = 0; x < n; ++x)
                if (rs_.writable(before[4 * x + 3])) rs_.store_layer_pixel(l + 4 * x, out + 4 * x);
            return;
        }
        // The old pixel keeps its alpha (RGB window) or its colour (alpha window).
        const std::uint32_t keep = rs_.shows_alpha ? 0x00FFFFFFu : 0xFF000000u;
        if (rs_.mask_on)
            p_.kernels.layer_masked(l, before, out, n, keep, static_cast<std::uint32_t>(rs_.mask_value));
        else
            p_.kernels.layer_all(l, out, n, keep);
    }

    static constexpr int strip_lanes = 2048;  // a multiple of 4: strips hold whole pixels

    const RunPlan& p_;
    const RunSetup& rs_;
    std::vector<std::uint8_t> work_;
    std::vector<std::uint8_t> mapped_;
    std::vector<std::uint8_t> out_;  // the band's output rows
    std::vector<std::int16_t> widened_;
    std::array<int, 3> widened_rows_{-1, -1, -1};  // the work row each widened row holds
    std::vector<std::int16_t> narrow_base_;
    std::vector<std::int32_t> wide_base_;
    int held_py_ = -2;  // no picture row is -2: the row above the picture is -1
    std::vector<std::uint8_t> held_;
};

// Two threads pay for their start only on larger runs; each takes one half of the bands. A run
// asked for two gets them whenever it has two bands.
int threads_for(const Rect& r, int max_threads) {
    if (max_threads == 1 || r.y1 - r.y0 <= filter_band_rows) return 1;
    if (max_threads >= 2) return 2;
    const long long pixels = static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0);
    if (pixels < 64 * 1024 || r.x1 - r.x0 < 128) return 1;
    return std::thread::hardware_concurrency() >= 2 ? 2 : 1;
}

// The band edge nearest the middle where the rectangle splits between two threads, or nothing.
// Only the two rows at the seam are shared: the upper half reads the row below the seam, which
// the lower half writes, and the lower half reads the row above it, which the upper half writes.
// That holds when both rows read their own source row, not one clamped into the layer.
std::optional<int> seam_for(const RunSetup& rs) {
    const Rect& r = rs.rect;
    const int bands = (r.y1 - r.y0 + filter_band_rows - 1) / filter_band_rows;
    if (bands < 2) return std::nullopt;
    const int upper = std::clamp((r.y1 - r.y0 + filter_band_rows) / (2 * filter_band_rows), 1, bands - 1);
    const int y = r.y0 + upper * filter_band_rows;
    if (rs.src.layer) {
        const long long above = static_cast<long long>(y) - 1 + rs.src.oy, below = above + 1;
        if (above < 0 || below >= rs.src.layer_height) return std::nullopt;
    }
    return y;
}

// The part of the rectangle's rows done, for the progress.
double part_done(const Rect& r, long long rows) {
    return static_cast<double>(rows) / std::max(1, r.y1 - r.y0);
}

void run_one_thread(const RunPlan& plan, const std::function<void(Rect)>& band_done,
                    const WorkProgress& progress) {
    const Rect& r = plan.rs.rect;
    BandWorker worker(plan);
    worker.run(r.y0, r.y1, [&](Rect band) {
        if (band_done) band_done(band);
        if (progress) progress(part_done(r, band.y1 - r.y0));
        return true;
    });
}

// The halves run side by side without waiting for each other. Each starts from copies of the
// shared rows taken before either starts: the upper half from the row below the seam as it is,
// the lower half from the row above the seam as the upper half will leave it.
void run_two_threads(const RunPlan& plan, int seam, const std::function<void(Rect)>& band_done,
                     const WorkProgress& progress) {
    const Rect& r = plan.rs.rect;
    BandWorker upper(plan), lower(plan);
    {
        const std::uint8_t* below = plan.source_row(seam);
        upper.hold_row(seam, {below, below + plan.source_row_bytes()});
    }
    lower.hold_row(seam - 1, lower.row_as_written(seam - 1));

    // The lower half's bands are reported on the calling thread once the upper half's are, so
    // that bands come from the top down, as progress is shown.
    std::atomic<int> lower_done = 0;
    int lower_reported = 0;
    const auto report_lower = [&](int done) {
        for (; lower_reported < done; ++lower_reported) {
            const int y0 = seam + lower_reported * filter_band_rows;
            if (band_done) band_done({r.x0, y0, r.x1, std::min(y0 + filter_band_rows, r.y1)});
        }
    };
    const auto lower_work = [&](std::stop_token stop) {
        lower.run(seam, r.y1, [&](Rect) {
            lower_done.fetch_add(1, std::memory_order_release);
            return !stop.stop_requested();
        });
    };

    std::jthread helper;
    try {
        helper = std::jthread(lower_work);
    } catch (const std::system_error&) {
        // No second thread to be had: the halves run one after the other, from the same copies.
    }
    // A band_done that throws leaves through here; the helper is then stopped at its next band
    // and joined.
    // The progress counts the lower half's finished bands too; it is called here only.
    const auto lower_rows = [&] {
        return std::min<long long>(
            static_cast<long long>(lower_done.load(std::memory_order_acquire)) * filter_band_rows,
            r.y1 - seam);
    };
    upper.run(r.y0, seam, [&](Rect band) {
        if (band_done) band_done(band);
        if (progress) progress(part_done(r, band.y1 - r.y0 + lower_rows()));
        return true;
    });
    if (!helper.joinable()) lower_work(std::stop_token{});
    report_lower(lower_done.load(std::memory_order_acquire));
    if (helper.joinable()) helper.join();
    report_lower(lower_done.load(std::memory_order_acquire));
    if (progress) progress(1);
}

}  // namespace

Rect filter_rect(FilterSettings& s, const FilterColours& c, const FilterRunTarget& target,
                 const FilterRun& run, const std::function<void(Rect band)>& band_done,
                 const WorkProgress& progress) {
    const std::optional<RunSetup> rs = prepare_run(s, c, target, run);
    if (!rs) return {};
    const RunPlan plan(*rs, run.row_kernels ? *run.row_kernels : best_filter_row_kernels());
    const std::optional<int> seam =
        threads_for(rs->rect, run.max_threads) == 2 ? seam_for(*rs) : std::nullopt;
    if (seam)
        run_two_threads(plan, *seam, band_done, progress);
    else
        run_one_thread(plan, band_done, progress);
    return rs->rect;
}

}  // namespace tav
