#include "image/render_layer.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "common/checker.hpp"
#include "image/picture_format.hpp"
#include "image/view_geometry.hpp"

namespace tav {

namespace {

// blend_toward without the table and without branches, in 16-bit steps (|v - c| x a is at most
// 255 x 255), so that the row loops can be vectorised. Same values.
inline std::uint16_t fast_blend(std::uint16_t c, std::uint16_t v, std::uint16_t a) {
    const bool up = v >= c;
    const std::uint16_t d = static_cast<std::uint16_t>(up ? v - c : c - v);
    // div255 kept in 16 bits: p + 1 + (p + 1) / 256 stays below 65536 for p up to 255 x 255.
    const std::uint16_t p = static_cast<std::uint16_t>(d * a);
    const std::uint16_t p1 = static_cast<std::uint16_t>(p + 1);
    const std::uint16_t q = static_cast<std::uint16_t>(static_cast<std::uint16_t>(p1 + (p1 >> 8)) >> 8);
    return static_cast<std::uint16_t>(up ? c + q : c - q);
}

// An RGBA pixel as R | G << 8 | B << 16 | A << 24.
inline std::uint32_t load_rgba(const std::uint8_t* p) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t w;
        std::memcpy(&w, p, 4);
        return w;
    } else {
        return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    }
}

// One render, cut and mirrored. Destination columns run left to right; with left-right
// mirroring they take the source columns from right to left.
struct RenderJob {
    CBitmapView* view;
    const RgbaBuffer* source;
    const RenderOptions* options;
    int dx0, dx1;  // destination (mirrored) data columns
    int y0, y1;    // source rows
    int scale;     // 8 in a cut-out window
    // Checker greys for the two kinds of row, in source column order from the first source column.
    const std::uint8_t* greys[2];
    int source_x0() const { return view->flip_mode & 1 ? view->width - dx1 : dx0; }
};

// Pixels are made in chunks: the colours first, in source order as 32-bit lanes the compiler
// can vectorise, then packed into picture bytes, in reverse for a mirrored window.
constexpr int chunk = 512;

// Display colours as B | G << 8 | R << 16. Plain colours need no arithmetic, only bytes moved
// within 32-bit lanes; over the checkerboard the channels are blended in 16-bit lanes.
template <bool Alpha>
inline std::uint32_t plain_colour(std::uint32_t w) {
    const std::uint32_t a = w >> 24;
    return Alpha ? a | a << 8 | a << 16 : (w & 0xff) << 16 | (w & 0xff00) | ((w >> 16) & 0xff);
}

template <bool Alpha>
inline std::uint32_t checker_colour(std::uint32_t w, std::uint16_t c) {
    const std::uint16_t a = static_cast<std::uint16_t>(w >> 24);
    const std::uint16_t r = fast_blend(c, Alpha ? a : static_cast<std::uint16_t>(w & 0xff), a);
    const std::uint16_t g = fast_blend(c, Alpha ? a : static_cast<std::uint16_t>((w >> 8) & 0xff), a);
    const std::uint16_t b = fast_blend(c, Alpha ? a : static_cast<std::uint16_t>((w >> 16) & 0xff), a);
    return static_cast<std::uint32_t>(b) | static_cast<std::uint32_t>(g) << 8 |
           static_cast<std::uint32_t>(r) << 16;
}

template <bool Alpha, bool Checker>
void colour_chunk(const std::uint8_t* src, const std::uint8_t* greys, std::uint32_t* out, int count) {
    for (int i = 0; i < count; ++i) {
        if constexpr (Checker)
            out[i] = checker_colour<Alpha>(load_rgba(src + 4 * i), greys[i]);
        else
            out[i] = plain_colour<Alpha>(load_rgba(src + 4 * i));
    }
}

// Writes count colours B | G << 8 | R << 16 as B, G, R bytes, last colour first when Reverse;
// four pixels make three words.
template <bool Reverse>
void pack_bgr(const std::uint32_t* in, std::uint8_t* dst, int count) {
    const auto at = [&](int k) { return Reverse ? in[count - 1 - k] : in[k]; };
    int k = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; k + 4 <= count; k += 4, dst += 12) {
            // Three separate stores: one 12-byte copy through the stack stalls store forwarding.
            const std::uint32_t p0 = at(k), p1 = at(k + 1), p2 = at(k + 2), p3 = at(k + 3);
            const std::uint32_t w0 = p0 | p1 << 24, w1 = p1 >> 8 | p2 << 16, w2 = p2 >> 16 | p3 << 8;
            std::memcpy(dst, &w0, 4);
            std::memcpy(dst + 4, &w1, 4);
            std::memcpy(dst + 8, &w2, 4);
        }
    }
    for (; k < count; ++k, dst += 3) {
        dst[0] = static_cast<std::uint8_t>(at(k));
        dst[1] = static_cast<std::uint8_t>(at(k) >> 8);
        dst[2] = static_cast<std::uint8_t>(at(k) >> 16);
    }
}

