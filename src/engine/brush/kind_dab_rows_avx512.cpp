// The kind dabs' row loops in AVX-512BW: sixteen pixels a step, one 32-bit lane a pixel, read and
// written where they lie (masked at the row's end, so nothing past it is touched). The channels
// are mixed in 16-bit lanes, even and odd bytes apart, with floor(x / 255) computed as
// (x + 1 + ((x + 1) >> 8)) >> 8, which is exact for every product of two bytes. Each blend moves
// every byte of the pixel toward a target by a strength: the brush colour itself, or for the
// screen, multiply and leave-out blends a first move that gives their colour.
#include "brush/kind_dab_rows_builds.hpp"

#ifdef TAV_KIND_ROWS_X86

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "filter/filter_pixel.hpp"

#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 reports its own intrinsics' deliberately undefined start values as maybe uninitialised.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// The helpers are always inlined, so the vector-argument ABI they would have never applies.
#pragma GCC diagnostic ignored "-Wpsabi"

#define KIND_ROW_TARGET __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq")))

namespace tav::kind_row_builds {

namespace {

KIND_ROW_TARGET inline __mmask16 tail16(int left) {
    return left >= 16 ? __mmask16(0xffff) : static_cast<__mmask16>((1u << left) - 1);
}

KIND_ROW_TARGET inline __mmask32 tail32(int left) {
    return left >= 32 ? __mmask32(0xffffffffu) : static_cast<__mmask32>((1u << left) - 1);
}

KIND_ROW_TARGET inline __m512i div255_16(__m512i x) {
    const __m512i x1 = _mm512_add_epi16(x, _mm512_set1_epi16(1));
    return _mm512_srli_epi16(_mm512_add_epi16(x1, _mm512_srli_epi16(x1, 8)), 8);
}

KIND_ROW_TARGET inline __m512i div255_32(__m512i x) {
    const __m512i x1 = _mm512_add_epi32(x, _mm512_set1_epi32(1));
    return _mm512_srli_epi32(_mm512_add_epi32(x1, _mm512_srli_epi32(x1, 8)), 8);
}

// floor(a * b / 255) for bytes in 16-bit lanes.
KIND_ROW_TARGET inline __m512i product_16(__m512i a, __m512i b) {
    return div255_16(_mm512_mullo_epi16(a, b));
}

// The same in 32-bit lanes: the low 16 bits of each half hold the product, the high halves
// multiply zeros.
KIND_ROW_TARGET inline __m512i product_32(__m512i a, __m512i b) {
    return div255_32(_mm512_mullo_epi16(a, b));
}

// t moved toward c by s / 255, in 16-bit lanes holding one byte each.
KIND_ROW_TARGET inline __m512i blend_toward_16(__m512i t, __m512i c, __m512i s) {
    const __m512i d = _mm512_sub_epi16(c, t);
    const __m512i q = product_16(_mm512_abs_epi16(d), s);
    return _mm512_mask_sub_epi16(_mm512_add_epi16(t, q), _mm512_movepi16_mask(d), t, q);
}

// Every byte of pixels t moved toward the same byte of x by the same byte of s.
KIND_ROW_TARGET inline __m512i blend_pixels(__m512i t, __m512i x, __m512i s) {
    const __m512i low = _mm512_set1_epi16(0x00ff);
    const __m512i even =
        blend_toward_16(_mm512_and_si512(t, low), _mm512_and_si512(x, low), _mm512_and_si512(s, low));
    const __m512i odd =
        blend_toward_16(_mm512_srli_epi16(t, 8), _mm512_srli_epi16(x, 8), _mm512_srli_epi16(s, 8));
    return _mm512_or_si512(even, _mm512_slli_epi16(odd, 8));
}

// Strength rgb in the colour bytes and alpha in the alpha byte.
// Byte 0 of each 32-bit lane into all four.
KIND_ROW_TARGET inline __m512i spread_all(__m512i v) {
    return _mm512_shuffle_epi8(v, _mm512_set4_epi32(0x0c0c0c0c, 0x08080808, 0x04040404, 0x00000000));
}

KIND_ROW_TARGET inline __m512i spread(__m512i rgb, __m512i alpha) {
    return _mm512_ternarylogic_epi32(_mm512_set1_epi32(0x00ffffff), spread_all(rgb),
                                     _mm512_slli_epi32(alpha, 24), 0xca);
}

KIND_ROW_TARGET inline __m512i select_bytes(__m512i which, __m512i a, __m512i b) {
    return _mm512_ternarylogic_epi32(which, a, b, 0xca);  // which ? a : b, bit by bit
}

// The shaped tip values of mask values v in 16-bit lanes.
template <int Shape>
KIND_ROW_TARGET inline __m512i shaped_words(__m512i v) {
    const __m512i full = _mm512_set1_epi16(255);
    if constexpr (Shape == 1) return _mm512_min_epu16(_mm512_add_epi16(v, v), full);
    if constexpr (Shape == 2)
        return _mm512_maskz_mov_epi16(_mm512_cmpneq_epu16_mask(v, _mm512_setzero_si512()), full);
    if constexpr (Shape == 3) {
        const __m512i twice = _mm512_add_epi16(v, v);
        const __m512i falling = _mm512_max_epu16(
            _mm512_set1_epi16(128), _mm512_min_epu16(full, _mm512_sub_epi16(_mm512_set1_epi16(510), twice)));
        return _mm512_mask_blend_epi16(_mm512_cmple_epu16_mask(v, _mm512_set1_epi16(126)), falling, twice);
    }
    return v;
}

template <int Shape>
KIND_ROW_TARGET void shape_steps(const std::uint8_t* values, std::uint8_t* out, int count) {
    for (int x = 0; x < count; x += 32) {
        const __mmask32 tail = tail32(count - x);
        const __m512i v = _mm512_cvtepu8_epi16(_mm256_maskz_loadu_epi8(tail, values + x));
        _mm256_mask_storeu_epi8(out + x, tail, _mm512_cvtepi16_epi8(shaped_words<Shape>(v)));
    }
}

KIND_ROW_TARGET void shape_row(const std::uint8_t* values, int tip_shape, std::uint8_t* out, int count) {
    switch (tip_shape) {
        case 1:
            return shape_steps<1>(values, out, count);
        case 2:
            return shape_steps<2>(values, out, count);
        case 3:
            return shape_steps<3>(values, out, count);
        default:
            return shape_steps<0>(values, out, count);
    }
}

// Entries x .. x + 31 of a texture row (those in `tail`), in 16-bit lanes: those before the
// row's end from where the row reads, the rest from its start.
KIND_ROW_TARGET inline __m512i texture_words(TextureRow t, int x, __mmask32 tail) {
    const int start = t.from + x, before = 128 - start;
    const __mmask32 direct = before >= 32 ? tail : before <= 0 ? __mmask32(0) : tail & ((1u << before) - 1);
    __m256i v = _mm256_setzero_si256();
    if (direct) v = _mm256_maskz_loadu_epi8(direct, t.row + start);
    if (direct != tail) v = _mm256_mask_loadu_epi8(v, tail & ~direct, t.row + start - 128);
    return _mm512_cvtepu8_epi16(v);
}

// Shape: 0..3 shape the mask values, -1 takes the shaped values given. The rows follow each
// other in one loop, so that one row's chain of products overlaps the next one's.
template <int Shape>
KIND_ROW_TARGET void strength_steps(const RowStrengthConstants& k, const TipStrengthRows& in) {
    // The fields one by one: a copy of the whole would wait for the caller's stores.
    const std::int32_t* const mask = in.mask;
    const std::ptrdiff_t mask_step = in.mask_step, shaped_step = in.shaped_step;
    const std::uint8_t* const given = in.shaped;
    const std::uint8_t* const grain_texture = in.grain;
    const std::uint8_t* const paper_texture = in.paper;
    const int x0 = in.x, y0 = in.y;
    std::uint8_t* const mask_out = in.mask_out;
    std::uint8_t* const out = in.out;
    const int count = in.count, rows = in.rows;
    const __m512i strength = _mm512_set1_epi16(static_cast<short>(k.strength));
    const __m512i grain_level = _mm512_set1_epi16(static_cast<short>(k.paper_density));
    const __m512i paper_level = _mm512_set1_epi16(static_cast<short>(k.texture_strength));
    const __m512i tone_or = _mm512_set1_epi16(static_cast<short>(k.tone_or));
    const __m512i full = _mm512_set1_epi16(255);
    const TextureRow none = full_texture_row();
    for (int r = 0; r < rows; ++r) {
        const TextureRow grain = grain_texture ? texture_row(grain_texture, x0, y0 + r) : none;
        const TextureRow paper = paper_texture ? texture_row(paper_texture, x0, y0 + r) : none;
        const std::int32_t* row_mask = mask + r * mask_step;
        std::uint8_t* row_mask_out = mask_out + r * kind_row_room;
        std::uint8_t* row_out = out + r * kind_row_room;
        for (int x = 0; x < count; x += 32) {
            const __mmask32 tail = tail32(count - x);
            const __m256i low =
                _mm512_cvtepi32_epi16(_mm512_maskz_loadu_epi32(static_cast<__mmask16>(tail), row_mask + x));
            const __m256i high = _mm512_cvtepi32_epi16(
                _mm512_maskz_loadu_epi32(static_cast<__mmask16>(tail >> 16), row_mask + x + 16));
            const __m512i v = _mm512_inserti64x4(_mm512_castsi256_si512(low), high, 1);
            _mm256_mask_storeu_epi8(row_mask_out + x, tail, _mm512_cvtepi16_epi8(v));
            __m512i shaped;
            if constexpr (Shape < 0)
                shaped = _mm512_cvtepu8_epi16(_mm256_maskz_loadu_epi8(tail, given + r * shaped_step + x));
            else
                shaped = shaped_words<Shape>(v);
            const __m512i g = texture_words(grain, x, tail), p = texture_words(paper, x, tail);
            __m512i d =
                product_16(strength, _mm512_add_epi16(g, product_16(_mm512_sub_epi16(full, g), grain_level)));
            d = product_16(d, _mm512_add_epi16(p, product_16(_mm512_sub_epi16(full, p), paper_level)));
            d = product_16(d, _mm512_or_si512(p, tone_or));
            __m512i s2 = product_16(d, shaped);
            const __mmask32 whole =
                _mm512_cmpgt_epu16_mask(s2, _mm512_set1_epi16(249)) & _mm512_cmpeq_epi16_mask(d, full);
            s2 = _mm512_mask_mov_epi16(s2, whole, full);
            _mm256_mask_storeu_epi8(row_out + x, tail, _mm512_cvtepi16_epi8(s2));
        }
    }
}

KIND_ROW_TARGET void strength_rows(const RowStrengthConstants& k, const TipStrengthRows& rows) {
    if (rows.shaped) return strength_steps<-1>(k, rows);
    switch (k.tip_shape) {
        case 1:
            return strength_steps<1>(k, rows);
        case 2:
            return strength_steps<2>(k, rows);
        case 3:
            return strength_steps<3>(k, rows);
        default:
            return strength_steps<0>(k, rows);
    }
}

// The dab's constants as lanes.
struct PaintLanes {
    __m512i gate_or, stamp_or, alpha_keep, stamp_alpha, mask_and, mask_xor;
    __m512i write_bytes, shown_bytes, tone_keep_bytes;
};

KIND_ROW_TARGET PaintLanes lanes_of(const KindPaintConstants& k) {
    PaintLanes l;
    l.gate_or = _mm512_set1_epi32(k.gate_or);
    l.stamp_or = _mm512_set1_epi32(k.stamp_or);
    l.alpha_keep = _mm512_set1_epi32(k.alpha_keep);
    l.stamp_alpha = _mm512_set1_epi32(k.stamp_alpha);
    l.mask_and = _mm512_set1_epi32(k.mask_and);
    l.mask_xor = _mm512_set1_epi32(k.mask_xor);
    l.write_bytes = _mm512_set1_epi32(static_cast<int>(k.write_bytes));
    l.shown_bytes = _mm512_set1_epi32(static_cast<int>(k.stamp_new_bytes));
    const std::uint32_t keeps = (k.tone_keeps[0] ? 0xffu : 0u) | (k.tone_keeps[1] ? 0xff00u : 0u) |
                                (k.tone_keeps[2] ? 0xff0000u : 0u);
    l.tone_keep_bytes = _mm512_set1_epi32(static_cast<int>(keeps));
    return l;
}

// The new pixels of target t and colour c (its alpha already the one the alpha moves toward) for
// strength s, one 32-bit lane each.
template <KindBlend Blend>
KIND_ROW_TARGET inline __m512i blend_step(__m512i t, __m512i c, __m512i s) {
    const __m512i rgb = _mm512_set1_epi32(0x00ffffff),
                  alpha = _mm512_set1_epi32(static_cast<int>(0xff000000u));
    if constexpr (Blend == KindBlend::lighten || Blend == KindBlend::darken) {
        // Screen: toward white by the colour; multiply: toward black by its complement. The
        // alpha byte goes straight to the colour's alpha.
        const __m512i toward =
            Blend == KindBlend::lighten ? _mm512_or_si512(c, rgb) : _mm512_and_si512(c, alpha);
        const __m512i by = Blend == KindBlend::lighten ? _mm512_or_si512(c, alpha)
                                                       : _mm512_or_si512(_mm512_xor_si512(c, rgb), alpha);
        return blend_pixels(t, blend_pixels(t, toward, by), spread_all(s));
    }
    if constexpr (Blend == KindBlend::white_out || Blend == KindBlend::black_out) {
        const __m512i low = _mm512_set1_epi32(255);
        const __m512i r = _mm512_and_si512(c, low), g = _mm512_and_si512(_mm512_srli_epi32(c, 8), low);
        const __m512i b = _mm512_and_si512(_mm512_srli_epi32(c, 16), low);
        const __m512i w = Blend == KindBlend::white_out
                              ? _mm512_sub_epi32(low, _mm512_min_epi32(r, _mm512_min_epi32(g, b)))
                              : _mm512_max_epi32(r, _mm512_max_epi32(g, b));
        const __m512i toward = blend_pixels(t, c, spread(w, low));
        return blend_pixels(t, toward, spread(product_32(w, s), s));
    }
    const __m512i n = blend_pixels(t, c, spread_all(s));
    if constexpr (Blend == KindBlend::maximum) return select_bytes(rgb, _mm512_max_epu8(t, c), n);
    if constexpr (Blend == KindBlend::minimum) return select_bytes(rgb, _mm512_min_epu8(t, c), n);
    return n;
}

// Weighted: the copy-alpha gate or the stamp weight scales the strength; Masked: the mask does.
template <KindBlend Blend, bool AlphaOnly, bool ExtendedTone, bool Weighted, bool Masked>
KIND_ROW_TARGET void paint_steps(const KindPaintConstants& k, const KindPaintRow& in) {
    // The fields one by one: a copy of the whole would wait for the caller's stores.
    const std::uint8_t* const mask = in.mask;
    const std::uint8_t* const strength = in.strength;
    const std::uint8_t* const colour = in.colour;
    std::uint8_t* const pixels = in.pixels;
    std::uint8_t* const stamp = in.stamp;
    const int count = in.count;
    const PaintLanes l = lanes_of(k);
    const bool writes = k.write_bytes != 0;
    const __m512i rgb = _mm512_set1_epi32(0x00ffffff);
    for (int x = 0; x < count; x += 16) {
        const __mmask16 tail = tail16(count - x);
        const __m512i v = _mm512_cvtepu8_epi32(_mm_maskz_loadu_epi8(tail, mask + x));
        const __mmask16 painted = _mm512_mask_cmpneq_epi32_mask(tail, v, _mm512_setzero_si512());
        if (!painted) continue;
        __m512i s = _mm512_cvtepu8_epi32(_mm_maskz_loadu_epi8(tail, strength + x));
        const __m512i t = _mm512_maskz_loadu_epi32(painted, pixels + 4 * x);
        __m512i c = _mm512_maskz_loadu_epi32(painted, colour + 4 * x);
        if constexpr (Weighted) {
            const __m512i ca = _mm512_srli_epi32(c, 24);
            s = product_32(s, _mm512_or_si512(ca, l.gate_or));
            s = product_32(s, _mm512_or_si512(ca, l.stamp_or));
            const __m512i moved_alpha = _mm512_or_si512(_mm512_and_si512(ca, l.alpha_keep), l.stamp_alpha);
            c = _mm512_or_si512(_mm512_and_si512(c, rgb), _mm512_slli_epi32(moved_alpha, 24));
        }
        const __m512i pre = s;
        if constexpr (Masked) {
            const __m512i ta = _mm512_srli_epi32(t, 24);
            s = product_32(s, _mm512_xor_si512(_mm512_and_si512(ta, l.mask_and), l.mask_xor));
        }
        __m512i n;
        if constexpr (AlphaOnly) {
            n = blend_pixels(t, c, _mm512_slli_epi32(pre, 24));  // the colour bytes move by 0
        } else {
            n = blend_step<Blend>(t, c, s);
            if constexpr (ExtendedTone) {
                // The other channels keep their value, except under a white colour.
                const __mmask16 white = _mm512_cmpeq_epi32_mask(_mm512_and_si512(c, rgb), rgb);
                n = select_bytes(_mm512_maskz_mov_epi32(static_cast<__mmask16>(~white), l.tone_keep_bytes), t,
                                 n);
            }
        }
        if (writes) _mm512_mask_storeu_epi32(pixels + 4 * x, painted, select_bytes(l.write_bytes, n, t));
        _mm512_mask_storeu_epi32(stamp + 4 * x, painted, select_bytes(l.shown_bytes, n, t));
    }
}

// Nine weighted samples a pixel, sixteen pixels a step; zero weights are skipped. The quotient
// of a sum below 2^31 in size truncates exactly in double precision.
// Sums that stay within 16 bits, undivided: thirty-two pixels a step.
KIND_ROW_TARGET void narrow_response_row(const FilterResponseRow& row) {
    const int count = row.count;
    for (int x = 0; x < count; x += 32) {
        const __mmask32 tail = tail32(count - x);
        __m512i sum = _mm512_setzero_si512();
        for (int tap = 0; tap < 9; ++tap) {
            const int w = (*row.weights)[tap];
            if (w == 0) continue;
            const __m512i v =
                _mm512_cvtepu8_epi16(_mm256_maskz_loadu_epi8(tail, row.rows[tap / 3] + x + tap % 3));
            sum = _mm512_add_epi16(sum, _mm512_mullo_epi16(v, _mm512_set1_epi16(static_cast<short>(w))));
        }
        _mm512_mask_storeu_epi32(row.out + x, static_cast<__mmask16>(tail),
                                 _mm512_cvtepi16_epi32(_mm512_castsi512_si256(sum)));
        _mm512_mask_storeu_epi32(row.out + x + 16, static_cast<__mmask16>(tail >> 16),
                                 _mm512_cvtepi16_epi32(_mm512_extracti64x4_epi64(sum, 1)));
    }
}

KIND_ROW_TARGET void response_row(const FilterResponseRow& row) {
    int reach = 0;
    for (int w : *row.weights) reach += w < 0 ? -w : w;
    if (row.divisor == 1 && reach * 255 <= 32767) return narrow_response_row(row);
    const double divisor = row.divisor;
    const int count = row.count;
    for (int x = 0; x < count; x += 16) {
        const __mmask16 tail = tail16(count - x);
        __m512i sum = _mm512_setzero_si512();
        for (int tap = 0; tap < 9; ++tap) {
            const int w = (*row.weights)[tap];
            if (w == 0) continue;
            const __m512i v =
                _mm512_cvtepu8_epi32(_mm_maskz_loadu_epi8(tail, row.rows[tap / 3] + x + tap % 3));
            sum = _mm512_add_epi32(sum, _mm512_mullo_epi32(v, _mm512_set1_epi32(w)));
        }
        if (row.divisor != 1) {
            const __m512d d = _mm512_set1_pd(divisor);
            const __m256i low =
                _mm512_cvttpd_epi32(_mm512_div_pd(_mm512_cvtepi32_pd(_mm512_castsi512_si256(sum)), d));
            const __m256i high =
                _mm512_cvttpd_epi32(_mm512_div_pd(_mm512_cvtepi32_pd(_mm512_extracti64x4_epi64(sum, 1)), d));
            sum = _mm512_inserti64x4(_mm512_castsi256_si512(low), high, 1);
        }
        _mm512_mask_storeu_epi32(row.out + x, tail, sum);
    }
}

KIND_ROW_TARGET void split_planes(const std::uint8_t* pixels, int count,
                                  const std::array<std::uint8_t*, 4>& out) {
    for (int x = 0; x < count; x += 16) {
        const __mmask16 tail = tail16(count - x);
        const __m512i p = _mm512_maskz_loadu_epi32(tail, pixels + 4 * x);
        _mm_mask_storeu_epi8(out[0] + x, tail, _mm512_cvtepi32_epi8(p));
        _mm_mask_storeu_epi8(out[1] + x, tail, _mm512_cvtepi32_epi8(_mm512_srli_epi32(p, 8)));
        _mm_mask_storeu_epi8(out[2] + x, tail, _mm512_cvtepi32_epi8(_mm512_srli_epi32(p, 16)));
        _mm_mask_storeu_epi8(out[3] + x, tail, _mm512_cvtepi32_epi8(_mm512_srli_epi32(p, 24)));
    }
}

// The filter's base of a channel: the pixel's own value, the value moved toward the colour
// (paper variant), or the rule's.
KIND_ROW_TARGET inline __m512i filter_base(const FilterFinishConstants& k, int fixed, __m512i centre) {
    if (k.own_base) return centre;
    const __m512i to = _mm512_set1_epi32(fixed);
    if (!k.paper) return to;
    const __m512i d = _mm512_sub_epi32(to, centre);
    const __m512i q = product_32(_mm512_abs_epi32(d), _mm512_set1_epi32(k.density));
    return _mm512_mask_sub_epi32(_mm512_add_epi32(centre, q), _mm512_movepi32_mask(d), centre, q);
}

// The response added to the base (128 taken as 127), folded or clamped to a byte.
KIND_ROW_TARGET inline __m512i finish_channel(__m512i base, __m512i response, bool fold) {
    const __m512i b = _mm512_mask_mov_epi32(base, _mm512_cmpeq_epi32_mask(base, _mm512_set1_epi32(128)),
                                            _mm512_set1_epi32(127));
    const __m512i v = _mm512_add_epi32(b, response);
    const __m512i full = _mm512_set1_epi32(255);
    if (!fold) return _mm512_min_epi32(_mm512_max_epi32(v, _mm512_setzero_si512()), full);
    const __m512i top = _mm512_mask_sub_epi32(v, _mm512_cmpgt_epi32_mask(v, full), _mm512_set1_epi32(510), v);
    return _mm512_and_si512(_mm512_abs_epi32(top), full);
}

// (r + g + b) / 3 for sums below 2^16.
KIND_ROW_TARGET inline __m512i third_of_sum(__m512i r, __m512i g, __m512i b) {
    const __m512i sum = _mm512_add_epi32(_mm512_add_epi32(r, g), b);
    return _mm512_srli_epi32(_mm512_mullo_epi32(sum, _mm512_set1_epi32(0xaaab)), 17);
}

// A response held to +-256 in both 16-bit halves of its lane: base + response clamps to a byte
// the same way for any larger response.
KIND_ROW_TARGET inline __m512i held_response(const std::int32_t* responses, __mmask16 tail) {
    const __m512i r =
        _mm512_min_epi32(_mm512_max_epi32(_mm512_maskz_loadu_epi32(tail, responses), _mm512_set1_epi32(-256)),
                         _mm512_set1_epi32(256));
    return _mm512_and_si512(r, _mm512_set1_epi32(0xffff));
}

// The filter's colour without "Grey" and folding, bases in bytes: all four channels a step, in
// 16-bit lanes, even and odd bytes apart.
KIND_ROW_TARGET void filter_colour_bytes(const FilterFinishConstants& k, const std::uint8_t* pixels,
                                         const std::array<const std::int32_t*, 4>& responses,
                                         std::uint8_t* out, int count) {
    const std::uint32_t bases =
        static_cast<std::uint32_t>(k.base[0]) | static_cast<std::uint32_t>(k.base[1]) << 8 |
        static_cast<std::uint32_t>(k.base[2]) << 16 | static_cast<std::uint32_t>(k.base[3]) << 24;
    const __m512i fixed = _mm512_set1_epi32(static_cast<int>(bases));
    const __m512i density = spread_all(_mm512_set1_epi32(k.density));
    const __m512i flip = _mm512_set1_epi32(k.invert ? static_cast<int>(0xff000000u) : 0);
    const __m512i low = _mm512_set1_epi16(0x00ff), zero = _mm512_setzero_si512();
    const bool shared =
        responses[0] == responses[3] && responses[1] == responses[3] && responses[2] == responses[3];
    for (int x = 0; x < count; x += 16) {
        const __mmask16 tail = tail16(count - x);
        const __m512i centre = _mm512_xor_si512(_mm512_maskz_loadu_epi32(tail, pixels + 4 * x), flip);
        __m512i base = k.own_base ? centre : k.paper ? blend_pixels(centre, fixed, density) : fixed;
        base = _mm512_mask_sub_epi8(base, _mm512_cmpeq_epi8_mask(base, _mm512_set1_epi8(-128)), base,
                                    _mm512_set1_epi8(1));  // 128 counts as 127
        __m512i even_response, odd_response;
        if (shared) {
            const __m512i r = held_response(responses[3] + x, tail);
            even_response = odd_response = _mm512_or_si512(r, _mm512_slli_epi32(r, 16));
        } else {
            even_response = _mm512_or_si512(held_response(responses[0] + x, tail),
                                            _mm512_slli_epi32(held_response(responses[2] + x, tail), 16));
            odd_response = _mm512_or_si512(held_response(responses[1] + x, tail),
                                           _mm512_slli_epi32(held_response(responses[3] + x, tail), 16));
        }
        __m512i even = _mm512_add_epi16(_mm512_and_si512(base, low), even_response);
        __m512i odd = _mm512_add_epi16(_mm512_srli_epi16(base, 8), odd_response);
        even = _mm512_min_epi16(_mm512_max_epi16(even, zero), low);
        odd = _mm512_min_epi16(_mm512_max_epi16(odd, zero), low);
        _mm512_mask_storeu_epi32(out + 4 * x, tail, _mm512_or_si512(even, _mm512_slli_epi16(odd, 8)));
    }
}

KIND_ROW_TARGET void filter_colour_row(const FilterFinishConstants& k, const std::uint8_t* pixels,
                                       const std::array<const std::int32_t*, 4>& responses, std::uint8_t* out,
                                       int count) {
    const auto byte = [](int v) { return v >= 0 && v <= 255; };
    if (!k.grey && !k.fold && byte(k.base[0]) && byte(k.base[1]) && byte(k.base[2]) && byte(k.base[3]) &&
        byte(k.density))
        return filter_colour_bytes(k, pixels, responses, out, count);
    const __m512i low = _mm512_set1_epi32(255);
    for (int x = 0; x < count; x += 16) {
        const __mmask16 tail = tail16(count - x);
        const __m512i t = _mm512_maskz_loadu_epi32(tail, pixels + 4 * x);
        __m512i r = _mm512_and_si512(t, low), g = _mm512_and_si512(_mm512_srli_epi32(t, 8), low);
        __m512i b = _mm512_and_si512(_mm512_srli_epi32(t, 16), low);
        __m512i a = _mm512_srli_epi32(t, 24);
        if (k.invert) a = _mm512_sub_epi32(low, a);
        if (k.grey) r = g = b = third_of_sum(r, g, b);
        a = finish_channel(filter_base(k, k.base[3], a), _mm512_maskz_loadu_epi32(tail, responses[3] + x),
                           k.fold);
        r = finish_channel(filter_base(k, k.base[0], r), _mm512_maskz_loadu_epi32(tail, responses[0] + x),
                           k.fold);
        g = finish_channel(filter_base(k, k.base[1], g), _mm512_maskz_loadu_epi32(tail, responses[1] + x),
                           k.fold);
        b = finish_channel(filter_base(k, k.base[2], b), _mm512_maskz_loadu_epi32(tail, responses[2] + x),
                           k.fold);
        if (k.grey) r = g = b = third_of_sum(r, g, b);
        const __m512i pixel =
            _mm512_or_si512(_mm512_or_si512(r, _mm512_slli_epi32(g, 8)),
                            _mm512_or_si512(_mm512_slli_epi32(b, 16), _mm512_slli_epi32(a, 24)));
        _mm512_mask_storeu_epi32(out + 4 * x, tail, pixel);
    }
}

template <KindBlend Blend, bool Weighted, bool Masked>
KIND_ROW_TARGET void paint_by_mode(const KindPaintConstants& k, const KindPaintRow& row) {
    if (k.alpha_only) return paint_steps<Blend, true, false, Weighted, Masked>(k, row);
    if (k.extended_tone) return paint_steps<Blend, false, true, Weighted, Masked>(k, row);
    paint_steps<Blend, false, false, Weighted, Masked>(k, row);
}

template <KindBlend Blend>
KIND_ROW_TARGET void paint_row(const KindPaintConstants& k, const KindPaintRow& row) {
    const bool weighted = k.gate_or != 255 || k.stamp_or != 255 || k.alpha_keep != 255 || k.stamp_alpha != 0;
    const bool masked = k.mask_and != 0 || k.mask_xor != 255;
    if (weighted)
        return masked ? paint_by_mode<Blend, true, true>(k, row) : paint_by_mode<Blend, true, false>(k, row);
    masked ? paint_by_mode<Blend, false, true>(k, row) : paint_by_mode<Blend, false, false>(k, row);
}

// a moved toward b by s / 255, one byte value in each 32-bit lane.
KIND_ROW_TARGET inline __m512i blend_toward_32(__m512i a, __m512i b, __m512i s) {
    const __m512i d = _mm512_sub_epi32(b, a);
    const __m512i q = product_32(_mm512_abs_epi32(d), s);
    return _mm512_mask_sub_epi32(_mm512_add_epi32(a, q), _mm512_movepi32_mask(d), a, q);
}

// Masked: the mask holds the strength back; Keeps: some bytes keep their value.
template <SmudgeRowKind Kind, bool Masked, bool Keeps>
KIND_ROW_TARGET void smudge_steps(const SmudgeRowConstants& k, const SmudgeRow& in) {
    // The fields one by one: a copy of the whole would wait for the caller's stores.
    const std::uint8_t* const mask = in.mask;
    const std::uint8_t* const weight = in.weight;
    const std::uint8_t* const strength = in.strength;
    std::uint8_t* const carried = in.carried;
    std::uint8_t* const pixels = in.pixels;
    std::uint8_t* const stamp = in.stamp;
    const int count = in.count;
    const __m512i mask_and = _mm512_set1_epi32(k.mask_and), mask_xor = _mm512_set1_epi32(k.mask_xor);
    const __m512i rgb = _mm512_set1_epi32(0x00ffffff),
                  alpha = _mm512_set1_epi32(static_cast<int>(0xff000000u));
    const __m512i keep = _mm512_set1_epi32(static_cast<int>(k.tone_keep_bytes | k.keep_bytes));
    const __m512i write = _mm512_set1_epi32(static_cast<int>(k.write_bytes));
    const std::uint32_t colour = static_cast<std::uint32_t>(k.colour.r) |
                                 static_cast<std::uint32_t>(k.colour.g) << 8 |
                                 static_cast<std::uint32_t>(k.colour.b) << 16;
    const __m512i colour_toward = _mm512_set1_epi32(static_cast<int>(colour | 0xff000000u));
    const __m512i colour_by = _mm512_set1_epi32(static_cast<int>(colour ^ 0x00ffffffu));
    const bool writes = k.write_bytes != 0;
    for (int x = 0; x < count; x += 16) {
        const __mmask16 tail = tail16(count - x);
        const __m512i v = _mm512_cvtepu8_epi32(_mm_maskz_loadu_epi8(tail, mask + x));
        const __m512i w = _mm512_cvtepu8_epi32(_mm_maskz_loadu_epi8(tail, weight + x));
        const __mmask16 marked = _mm512_mask_cmpneq_epi32_mask(tail, v, _mm512_setzero_si512());
        const __mmask16 weighted = _mm512_mask_cmpneq_epi32_mask(marked, w, _mm512_setzero_si512());
        const __m512i t = _mm512_maskz_loadu_epi32(tail, pixels + 4 * x);
        const __m512i c = _mm512_maskz_loadu_epi32(tail, carried + 4 * x);
        _mm512_mask_storeu_epi32(carried + 4 * x, tail, t);
        if (weighted) {
            const __m512i ta = _mm512_srli_epi32(t, 24);
            __m512i s = _mm512_cvtepu8_epi32(_mm_maskz_loadu_epi8(tail, strength + x));
            if constexpr (Masked)
                s = product_32(s, _mm512_xor_si512(_mm512_and_si512(ta, mask_and), mask_xor));
            // The alpha moves by the strength, the colour (but for kind 11) by its share under the
            // tip; kind 11 moves the alpha twice.
            __m512i n, opacity = ta;
            if constexpr (Kind == SmudgeRowKind::smudge_colour) {
                n = blend_pixels(t, c, spread_all(s));
                n = blend_pixels(n, c, _mm512_slli_epi32(s, 24));
                opacity = product_32(ta, w);
            } else {
                n = blend_pixels(t, c, spread(product_32(s, w), s));
            }
            if constexpr (Kind != SmudgeRowKind::smudge) {
                // Transparent pixels have no opacity, so they take no shade.
                const __m512i q = _mm512_srli_epi32(_mm512_mullo_epi32(opacity, _mm512_set1_epi32(205)), 10);
                const __m512i by = Kind == SmudgeRowKind::smudge_colour
                                       ? _mm512_or_si512(colour_by, _mm512_and_si512(t, alpha))
                                       : _mm512_xor_si512(t, rgb);
                const __m512i toward = Kind == SmudgeRowKind::spread_dark    ? alpha
                                       : Kind == SmudgeRowKind::spread_light ? _mm512_set1_epi32(-1)
                                                                             : colour_toward;
                n = blend_pixels(n, blend_pixels(n, toward, by), spread_all(q));
            }
            if constexpr (Keeps) n = select_bytes(keep, t, n);
            if (writes) _mm512_mask_storeu_epi32(pixels + 4 * x, weighted, select_bytes(write, n, t));
            _mm512_mask_storeu_epi32(stamp + 4 * x, weighted, n);
        }
        _mm512_mask_storeu_epi32(stamp + 4 * x, marked & static_cast<__mmask16>(~weighted), t);
    }
}

template <SmudgeRowKind Kind>
KIND_ROW_TARGET void smudge_row(const SmudgeRowConstants& k, const SmudgeRow& row) {
    const bool masked = k.mask_and != 0 || k.mask_xor != 255, keeps = (k.tone_keep_bytes | k.keep_bytes) != 0;
    if (masked)
        return keeps ? smudge_steps<Kind, true, true>(k, row) : smudge_steps<Kind, true, false>(k, row);
    keeps ? smudge_steps<Kind, false, true>(k, row) : smudge_steps<Kind, false, false>(k, row);
}

KIND_ROW_TARGET inline __m128i pixel_lanes(const std::uint8_t* p) {
    std::int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtepu8_epi32(_mm_cvtsi32_si128(v));
}

KIND_ROW_TARGET inline void store_pixel(std::uint8_t* p, __m128i lanes) {
    const std::int32_t v = _mm_cvtsi128_si32(
        _mm_shuffle_epi8(lanes, _mm_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1)));
    std::memcpy(p, &v, 4);
}

// All ones in the lanes of the bytes set in `bytes`.
KIND_ROW_TARGET inline __m128i byte_lanes(std::uint32_t bytes) {
    const auto lane = [bytes](int c) { return (bytes >> (8 * c) & 255) != 0 ? -1 : 0; };
    return _mm_setr_epi32(lane(0), lane(1), lane(2), lane(3));
}

// The lens a pixel at a time, one 32-bit lane a channel, in the order of the dab's diagonals:
// pixel x of row r comes at step x + 2r, when the row above has painted up to x + 1 and the row
// below only up to x - 3, as the row-by-row walk leaves them. The pixels of one step do not wait
// for each other.
template <bool ExtendedTone>
KIND_ROW_TARGET void lens_steps(const KindPaintConstants& k, const LensDab& d) {
    const __m128i write = byte_lanes(k.write_bytes), shown = byte_lanes(k.stamp_new_bytes);
    const __m128i keep = byte_lanes((k.tone_keeps[0] ? 0xffu : 0u) | (k.tone_keeps[1] ? 0xff00u : 0u) |
                                    (k.tone_keeps[2] ? 0xff0000u : 0u));
    const __m128i full = _mm_set1_epi32(255);
    const int steps = d.count + 2 * (d.rows - 1);
    for (int step = 0; step < steps; ++step) {
        const int first = std::max(0, (step - d.count + 2) / 2), last = std::min(d.rows - 1, step / 2);
        for (int r = first; r <= last; ++r) {
            const int x = step - 2 * r;
            const int i = r * kind_row_room + x;
            if (d.masks[i] == 0) continue;
            std::uint8_t* row = d.pixels + r * d.pixel_step;
            std::uint8_t* p = row + 4 * x;
            const int m = d.in_row(r);
            __m128i sum = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d.sums + 4 * i));
            if (x > 0) {
                const __m128i left = pixel_lanes(p - 4);
                sum = _mm_add_epi32(sum, m == 1 ? left : _mm_mullo_epi32(left, _mm_set1_epi32(m)));
            }
            if (r > 0) {
                const std::uint8_t* up = row - d.pixel_step;
                sum = _mm_add_epi32(
                    sum, _mm_add_epi32(pixel_lanes(up + 4 * std::max(x - 1, 0)),
                                       _mm_add_epi32(pixel_lanes(up + 4 * x),
                                                     pixel_lanes(up + 4 * std::min(x + 1, d.count - 1)))));
            }
            const __m128i c = _mm_srli_epi32(sum, 3);
            const __m128i t = pixel_lanes(p);
            const __m128i by = pixel_lanes(d.strengths + 4 * i);
            const __m128i diff = _mm_sub_epi32(c, t);
            const __m128i q = _mm_mullo_epi16(_mm_abs_epi32(diff), by);
            const __m128i q1 = _mm_add_epi32(q, _mm_set1_epi32(1));
            __m128i n = _mm_add_epi32(
                t, _mm_sign_epi32(_mm_srli_epi32(_mm_add_epi32(q1, _mm_srli_epi32(q1, 8)), 8), diff));
            if constexpr (ExtendedTone) {
                // The other channels keep their value, except under a white colour.
                if ((_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(c, full))) & 7) != 7)
                    n = _mm_blendv_epi8(n, t, keep);
            }
            store_pixel(p, _mm_blendv_epi8(t, n, write));
            store_pixel(d.stamp + r * d.stamp_step + 4 * x, _mm_blendv_epi8(t, n, shown));
        }
    }
}

