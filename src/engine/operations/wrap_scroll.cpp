/*
 * Scrolls a picture as an endless tile, with an optional linear stretch per axis first and then a
 * wrap-around shift. The shift writes each row as two streamed runs, and a pixel-by-pixel form
 * exists to check it against. The stretch precomputes, for each output index of an axis, two
 * source indices and a mixing fraction, then runs x and then y, each pass reading a copy.
 */
#include "operations/wrap_scroll.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "operations/stream_copy.hpp"
#include "operations/wrap_index.hpp"

namespace tav {
namespace {

bool usable(const RgbaBuffer& pixels) {
    // The byte count must match width x height x 4, so at() stays inside the buffer for every
    // in-range pixel.
    return pixels.width > 0 && pixels.height > 0 &&
           pixels.bytes.size() == static_cast<std::size_t>(pixels.width) * pixels.height * 4;
}

// Where one output index of a stretched axis reads: the first source index, its wrapped
// neighbour and the mixing fraction numerator over `span`.
struct StretchTap {
    int first = 0, second = 0;
    std::int64_t fraction = 0;
};

std::vector<StretchTap> stretch_taps(int size, std::int64_t span) {
    std::vector<StretchTap> taps(size);
    for (int x = 0; x < size; ++x) {
        const std::int64_t p = static_cast<std::int64_t>(x) * size;
        // For width 4 and stretch 4 (span 8), x 1 gives p 4, first 0, second 1 and fraction 4,
        // halfway between. For stretch -2 (span 2), x 3 gives p 12, 12 / 2 = 6, wrapped to 2,
        // fraction 0.
        const int first = wrap_index(p / span, size);
        taps[x] = {first, first + 1 == size ? 0 : first + 1, p % span};
    }
    return taps;
}

std::uint8_t mix(int a, int b, std::int64_t fraction, std::int64_t span) {
    // With a fraction below span, the result stays between a and b, so the byte cast never wraps.
    return static_cast<std::uint8_t>(a + (b - a) * fraction / span);
}

bool stretch_allowed(int size, int stretch) {
    // Worked in 64 bits so that size plus stretch cannot overflow.
    return stretch != 0 && static_cast<std::int64_t>(size) + stretch >= 1;
}

}  // namespace

void wrap_shift_into(const RgbaBuffer& in, RgbaBuffer& out, int dx, int dy) {
    if (!usable(in)) {
        out = {};
        return;
    }
    const int w = in.width, h = in.height;
    // An out buffer of the right size is reused without reallocating.
    if (out.width != w || out.height != h || out.bytes.size() != in.bytes.size()) out = RgbaBuffer(w, h);
    const int shift_x = wrap_index(dx, w), shift_y = wrap_index(dy, h);
    // With width 10 and dx 3, shift_x is 3: the input row's first 7 pixels (head) land at x 3..9
    // and its last 3 (tail) at x 0..2.
    const std::size_t head = static_cast<std::size_t>(w - shift_x) * 4,
                      tail = static_cast<std::size_t>(shift_x) * 4;
    // Each output row is one input row turned by shift_x: its last shift_x pixels come first.
    for (int y = 0; y < h; ++y) {
        // Output row y reads input row (y - shift_y) mod h, so a shift of 2 on height 5 fills row
        // 0 from row 3.
        const std::uint8_t* from = in.at(0, wrap_index(static_cast<std::int64_t>(y) - shift_y, h));
        std::uint8_t* to = out.at(0, y);
        // The input row is read from its start to its end.
        stream_copy(to + tail, from, head);
        stream_copy(to, from + head, tail);
    }
    // One fence after all rows, as stream_copy requires after a run of copies.
    finish_stream_copies();
}

RgbaBuffer wrap_shift_reference(const RgbaBuffer& in, int dx, int dy) {
    if (!usable(in)) return {};
    RgbaBuffer out(in.width, in.height);
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            const std::uint8_t* from = in.at(wrap_index(static_cast<std::int64_t>(x) - dx, in.width),
                                             wrap_index(static_cast<std::int64_t>(y) - dy, in.height));
            std::copy(from, from + 4, out.at(x, y));
        }
    return out;
}

RgbaBuffer stretched_tile(const RgbaBuffer& in, int stretch_x, int stretch_y) {
    if (!usable(in)) return {};
    RgbaBuffer out = in;
    const int w = in.width, h = in.height;
    if (stretch_allowed(w, stretch_x)) {
        const std::int64_t span = static_cast<std::int64_t>(w) + stretch_x;
        const std::vector<StretchTap> taps = stretch_taps(w, span);
        // The pass reads from a copy because out is overwritten pixel by pixel.
        RgbaBuffer source = out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* a = source.at(taps[x].first, y);
                const std::uint8_t* b = source.at(taps[x].second, y);
                std::uint8_t* to = out.at(x, y);
                for (int c = 0; c < 4; ++c) to[c] = mix(a[c], b[c], taps[x].fraction, span);
            }
    }
    if (stretch_allowed(h, stretch_y)) {
        const std::int64_t span = static_cast<std::int64_t>(h) + stretch_y;
        const std::vector<StretchTap> taps = stretch_taps(h, span);
        RgbaBuffer source = out;
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* a = source.at(0, taps[y].first);
            const std::uint8_t* b = source.at(0, taps[y].second);
            std::uint8_t* to = out.at(0, y);
            for (std::size_t k = 0; k < static_cast<std::size_t>(w) * 4; ++k)
                to[k] = mix(a[k], b[k], taps[y].fraction, span);
        }
    }
    return out;
}

void apply_scroll(RgbaBuffer& pixels, const ScrollAmount& amount) {
    if (!usable(pixels)) return;
    // The stretch goes into its own buffer so that the shift reads one buffer and writes back into
    // pixels.
    const RgbaBuffer stretched = amount.stretch_x != 0 || amount.stretch_y != 0
                                     ? stretched_tile(pixels, amount.stretch_x, amount.stretch_y)
                                     : pixels;
    wrap_shift_into(stretched, pixels, amount.dx, amount.dy);
}

}  // namespace tav