template <bool Alpha, bool Checker, bool Reverse>
void fast_row(const RenderJob& job, int y, int dy, std::uint8_t* dst) {
    const std::uint8_t* greys = job.greys[checker_value(0, dy) == 160 ? 1 : 0];
    const int w = job.view->width;
    const int sx0 = job.source_x0(), sx1 = sx0 + (job.dx1 - job.dx0);
    std::uint32_t colours[chunk];
    for (int sx = sx0; sx < sx1; sx += chunk) {
        const int count = std::min(chunk, sx1 - sx);
        // Without the checker there are no greys, and no pointer may be moved from null.
        colour_chunk<Alpha, Checker>(job.source->at(sx, y), Checker ? greys + (sx - sx0) : nullptr, colours,
                                     count);
        const int first_dx = Reverse ? w - sx - count : sx;
        pack_bgr<Reverse>(colours, dst + 3 * (first_dx - job.dx0), count);
    }
}

// With a tone or mask hook on, pixel by pixel in the order of the reference.
template <bool Alpha, bool Checker, bool Reverse>
void hook_row(const RenderJob& job, int y, int dy, std::uint8_t* dst) {
    const RenderOptions& o = *job.options;
    for (int dx = job.dx0; dx < job.dx1; ++dx, dst += 3) {
        const int sx = Reverse ? job.view->width - 1 - dx : dx;
        const std::uint8_t* p = job.source->at(sx, y);
        const int a = p[3];
        int r = Alpha ? a : p[0], g = Alpha ? a : p[1], b = Alpha ? a : p[2];
        if (o.layer_tone) layer_tone_pixel(o, sx, y, r, g, b, a);
        if (o.screen_tone) screen_tone_pixel(o, dx + o.origin_x, dy + o.origin_y, r, g, b, a);
        if constexpr (Checker) {
            const int c = checker_value(dx, dy);
            r = checker_blend(c, r, a);
            g = checker_blend(c, g, a);
            b = checker_blend(c, b, a);
        }
        if (o.mask.mask_on == 1) mask_tint_pixel(o.mask, r, g, b, a);
        dst[0] = static_cast<std::uint8_t>(b);
        dst[1] = static_cast<std::uint8_t>(g);
        dst[2] = static_cast<std::uint8_t>(r);
    }
}

// Spreads a row of data pixels into scale x scale blocks of the picture, cut to the picture.
void write_blocks(CDIB& dib, const std::uint8_t* row, int dx0, int count, int dy, int scale) {
    const int bx0 = dx0 * scale;
    const int bx1 = std::min((dx0 + count) * scale, dib.width());
    std::uint8_t* first = dib.row(dy * scale) + 3 * bx0;
    for (int bx = bx0; bx < bx1; ++bx) std::memcpy(first + 3 * (bx - bx0), row + 3 * ((bx - bx0) / scale), 3);
    const int by1 = std::min((dy + 1) * scale, dib.height());
    for (int by = dy * scale + 1; by < by1; ++by) std::memcpy(dib.row(by) + 3 * bx0, first, 3 * (bx1 - bx0));
}

// The screen tone alone, through the display plan: no per-pixel branches.
template <bool Reverse>
void tone_row(const RenderJob& job, const ToneDisplayPlan& plan, int y, int dy, std::uint8_t* dst) {
    const RenderOptions& o = *job.options;
    const int w = job.view->width;
    const int sx0 = job.source_x0(), sx1 = sx0 + (job.dx1 - job.dx0);
    if constexpr (!Reverse) {
        tone_display_bgr(plan, sx0 + o.origin_x, dy + o.origin_y, job.source->at(sx0, y),
                         dst + 3 * (sx0 - job.dx0), sx1 - sx0);
        return;
    }
    std::uint32_t colours[chunk];
    for (int sx = sx0; sx < sx1; sx += chunk) {
        const int count = std::min(chunk, sx1 - sx);
        // Source pixel sx shows at destination column sx, or w - 1 - sx when mirrored.
        const int first_dx = Reverse ? w - 1 - sx : sx;
        tone_display_colours(plan, first_dx + o.origin_x, dy + o.origin_y, job.source->at(sx, y), colours,
                             count, Reverse);
        pack_bgr<Reverse>(colours, dst + 3 * ((Reverse ? w - sx - count : sx) - job.dx0), count);
    }
}

