#pragma once
#include <cstdint>

namespace tav {

// a mod n in 0 .. n - 1 for any a (negative a wrapped to positive); n must be positive.
constexpr int wrap_index(std::int64_t a, int n) {
    const std::int64_t r = a % n;
    return static_cast<int>(r < 0 ? r + n : r);
}

}  // namespace tav
