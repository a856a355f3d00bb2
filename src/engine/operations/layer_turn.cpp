#include "operations/layer_turn.hpp"

#include <algorithm>
#include <cstdint>

#include "operations/pixel_words.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace tav {
namespace {

bool usable(const RgbaBuffer& pixels) {
    return pixels.width > 0 && pixels.height > 0 &&
           pixels.bytes.size() == static_cast<std::size_t>(pixels.width) * pixels.height * 4;
}

// Square tiles of whole 4 x 4 blocks whose source and destination rows stay in the second level
// cache together (2 x 256 x 256 x 4 bytes).
constexpr int tile = 256;

#if defined(__SSE2__)
constexpr bool block_kernel_available = true;

// The 4 x 4 block of new pixels at columns k .. k + 3 of rows j .. j + 3: four old rows of four
// pixels, transposed in registers.
void turn_block(const RgbaBuffer& pixels, RgbaBuffer& out, QuarterTurn turn, int j, int k) {
    const int w = pixels.width, h = pixels.height;
    __m128i r[4];
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t* from =
            turn == QuarterTurn::left ? pixels.at(w - 4 - j, k + i) : pixels.at(j, h - 1 - k - i);
        r[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        // The next blocks of new rows read on along the same old rows: ask for the line after.
        _mm_prefetch(reinterpret_cast<const char*>(turn == QuarterTurn::left ? from - 64 : from + 64),
                     _MM_HINT_T0);
    }
    const __m128i t0 = _mm_unpacklo_epi32(r[0], r[1]), t1 = _mm_unpacklo_epi32(r[2], r[3]);
    const __m128i t2 = _mm_unpackhi_epi32(r[0], r[1]), t3 = _mm_unpackhi_epi32(r[2], r[3]);
    // column c of the four old rows: c = 0 .. 3
    const __m128i column[4] = {_mm_unpacklo_epi64(t0, t1), _mm_unpackhi_epi64(t0, t1),
                               _mm_unpacklo_epi64(t2, t3), _mm_unpackhi_epi64(t2, t3)};
    for (int c = 0; c < 4; ++c) {
        // Turning left the old columns run right to left down the new rows.
        const __m128i row = column[turn == QuarterTurn::left ? 3 - c : c];
        std::uint8_t* to = out.at(k, j + c);
        if (reinterpret_cast<std::uintptr_t>(to) % 16 == 0)
            _mm_stream_si128(reinterpret_cast<__m128i*>(to), row);
        else
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), row);
    }
}

// The blocks are written past the cache; the fence orders them before anything that follows.
void finish_streaming() {
    _mm_sfence();
}
#else
constexpr bool block_kernel_available = false;

void finish_streaming() {}

void turn_block(const RgbaBuffer&, RgbaBuffer&, QuarterTurn, int, int) {}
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

RgbaBuffer turned_quarter(const RgbaBuffer& pixels, QuarterTurn turn) {
    RgbaBuffer out;
    turn_quarter_into(pixels, out, turn);
    return out;
}

void turn_quarter_into(const RgbaBuffer& pixels, RgbaBuffer& out, QuarterTurn turn) {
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
    for (int j0 = 0; j0 < w4; j0 += tile) {
        const int j1 = std::min(j0 + tile, w4);
        for (int k0 = 0; k0 < h4; k0 += tile) {
            const int k1 = std::min(k0 + tile, h4);
            for (int j = j0; j < j1; j += 4)
                for (int k = k0; k < k1; k += 4) turn_block(pixels, out, turn, j, k);
        }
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
}

void turn_quarter(RgbaBuffer& pixels, QuarterTurn turn) {
    RgbaBuffer turned = turned_quarter(pixels, turn);
    if (!turned.empty()) pixels = std::move(turned);
}

}  // namespace tav
