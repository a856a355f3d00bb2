#pragma once
#include <array>
#include <cstdint>

namespace tav {

// The shared table of random bytes that scatter and rough modes walk through with a cursor.
struct RandomBytes {
    static constexpr int count = 66000;
    std::array<std::uint8_t, count> bytes{};
    int cursor = 0;

    // Fills the table from a seed; the same seed always gives the same bytes.
    void fill(std::uint32_t seed);
    // Returns the byte under the cursor and advances it, wrapping at the end.
    int next();
};

}  // namespace tav
