#include "filter/filter_neighbourhoods.hpp"

#include <algorithm>

namespace tav {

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

}  // namespace tav