KIND_ROW_TARGET inline __m512i bytes(__mmask16 lanes, const std::uint8_t* p) {
    return _mm512_cvtepu8_epi32(_mm_maskz_loadu_epi8(lanes, p));
}

KIND_ROW_TARGET void lens_sums(const std::uint8_t* row, const std::uint8_t* below, int count, int in_row,
                               std::int32_t* sums) {
    const __m512i m = _mm512_set1_epi32(in_row), m_less = _mm512_set1_epi32(in_row - 1);
    const int n = 4 * count;
    for (int b = 0; b < n; b += 16) {
        const __mmask16 tail = tail16(n - b);
        __m512i sum = _mm512_add_epi32(_mm512_mullo_epi32(m, bytes(tail, row + b + 4)),
                                       _mm512_mullo_epi32(m_less, bytes(tail, row + b)));
        if (below)
            sum = _mm512_add_epi32(
                sum, _mm512_add_epi32(bytes(tail, below + b - 4),
                                      _mm512_add_epi32(bytes(tail, below + b), bytes(tail, below + b + 4))));
        _mm512_mask_storeu_epi32(sums + b, tail, sum);
    }
    // The left neighbour clamps to the first pixel itself.
    for (int b = 0; b < 4; ++b) sums[b] += in_row * row[b];
}

