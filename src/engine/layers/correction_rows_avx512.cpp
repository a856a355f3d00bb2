// The corrected row with AVX-512 VBMI: each 256-entry table sits in four registers, and two
// two-register byte permutes and a blend on the index's top bit look up 64 bytes at once.
#include "layers/correction_rows.hpp"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 reports its own intrinsics' deliberately undefined start values as maybe uninitialised.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#pragma GCC diagnostic ignored "-Wpsabi"

#define CORRECT_TARGET __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi")))

namespace tav::correct_row_builds {

namespace {

struct Table {
    __m512i quarter[4];
};

CORRECT_TARGET inline Table load_table(const std::array<std::uint8_t, 256>& t) {
    return {{_mm512_load_si512(t.data()), _mm512_load_si512(t.data() + 64), _mm512_load_si512(t.data() + 128),
             _mm512_load_si512(t.data() + 192)}};
}

CORRECT_TARGET inline __m512i look_up(const Table& t, __m512i index) {
    const __m512i low = _mm512_permutex2var_epi8(t.quarter[0], index, t.quarter[1]);
    const __m512i high = _mm512_permutex2var_epi8(t.quarter[2], index, t.quarter[3]);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(index), low, high);
}

// Alpha x density / 255 in each pixel's top byte, by the exact division identity
// floor(x / 255) = (x + 1 + ((x + 1) >> 8)) >> 8 for x up to 255 x 255.
CORRECT_TARGET inline __m512i scale_alpha(__m512i pixels, __m512i density) {
    const __m512i x =
        _mm512_add_epi32(_mm512_mullo_epi32(_mm512_srli_epi32(pixels, 24), density), _mm512_set1_epi32(1));
    const __m512i quotient = _mm512_srli_epi32(_mm512_add_epi32(x, _mm512_srli_epi32(x, 8)), 8);
    return _mm512_or_si512(_mm512_and_si512(pixels, _mm512_set1_epi32(0x00ffffff)),
                           _mm512_slli_epi32(quotient, 24));
}

}  // namespace

bool vbmi_available() {
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
}

CORRECT_TARGET void vbmi(const std::uint8_t* in, std::uint8_t* out, int count, int density,
                         const CorrectionLanes& lanes) {
    const Table red = load_table(lanes.tables[0]), green = load_table(lanes.tables[1]),
                blue = load_table(lanes.tables[2]), alpha = load_table(lanes.tables[3]);
    const __m512i density_lanes = _mm512_set1_epi32(density);
    const bool scales = density != 255;
    // Byte k of a pixel is channel k: these masks pick each channel's bytes out of 64.
    constexpr __mmask64 green_bytes = 0x2222222222222222ull, blue_bytes = 0x4444444444444444ull,
                        alpha_bytes = 0x8888888888888888ull;
    for (int i = 0; i < count; i += 16) {
        const int n = count - i < 16 ? count - i : 16;
        const __mmask64 keep = n == 16 ? ~__mmask64{0} : (__mmask64{1} << (4 * n)) - 1;
        __m512i pixels = _mm512_maskz_loadu_epi8(keep, in + 4 * i);
        if (scales) pixels = scale_alpha(pixels, density_lanes);
        __m512i result = look_up(red, pixels);
        result = _mm512_mask_blend_epi8(green_bytes, result, look_up(green, pixels));
        result = _mm512_mask_blend_epi8(blue_bytes, result, look_up(blue, pixels));
        result = _mm512_mask_blend_epi8(alpha_bytes, result, look_up(alpha, pixels));
        _mm512_mask_storeu_epi8(out + 4 * i, keep, result);
    }
}

}  // namespace tav::correct_row_builds

#endif
