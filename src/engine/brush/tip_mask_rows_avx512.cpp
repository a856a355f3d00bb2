// The tip mask fill with AVX-512 VBMI: a table row of up to 128 entries sits in two registers,
// and one two-register byte permute reads 64 columns of it at once.
#include "brush/tip_mask_rows_builds.hpp"

#ifdef TAV_TIP_MASK_X86

#include <immintrin.h>

#include <cstdint>

#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 reports its own intrinsics' deliberately undefined start values as maybe uninitialised.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#pragma GCC diagnostic ignored "-Wpsabi"

#define TIP_TARGET __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi")))

namespace tav::tip_mask_builds {

namespace {

constexpr int chunk = 64;
constexpr int most_chunks = (129 + chunk - 1) / chunk;

TIP_TARGET inline __mmask64 first_bytes(int n) {
    return n >= 64 ? ~__mmask64{0} : (__mmask64{1} << n) - 1;
}

TIP_TARGET inline void store_widened(std::int32_t* out, __m512i bytes, int count) {
    // The quarter index must be an immediate, so the four quarters are taken apart first.
    const __m128i quarters[4] = {_mm512_extracti32x4_epi32(bytes, 0), _mm512_extracti32x4_epi32(bytes, 1),
                                 _mm512_extracti32x4_epi32(bytes, 2), _mm512_extracti32x4_epi32(bytes, 3)};
    for (int q = 0; q < 4 && count > 0; ++q, count -= 16, out += 16) {
        const __m512i wide = _mm512_cvtepu8_epi32(quarters[q]);
        _mm512_mask_storeu_epi32(out, static_cast<__mmask16>(first_bytes(count < 16 ? count : 16)), wide);
    }
}

}  // namespace

TIP_TARGET bool vbmi_fill(const TipMaskInput& in, std::int32_t* mask) {
    // The columns as byte indices into the two registers, and which of them read anything.
    __m512i index[most_chunks];
    __mmask64 reads[most_chunks];
    const int chunks = (in.size + chunk - 1) / chunk;
    for (int c = 0; c < chunks; ++c) {
        alignas(64) std::uint8_t bytes[chunk];
        reads[c] = 0;
        for (int q = 0; q < 4; ++q) {
            const int at = c * chunk + 16 * q;
            const int left = in.size - at;
            const auto inside = static_cast<__mmask16>(first_bytes(left <= 0 ? 0 : left < 16 ? left : 16));
            const __m512i cols = _mm512_maskz_loadu_epi32(inside, in.cols + at);
            const __mmask16 valid = _mm512_mask_cmpge_epi32_mask(inside, cols, _mm512_setzero_si512());
            _mm_store_si128(reinterpret_cast<__m128i*>(bytes + 16 * q), _mm512_cvtepi32_epi8(cols));
            reads[c] |= static_cast<__mmask64>(valid) << (16 * q);
        }
        index[c] = _mm512_load_si512(bytes);
    }
    __mmask64 seen = 0;
    for (int j = 0; j < in.size; ++j) {
        std::int32_t* out = mask + j * in.size;
        __mmask64 row_reads = 0;
        __m512i low = _mm512_setzero_si512(), high = _mm512_setzero_si512();
        if (in.rows[j] >= 0) {
            const std::uint8_t* row = in.table + in.rows[j] * in.t;
            low = _mm512_maskz_loadu_epi8(first_bytes(in.t), row);
            high = _mm512_maskz_loadu_epi8(first_bytes(in.t - chunk > 0 ? in.t - chunk : 0), row + chunk);
            row_reads = ~__mmask64{0};
        }
        for (int c = 0; c < chunks; ++c) {
            const __m512i values = _mm512_maskz_permutex2var_epi8(reads[c] & row_reads, low, index[c], high);
            seen |= _mm512_test_epi8_mask(values, values);
            store_widened(out + c * chunk, values, in.size - c * chunk < chunk ? in.size - c * chunk : chunk);
        }
    }
    return seen != 0;
}

}  // namespace tav::tip_mask_builds

#endif
