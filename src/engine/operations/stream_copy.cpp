#include "operations/stream_copy.hpp"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tav {

void stream_copy(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
#if defined(__SSE2__)
    // Up to the first 16-byte boundary of the destination as usual, then whole 16-byte stores.
    const std::size_t head = std::min(n, (16 - reinterpret_cast<std::uintptr_t>(to) % 16) % 16);
    std::memcpy(to, from, head);
    std::size_t k = head;
    for (; k + 16 <= n; k += 16)
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + k),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k)));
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
