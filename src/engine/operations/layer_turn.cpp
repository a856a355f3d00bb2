#include "operations/layer_turn.hpp"

#include <algorithm>
#include <cstdint>

#include "operations/pixel_words.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tav {
namespace {

bool usable(const RgbaBuffer& pixels) {
    return pixels.width > 0 && pixels.height > 0 &&
           pixels.bytes.size() == static_cast<std::size_t>(pixels.width) * pixels.height * 4;
}

// Tiles of whole 4 x 4 blocks: per block column the kernel runs down tile_rows old rows, writing
// four long runs of new rows past the cache, while the old rows' cache lines stay in the first
// level cache until the next three block columns have used them.
constexpr int tile_columns = 1024;
constexpr int tile_rows = 256;

#if defined(__SSE2__)
constexpr bool block_kernel_available = true;

// One column of 4 x 4 blocks: new rows j .. j + 3, new columns k0 .. k1 - 1 (both multiples of
// 4). Each block is four old rows of four pixels, transposed in registers. Turning right the old
// rows are taken upward from old row h - 1 - k0 at old column j; turning left downward from old
// row k0 at old column w - 4 - j, and the old columns then run right to left down the new rows.
template <QuarterTurn turn, bool stream>
void turn_block_column(const RgbaBuffer& pixels, RgbaBuffer& out, int j, int k0, int k1) {
    const int w = pixels.width, h = pixels.height;
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(w) * 4;
    const std::ptrdiff_t step = turn == QuarterTurn::left ? stride : -stride;
    const std::uint8_t* from =
        turn == QuarterTurn::left ? pixels.at(w - 4 - j, k0) : pixels.at(j, h - 1 - k0);
    std::uint8_t* to[4] = {out.at(k0, j), out.at(k0, j + 1), out.at(k0, j + 2), out.at(k0, j + 3)};
    for (int k = k0; k < k1; k += 4, from += 4 * step) {
        const __m128i r0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i r1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + step));
        const __m128i r2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 2 * step));
        const __m128i r3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 3 * step));
        const __m128i t0 = _mm_unpacklo_epi32(r0, r1), t1 = _mm_unpacklo_epi32(r2, r3);
        const __m128i t2 = _mm_unpackhi_epi32(r0, r1), t3 = _mm_unpackhi_epi32(r2, r3);
        __m128i column[4] = {_mm_unpacklo_epi64(t0, t1), _mm_unpackhi_epi64(t0, t1),
                             _mm_unpacklo_epi64(t2, t3), _mm_unpackhi_epi64(t2, t3)};
        for (int c = 0; c < 4; ++c) {
            const __m128i row = column[turn == QuarterTurn::left ? 3 - c : c];
            auto* target = reinterpret_cast<__m128i*>(to[c]);
            if constexpr (stream)
                _mm_stream_si128(target, row);
            else
                _mm_storeu_si128(target, row);
            to[c] += 16;
        }
    }
}

// Writes past the cache when all four new rows start on 16-byte boundaries at k0 (then every
// block does, k0 being a multiple of 4).
template <QuarterTurn turn>
void turn_block_column(const RgbaBuffer& pixels, RgbaBuffer& out, int j, int k0, int k1) {
    bool aligned = true;
    for (int c = 0; c < 4; ++c) aligned &= reinterpret_cast<std::uintptr_t>(out.at(k0, j + c)) % 16 == 0;
    if (aligned)
        turn_block_column<turn, true>(pixels, out, j, k0, k1);
    else
        turn_block_column<turn, false>(pixels, out, j, k0, k1);
}

void turn_block_column(const RgbaBuffer& pixels, RgbaBuffer& out, QuarterTurn turn, int j, int k0, int k1) {
    if (turn == QuarterTurn::left)
        turn_block_column<QuarterTurn::left>(pixels, out, j, k0, k1);
    else
        turn_block_column<QuarterTurn::right>(pixels, out, j, k0, k1);
}

// The blocks are written past the cache; the fence orders them before anything that follows.
void finish_streaming() {
    _mm_sfence();
}
#else
constexpr bool block_kernel_available = false;

void finish_streaming() {}

void turn_block_column(const RgbaBuffer&, RgbaBuffer&, QuarterTurn, int, int, int) {}
#endif

}  // namespace

RgbaBuffer turned_quarter_reference(const RgbaBuffer& pixels, QuarterTurn turn) {
    if (!usable(pixels)) return {};
    const int w = pixels.width, h = pixels.height;
    RgbaBuffer out(h, w);
    std::uint8_t* next = out.bytes.data();
    for (int j = 0; j < w; ++j)
        for (int k = 0; k < h; ++k, next += 4) {
            const std::uint8_t* from =
                turn == QuarterTurn::left ? pixels.at(w - j - 1, k) : pixels.at(j, h - k - 1);
            std::copy(from, from + 4, next);
        }
    return out;
}

RgbaBuffer turned_quarter(const RgbaBuffer& pixels, QuarterTurn turn, const WorkProgress& progress) {
    RgbaBuffer out;
    turn_quarter_into(pixels, out, turn, progress);
    return out;
}

void turn_quarter_into(const RgbaBuffer& pixels, RgbaBuffer& out, QuarterTurn turn,
                       const WorkProgress& progress) {
    if (!usable(pixels)) {
        out = {};
        return;
    }
    const int w = pixels.width, h = pixels.height;
    if (out.width != h || out.height != w || out.bytes.size() != pixels.bytes.size()) out = RgbaBuffer(h, w);
    // New pixel (k, j) is old (j, h - 1 - k) turning right and old (w - 1 - j, k) turning left.
    // Whole 4 x 4 blocks go through the vector kernel tile by tile; the rows and columns left
    // over at the far edges go pixel by pixel.
    const int w4 = block_kernel_available ? w & ~3 : 0, h4 = block_kernel_available ? h & ~3 : 0;
    for (int j0 = 0; j0 < w4; j0 += tile_columns) {
        const int j1 = std::min(j0 + tile_columns, w4);
        for (int k0 = 0; k0 < h4; k0 += tile_rows) {
            const int k1 = std::min(k0 + tile_rows, h4);
            for (int j = j0; j < j1; j += 4) turn_block_column(pixels, out, turn, j, k0, k1);
        }
        if (progress) progress(static_cast<double>(j1) / w);
    }
    if (w4 > 0 && h4 > 0) finish_streaming();
    const auto single = [&](int j, int k) {
        const std::uint8_t* from =
            turn == QuarterTurn::left ? pixels.at(w - 1 - j, k) : pixels.at(j, h - 1 - k);
        store_pixel(out.at(k, j), load_pixel(from));
    };
    for (int j = 0; j < w4; ++j)
        for (int k = h4; k < h; ++k) single(j, k);
    for (int j = w4; j < w; ++j)
        for (int k = 0; k < h; ++k) single(j, k);
    if (progress) progress(1);
}

void turn_quarter(RgbaBuffer& pixels, QuarterTurn turn, const WorkProgress& progress) {
    RgbaBuffer turned = turned_quarter(pixels, turn, progress);
    if (!turned.empty()) pixels = std::move(turned);
}

}  // namespace tav
