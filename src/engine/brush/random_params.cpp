/*
 * Builds the stamp mode's colour curves. make_stamp_curve fits a two-piece Hermite curve through
 * (0, 0), (128, middle) and (255, 255) and samples it at every byte value. rebuild_stamp_curve
 * replaces the one curve whose colour bar changed.
 */
#include "brush/random_params.hpp"

#include <algorithm>
#include <cmath>

namespace tav {

StampCurve make_stamp_curve(int middle) {
    // Monotone cubic Hermite through the three knots (Fritsch-Carlson): smooth, never overshoots,
    // and exact at the knots, so a mid-grey stamp pixel takes the colour channel itself.
    const double v = std::clamp(middle, 0, 255);
    const double xs[3] = {0, 128, 255}, ys[3] = {0, v, 255};
    // The secant slopes; the second interval is 127 wide, not 128.
    const double d[2] = {(ys[1] - ys[0]) / 128, (ys[2] - ys[1]) / 127};
    // Both secants are at least 0, so the inner tangent drops to 0 only when middle is 0 or 255.
    double m[3] = {d[0], d[0] * d[1] <= 0 ? 0 : (d[0] + d[1]) / 2, d[1]};
    for (int k = 0; k < 2; ++k) {
        if (d[k] == 0) {
            m[k] = m[k + 1] = 0;
            continue;
        }
        const double a = m[k] / d[k], b = m[k + 1] / d[k], q = a * a + b * b;
        // Keeping a² + b² at most 9 keeps the piece from overshooting its knots.
        if (q > 9) {
            const double t = 3 / std::sqrt(q);
            m[k] = t * a * d[k];
            m[k + 1] = t * b * d[k];
        }
    }
    StampCurve curve{};
    for (int x = 0; x < 256; ++x) {
        const int k = x < 128 ? 0 : 1;
        const double h = xs[k + 1] - xs[k], t = (x - xs[k]) / h;
        const double t2 = t * t, t3 = t2 * t;
        // With middle = 128 both secants are 1 and so are all the tangents, so each piece is a
        // straight line and curve[x] = x.
        const double y = (2 * t3 - 3 * t2 + 1) * ys[k] + (t3 - 2 * t2 + t) * h * m[k] +
                         (-2 * t3 + 3 * t2) * ys[k + 1] + (t3 - t2) * h * m[k + 1];
        curve[x] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(y)), 0, 255));
    }
    return curve;
}

void rebuild_stamp_curve(RandomParams& params, int bar, const BrushSettings& brush) {
    // Bars 1..4 map to the R, G, B and alpha density curves.
    switch (bar) {
        case 1:
            params.stamp_curves[0] = make_stamp_curve(brush.red);
            break;
        case 2:
            params.stamp_curves[1] = make_stamp_curve(brush.green);
            break;
        case 3:
            params.stamp_curves[2] = make_stamp_curve(brush.blue);
            break;
        case 4:
            params.stamp_curves[3] = make_stamp_curve(brush.alpha_density);
            break;
        default:
            break;
    }
}

}  // namespace tav