template <bool Reverse>
void render_tone_rows(const RenderJob& job, const ToneDisplayPlan& plan) {
    CDIB& dib = job.view->picture();
    std::vector<std::uint8_t> scratch(job.scale > 1 ? 3 * static_cast<std::size_t>(job.dx1 - job.dx0) : 0);
    for (int y = job.y0; y < job.y1; ++y) {
        const int dy = mirror_y(*job.view, y);
        if (dy < 0 || dy * job.scale >= dib.height()) continue;
        std::uint8_t* dst = job.scale == 1 ? dib.row(dy) + 3 * job.dx0 : scratch.data();
        tone_row<Reverse>(job, plan, y, dy, dst);
        if (job.scale > 1) write_blocks(dib, scratch.data(), job.dx0, job.dx1 - job.dx0, dy, job.scale);
    }
}

template <bool Alpha, bool Checker, bool Reverse, bool Hooks>
void render_rows(const RenderJob& job) {
    CDIB& dib = job.view->picture();
    std::vector<std::uint8_t> scratch(job.scale > 1 ? 3 * static_cast<std::size_t>(job.dx1 - job.dx0) : 0);
    for (int y = job.y0; y < job.y1; ++y) {
        const int dy = mirror_y(*job.view, y);
        if (dy < 0 || dy * job.scale >= dib.height()) continue;
        std::uint8_t* dst = job.scale == 1 ? dib.row(dy) + 3 * job.dx0 : scratch.data();
        if constexpr (Hooks)
            hook_row<Alpha, Checker, Reverse>(job, y, dy, dst);
        else
            fast_row<Alpha, Checker, Reverse>(job, y, dy, dst);
        if (job.scale > 1) write_blocks(dib, scratch.data(), job.dx0, job.dx1 - job.dx0, dy, job.scale);
    }
}

using RowsFunction = void (*)(const RenderJob&);

template <int Index>
constexpr RowsFunction rows_for() {
    return &render_rows<(Index & 1) != 0, (Index & 2) != 0, (Index & 4) != 0, (Index & 8) != 0>;
}

// Chosen once per render, so the pixel loops carry no branches on the display state.
constexpr std::array<RowsFunction, 16> rows_table = {
    rows_for<0>(),  rows_for<1>(),  rows_for<2>(),  rows_for<3>(),  rows_for<4>(),  rows_for<5>(),
    rows_for<6>(),  rows_for<7>(),  rows_for<8>(),  rows_for<9>(),  rows_for<10>(), rows_for<11>(),
    rows_for<12>(), rows_for<13>(), rows_for<14>(), rows_for<15>(),
};

}  // namespace

void render_layer(CBitmapView& view, const RgbaBuffer& source, Rect rect, const RenderOptions& options) {
    if (!view.document || !is_24bit_picture(view.picture())) return;
    const int x0 = std::max(rect.x0, 0), y0 = std::max(rect.y0, 0);
    const int x1 = std::min({rect.x1, source.width, view.width});
    const int y1 = std::min({rect.y1, source.height, view.height});
    if (x1 <= x0 || y1 <= y0) return;

    const bool reverse = (view.flip_mode & 1) != 0;
    const int scale = picture_scale(view);
    const int picture_columns = (view.picture().width() + scale - 1) / scale;
    RenderJob job{
        &view, &source, &options, reverse ? view.width - x1 : x0, reverse ? view.width - x0 : x1, y0,
        y1,    scale,   {}};
    job.dx0 = std::max(job.dx0, 0);
    job.dx1 = std::min(job.dx1, picture_columns);
    if (job.dx1 <= job.dx0) return;

    std::vector<std::uint8_t> greys;
    if (view.checker_display == 1) {
        const int count = job.dx1 - job.dx0, sx0 = job.source_x0();
        greys.resize(2 * static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const int dx = mirror_x(view, sx0 + i);
            greys[i] = static_cast<std::uint8_t>(checker_value(dx, 0));
            greys[count + i] = static_cast<std::uint8_t>(checker_value(dx, 20));
        }
        job.greys[0] = greys.data();
        job.greys[1] = greys.data() + count;
    }

    // The plain screen tone has its own row path; everything else goes pixel by pixel.
    if (options.screen_tone && !options.layer_tone && !options.mask_tints() && view.checker_display != 1 &&
        view.display_channel == 1) {
        const ToneDisplayPlan plan = plan_tone_display(options.screen_tone_map);
        if (plan.ready) {
            (reverse ? render_tone_rows<true> : render_tone_rows<false>)(job, plan);
            return;
        }
    }

    const int index = (view.display_channel == 2 ? 1 : 0) | (view.checker_display == 1 ? 2 : 0) |
                      (reverse ? 4 : 0) | (options.needs_hooks() ? 8 : 0);
    rows_table[index](job);
}

}  // namespace tav
