#include "operations/stream_copy.hpp"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tav {

void stream_copy(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
#if defined(__SSE2__)
    // Only whole 64-byte lines of the destination go past the cache: a line written partly that
    // way and partly through the cache is written out twice. The ends go the usual way.
    const std::size_t head = std::min(n, (64 - reinterpret_cast<std::uintptr_t>(to) % 64) % 64);
    std::memcpy(to, from, head);
    std::size_t k = head;
    for (; k + 64 <= n; k += 64)
        for (std::size_t q = 0; q < 64; q += 16)
            _mm_stream_si128(reinterpret_cast<__m128i*>(to + k + q),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k + q)));
    std::memcpy(to + k, from + k, n - k);
#else
    std::memcpy(to, from, n);
#endif
}

void finish_stream_copies() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

}  // namespace tav
