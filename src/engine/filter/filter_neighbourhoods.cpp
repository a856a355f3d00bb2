#include "filter/filter_neighbourhoods.hpp"

#include <algorithm>

namespace tav {

FilterSamples paper_samples(const std::uint8_t* paper, int x, int y) {
    // & 127 is the non-negative remainder, so negative coordinates wrap like the rest.
    const int cols[3]{(x - 1) & 127, x & 127, (x + 1) & 127};
    const int rows[3]{(y - 1) & 127, y & 127, (y + 1) & 127};
    FilterSamples s;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) s[j * 3 + i] = paper[rows[j] * 128 + cols[i]];
    return s;
}

FilterSamples test_sample_samples(const std::uint8_t* plane, int stride, int x, int y) {
    // The sample picture has no pixels beyond its edge: an edge pixel borrows its inner
    // neighbour's window.
    x = std::clamp(x, 1, 58);
    y = std::clamp(y, 1, 58);
    FilterSamples s;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) s[j * 3 + i] = plane[((y - 1 + j) * 60 + (x - 1 + i)) * stride];
    return s;
}

FilterSamples rgba_samples(const std::uint8_t* centre, int row_bytes, int c) {
    FilterSamples s;
    const std::uint8_t* p = centre - row_bytes - 4 + c;
    for (int j = 0; j < 3; ++j, p += row_bytes)
        for (int i = 0; i < 3; ++i) s[j * 3 + i] = p[4 * i];
    return s;
}

}  // namespace tav