KIND_ROW_TARGET void lens_strengths(const KindPaintConstants& k, const std::uint8_t* pixels,
                                    const std::uint8_t* strength, int count, std::uint8_t* out) {
    const __m512i mask_and = _mm512_set1_epi32(k.mask_and), mask_xor = _mm512_set1_epi32(k.mask_xor);
    for (int x = 0; x < count; x += 16) {
        const __mmask16 tail = tail16(count - x);
        const __m512i ta = _mm512_srli_epi32(_mm512_maskz_loadu_epi32(tail, pixels + 4 * x), 24);
        const __m512i whole = _mm512_cvtepu8_epi32(_mm_maskz_loadu_epi8(tail, strength + x));
        const __m512i s = product_32(whole, _mm512_xor_si512(_mm512_and_si512(ta, mask_and), mask_xor));
        const __m512i by = k.alpha_only ? _mm512_slli_epi32(whole, 24) : spread_all(s);
        _mm512_mask_storeu_epi32(out + 4 * x, tail, by);
    }
}

KIND_ROW_TARGET void lens_dab(const KindPaintConstants& k, const LensDab& d) {
    if (k.extended_tone && !k.alpha_only) return lens_steps<true>(k, d);
    lens_steps<false>(k, d);
}

}  // namespace

const KindRowLoops avx512 = {
    shape_row,
    strength_rows,
    {paint_row<KindBlend::normal>, paint_row<KindBlend::lighten>, paint_row<KindBlend::darken>,
     paint_row<KindBlend::maximum>, paint_row<KindBlend::minimum>, paint_row<KindBlend::white_out>,
     paint_row<KindBlend::black_out>},
    {smudge_row<SmudgeRowKind::smudge>, smudge_row<SmudgeRowKind::smudge_colour>,
     smudge_row<SmudgeRowKind::spread_dark>, smudge_row<SmudgeRowKind::spread_light>},
    lens_dab,
    lens_sums,
    lens_strengths,
    response_row,
    split_planes,
    filter_colour_row};

}  // namespace tav::kind_row_builds

#endif
