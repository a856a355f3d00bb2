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
    // After each dab of the random or rough mode a cursor past 30000 falls back near the start,
    // so those modes keep drawing from the first part of the table.
    void wrap_after_dab() {
        if (cursor > 30000) cursor %= 123;
    }
};

}  // namespace tav
