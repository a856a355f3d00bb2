// The 8 x 8 tone display row with AVX-512 VBMI: sixteen pixels' sums R + G + B by two multiply-adds,
// their greys gathered from the cells' sum tables at once, and each grey spread to B, G, R by one
// byte permute.
#include "tone/tone_display_rows.hpp"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 reports its own intrinsics' deliberately undefined start values as maybe uninitialised.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#pragma GCC diagnostic ignored "-Wpsabi"

#define TONE_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi")))

namespace tav::tone_rows {

bool avx512_available() {
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
}

TONE_TARGET int avx512(const std::uint8_t* cell_row, int first_cell, const std::uint8_t* rgba,
                       std::uint8_t* bgr, int count) {
    // Lane j reads the sum table of cell (first_cell + j) mod 8; sixteen pixels are two whole
    // periods, so the offsets stay the same along the row.
    alignas(64) std::int32_t offsets[16];
    for (int j = 0; j < 16; ++j) offsets[j] = ((first_cell + j) & 7) * tone_sums_per_cell;
    const __m512i cell_offsets = _mm512_load_si512(offsets);
    const __m512i rgb_weights = _mm512_set1_epi32(0x00010101);  // R, G, B once each, alpha not
    const __m512i pairs = _mm512_set1_epi16(1);
    alignas(64) std::uint8_t spread[64];
    for (int i = 0; i < 64; ++i) spread[i] = static_cast<std::uint8_t>(4 * (i / 3 < 16 ? i / 3 : 0));
    const __m512i spread_index = _mm512_load_si512(spread);
    constexpr __mmask64 forty_eight = 0x0000ffffffffffffull;
    int i = 0;
    for (; i + 16 <= count; i += 16, rgba += 64, bgr += 48) {
        _mm_prefetch(reinterpret_cast<const char*>(rgba + 1024), _MM_HINT_T0);
        const __m512i pixels = _mm512_loadu_si512(rgba);
        const __m512i sums = _mm512_madd_epi16(_mm512_maddubs_epi16(pixels, rgb_weights), pairs);
        const __m512i greys = _mm512_i32gather_epi32(_mm512_add_epi32(sums, cell_offsets), cell_row, 1);
        _mm512_mask_storeu_epi8(bgr, forty_eight, _mm512_permutexvar_epi8(spread_index, greys));
    }
    return i;
}

}  // namespace tav::tone_rows

#else

namespace tav::tone_rows {

bool avx512_available() {
    return false;
}

int avx512(const std::uint8_t*, int, const std::uint8_t*, std::uint8_t*, int) {
    return 0;
}

}  // namespace tav::tone_rows

#endif
