// The plain dab's row loop in AVX-512BW: sixteen pixels a step, one 32-bit lane a pixel. The
// channels are mixed in 16-bit lanes, even and odd bytes apart, with floor(x / 255) computed as
// (x + 1 + ((x + 1) >> 8)) >> 8, which is exact for every product of two bytes.
#include "brush/plain_dab_rows_builds.hpp"

#ifdef TAV_PLAIN_DAB_X86

#include <immintrin.h>

#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 reports its own intrinsics' deliberately undefined start values as maybe uninitialised.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// The helpers are always inlined, so the vector-argument ABI they would have never applies.
#pragma GCC diagnostic ignored "-Wpsabi"

#define DAB_TARGET __attribute__((target("avx512f,avx512bw,avx512vl")))

namespace tav::plain_dab_builds {

namespace {

// floor(x / 255) in 16-bit lanes. For x = 255 * 255 = 65025: x1 = 65026, x1 >> 8 = 254, and (65026
// + 254) >> 8 = 255. The largest sum, 65280, still fits in 16 bits.
DAB_TARGET inline __m512i div255_16(__m512i x) {
    const __m512i x1 = _mm512_add_epi16(x, _mm512_set1_epi16(1));
    return _mm512_srli_epi16(_mm512_add_epi16(x1, _mm512_srli_epi16(x1, 8)), 8);
}

// The same division in 32-bit lanes.
DAB_TARGET inline __m512i div255_32(__m512i x) {
    const __m512i x1 = _mm512_add_epi32(x, _mm512_set1_epi32(1));
    return _mm512_srli_epi32(_mm512_add_epi32(x1, _mm512_srli_epi32(x1, 8)), 8);
}

// Both factors are at most 255 in 32-bit lanes, so the low 16 bits of each half hold the
// product and the high halves multiply zeros.
DAB_TARGET inline __m512i product_32(__m512i a, __m512i b) {
    return div255_32(_mm512_mullo_epi16(a, b));
}

// Shapes the mask values lane by lane. Shape 1 doubles v and caps it at 255. Shape 2 turns any
// nonzero v into 255. Shape 3 doubles v up to 126; above that it takes 510 - 2v, held between 128
// and 255, so v = 127 gives 255 and v = 200 gives 128. Any other shape passes v through unchanged.
DAB_TARGET inline __m512i shaped_values(__m512i v, int shape) {
    const __m512i full = _mm512_set1_epi32(255);
    switch (shape) {
        case 1:
            return _mm512_min_epi32(_mm512_add_epi32(v, v), full);
        case 2:
            return _mm512_maskz_mov_epi32(_mm512_cmpgt_epi32_mask(v, _mm512_setzero_si512()), full);
        case 3: {
            const __m512i twice = _mm512_add_epi32(v, v);
            const __m512i falling =
                _mm512_max_epi32(_mm512_set1_epi32(128),
                                 _mm512_min_epi32(full, _mm512_sub_epi32(_mm512_set1_epi32(510), twice)));
            return _mm512_mask_blend_epi32(_mm512_cmple_epi32_mask(v, _mm512_set1_epi32(126)), falling,
                                           twice);
        }
        default:
            return v;
    }
}

// t moved toward c by s / 255, in 16-bit lanes holding one byte each.
DAB_TARGET inline __m512i blend_toward_16(__m512i t, __m512i c, __m512i s) {
    const __m512i d = _mm512_sub_epi16(c, t);
    // The product of |d| and s is at most 255 * 255, so it fits in a 16-bit lane before the
    // division.
    const __m512i q = div255_16(_mm512_mullo_epi16(_mm512_abs_epi16(d), s));
    // The sign bits of d choose t - q over t + q. For t = 200, c = 100, s = 128: d = -100, q =
    // 12800 / 255 floored = 50, and the result is 150.
    return _mm512_mask_sub_epi16(_mm512_add_epi16(t, q), _mm512_movepi16_mask(d), t, q);
}

// Splits the pixels into even bytes (R, B) and odd bytes (G, A), each widened to 16 bits, together
// with the strength bytes at the same places. This gives every channel its own strength, and the
// halves are joined back afterwards.
DAB_TARGET inline __m512i blend_bytes(__m512i t, __m512i c_even, __m512i c_odd, __m512i s) {
    const __m512i low = _mm512_set1_epi16(0x00ff);
    const __m512i even = blend_toward_16(_mm512_and_si512(t, low), c_even, _mm512_and_si512(s, low));
    const __m512i odd = blend_toward_16(_mm512_srli_epi16(t, 8), c_odd, _mm512_srli_epi16(s, 8));
    return _mm512_or_si512(even, _mm512_slli_epi16(odd, 8));
}

// The dab's constants, broadcast once per dab and shared by all of its rows.
struct Lanes {
    __m512i c_even, c_odd;  // the colour's R, B and G, A in 16-bit lanes
    __m512i strength, dab_strength_full;
    __m512i write_bytes, stamp_new_bytes;
    __m512i spread;  // byte 0 of each pixel into all four
};

DAB_TARGET Lanes lanes_of(const PlainDabConstants& k) {
    Lanes l;
    // Byte 0 of a pixel is R and byte 2 is B, so in the even 16-bit lanes R sits low and B sits
    // high; the same holds for G and A in the odd lanes.
    l.c_even = _mm512_set1_epi32(k.colour.r | k.colour.b << 16);
    l.c_odd = _mm512_set1_epi32(k.colour.g | k.colour.a << 16);
    l.strength = _mm512_set1_epi32(k.strength);
    // Byte masks for the layer store: bytes 0..2 when RGB is written, byte 3 when alpha is.
    const std::uint32_t writes = (k.write_rgb ? 0x00ffffffu : 0u) | (k.write_alpha ? 0xff000000u : 0u);
    l.write_bytes = _mm512_set1_epi32(static_cast<int>(writes));
    // -1 takes all four new bytes for the stamp; 0x00ffffff keeps the old alpha, as the plain
    // build does.
    l.stamp_new_bytes = _mm512_set1_epi32(k.show_new_alpha ? -1 : 0x00ffffff);
    // The shuffle control for each 128-bit block copies byte 0, 4, 8 or 12 into all four bytes of
    // its own pixel.
    l.spread = _mm512_set4_epi32(0x0c0c0c0c, 0x08080808, 0x04040404, 0x00000000);
    return l;
}

template <int Shape, bool ScaleByTip, bool FullStrength, bool MaskOn, bool MaskInvert, bool AlphaOnly>
DAB_TARGET inline void row_loop(const PlainDabConstants& k, const Lanes& l, const PlainDabRows& row) {
    const bool writes = k.write_rgb || k.write_alpha;
    for (int x = 0; x < row.count; x += 16) {
        const int left = row.count - x;
        // The last step covers only the pixels that remain. With count = 21, the second step has
        // left = 5 and the mask 0x1f, so nothing past count is loaded or stored.
        const __mmask16 tail = left >= 16 ? __mmask16(0xffff) : static_cast<__mmask16>((1u << left) - 1);
        const __m512i v = _mm512_maskz_loadu_epi32(tail, row.mask + x);
        // Lanes with a zero mask value, or past the tail, are never loaded or stored, so both the
        // layer and the stamp keep them unchanged.
        const __mmask16 painted = _mm512_mask_cmpneq_epi32_mask(tail, v, _mm512_setzero_si512());
        if (!painted) continue;
        __m512i s2 = l.strength;
        if constexpr (ScaleByTip) {
            // The strength times the shaped value, divided by 255 and floored.
            s2 = product_32(l.strength, shaped_values(v, Shape));
            // This variant is picked only when strength is 255; shaped strengths above 249 are
            // then raised to 255.
            if constexpr (FullStrength)
                s2 = _mm512_mask_mov_epi32(s2, _mm512_cmpgt_epi32_mask(s2, _mm512_set1_epi32(249)),
                                           _mm512_set1_epi32(255));
        }
        // The masked load zeroes the lanes that are not painted.
        const __m512i t = _mm512_maskz_loadu_epi32(painted, row.pixels + 4 * x);
        __m512i spread;
        if constexpr (AlphaOnly) {
            // Only the alpha byte carries strength, so R, G and B blend by 0 and stay as they are.
            // The mask scaling is skipped, as in the plain rule's use of the unmasked strength for
            // alpha_only.
            spread = _mm512_slli_epi32(s2, 24);
        } else {
            if constexpr (MaskOn) {
                const __m512i a = _mm512_srli_epi32(t, 24);
                // Scales the strength by the layer's alpha, or by 255 minus it when the mask is
                // not inverted.
                s2 = product_32(s2, MaskInvert ? a : _mm512_sub_epi32(_mm512_set1_epi32(255), a));
            }
            // The same strength goes into all four bytes of each pixel.
            spread = _mm512_shuffle_epi8(s2, l.spread);
        }
        const __m512i n = blend_bytes(t, l.c_even, l.c_odd, spread);
        if (writes)
            _mm512_mask_storeu_epi32(row.pixels + 4 * x, painted,
                                     _mm512_ternarylogic_epi32(l.write_bytes, n, t, 0xca));
        // The stamp is stored for every painted pixel, whether or not the layer is written.
        _mm512_mask_storeu_epi32(row.stamp + 4 * x, painted,
                                 _mm512_ternarylogic_epi32(l.stamp_new_bytes, n, t, 0xca));
    }
}

template <int Shape, bool ScaleByTip, bool FullStrength, bool MaskOn, bool MaskInvert, bool AlphaOnly>
DAB_TARGET void rows_loop(const PlainDabConstants& k, const PlainDabRows& rows) {
    // The lanes are built once per dab, not once per row.
    const Lanes l = lanes_of(k);
    PlainDabRows row = rows;
    for (int y = 0; y < rows.rows; ++y) {
        row_loop<Shape, ScaleByTip, FullStrength, MaskOn, MaskInvert, AlphaOnly>(k, l, row);
        row.mask += rows.mask_step;
        row.pixels += rows.pixel_step;
        row.stamp += rows.stamp_step;
    }
}

using Loop = PlainDabRowLoop;

template <int Shape, bool ScaleByTip, bool FullStrength>
Loop pick_mask(const PlainDabConstants& k) {
    // In alpha-only mode the mask flags play no part, because that path never reads them.
    if (k.alpha_only) return &rows_loop<Shape, ScaleByTip, FullStrength, true, false, true>;
    if (!k.mask_on) return &rows_loop<Shape, ScaleByTip, FullStrength, false, false, false>;
    return k.mask_invert ? &rows_loop<Shape, ScaleByTip, FullStrength, true, true, false>
                         : &rows_loop<Shape, ScaleByTip, FullStrength, true, false, false>;
}

template <int Shape>
Loop pick_strength(const PlainDabConstants& k) {
    // The full-strength variant is used only when strength is exactly 255.
    return k.strength == 255 ? pick_mask<Shape, true, true>(k) : pick_mask<Shape, true, false>(k);
}

}  // namespace

PlainDabRowLoop avx512_loop(const PlainDabConstants& k) {
    // Without tip scaling, the shape and the full-strength rounding never apply, so one set of
    // variants serves every shape.
    if (!k.scale_by_tip) return pick_mask<0, false, false>(k);
    switch (k.tip_shape) {
        case 1:
            return pick_strength<1>(k);
        case 2:
            return pick_strength<2>(k);
        case 3:
            return pick_strength<3>(k);
        default:
            // Shapes outside 1..3 use shape 0, which leaves the mask values as they are.
            return pick_strength<0>(k);
    }
}

}  // namespace tav::plain_dab_builds

#endif
