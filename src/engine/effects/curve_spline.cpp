#include "effects/curve_spline.hpp"

#include <algorithm>
#include <cmath>

#include "brush/natural_spline.hpp"

namespace tav {

namespace {

int clamp_sample(double v) {
    // Truncation first, then the clamp: -0.5 becomes 0 and 255.9 becomes 255.
    const double t = std::trunc(v);
    if (!(t > 0)) return 0;  // also NaN
    return t >= 255 ? 255 : static_cast<int>(t);
}

}  // namespace

void curve_spline(std::span<const CurvePoint> points, CurveMap& map) {
    const int n = static_cast<int>(std::min<std::size_t>(points.size(), curve_max_points));
    if (n == 0) {
        curve_identity(map);
        return;
    }
    double s[curve_max_points]{}, x[curve_max_points]{}, y[curve_max_points]{};
    for (int k = 0; k < n; ++k) {
        x[k] = points[k].x;
        y[k] = points[k].y;
        s[k] = k == 0 ? 0 : s[k - 1] + std::hypot(x[k] - x[k - 1], y[k] - y[k - 1]);
    }
    const double total = s[n - 1] == 0 ? 1e-7 : s[n - 1];
    for (int k = 0; k < n; ++k) s[k] /= total;
    const NaturalSpline curve_x(s, x, n), curve_y(s, y, n);

    std::array<bool, 256> reached{};
    const auto sample = [&](double t) {
        const int px = clamp_sample(curve_x(t)), py = clamp_sample(curve_y(t));
        map[px] = static_cast<std::uint8_t>(py);
        reached[px] = true;
    };
    // Steps counted rather than summed, and the last parameter itself taken, so the final point
    // is always drawn whatever the rounding of 0.0001.
    const double last = s[n - 1];
    for (long k = 0; k * 0.0001 < last; ++k) sample(k * 0.0001);
    sample(last);

    // At least one sample was drawn, so there is a first reached entry.
    int first = 0;
    while (!reached[first]) ++first;
    for (int v = 0; v < first; ++v) map[v] = map[first];
    for (int v = first + 1; v < 256; ++v)
        if (!reached[v]) map[v] = map[v - 1];
}

}  // namespace tav
