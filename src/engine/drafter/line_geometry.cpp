/*
 * Intersects lines given by two points each, turns doubles into clamped pixel coordinates, and
 * gives directions in whole degrees. line_intersection wraps line_intersection_exact, which works
 * in slope-intercept form and flags results beyond ±99999 as invalid. to_pixel then truncates and
 * clamps the result, so even an invalid far point stays usable in integer sums.
 */
#include "drafter/line_geometry.hpp"

#include <cmath>

namespace tav {

namespace {

constexpr double pixel_limit = 1000000;

bool inside_far(double v) {
    return v >= -far_coordinate && v <= far_coordinate;
}

}  // namespace

int to_pixel(double v) {
    if (std::isnan(v)) return 0;
    if (v > pixel_limit) return static_cast<int>(pixel_limit);
    if (v < -pixel_limit) return -static_cast<int>(pixel_limit);
    return static_cast<int>(v);
}

ExactHit line_intersection_exact(Point a1, Point a2, Point b1, Point b2) {
    // A line through one point twice has no direction: nothing meets it.
    if (a1 == a2 || b1 == b2) return {(a1.x + b1.x) / 2.0, static_cast<double>(far_coordinate), false};
    if (a1.x == a2.x) {
        std::swap(a1, b1);
        std::swap(a2, b2);
    }
    // When both lines are vertical there is no single crossing, so the mean column is returned as
    // a far, invalid point.
    if (a1.x == a2.x)
        return {static_cast<double>((a1.x + b1.x) / 2), static_cast<double>(far_coordinate), false};
    const double m1 = static_cast<double>(a2.y - a1.y) / (a2.x - a1.x);
    const double c1 = a1.y - m1 * a1.x;
    double x;
    if (b1.x == b2.x) {
        // A vertical second line fixes x at its column, and y comes from the first line: a1 (0,
        // 0), a2 (2, 2) and a second line at x = 5 give (5, 5).
        x = b1.x;
    } else {
        const double m2 = static_cast<double>(b2.y - b1.y) / (b2.x - b1.x);
        const double c2 = b1.y - m2 * b1.x;
        // Equal slopes make safe_divide return a far x, which the range check below rejects. If
        // the lines coincide, the numerator is zero as well and the result is x = 0.
        x = safe_divide(c2 - c1, m1 - m2);
    }
    const double y = m1 * x + c1;
    return {x, y, inside_far(std::trunc(x)) && inside_far(std::trunc(y))};
}

LineHit line_intersection(Point a1, Point a2, Point b1, Point b2) {
    const ExactHit hit = line_intersection_exact(a1, a2, b1, b2);
    return {{to_pixel(hit.x), to_pixel(hit.y)}, hit.valid};
}

int direction_degrees(Point q, Point p) {
    if (p.x == q.x) return p.y < q.y ? 270 : 90;
    // Screen y grows downward, so atan2's negative angles lie above q. Adding 360 brings them into
    // 0..359, and the cast truncates the result.
    double d = std::atan2(p.y - q.y, p.x - q.x) * 180 / 3.1415926;
    if (d < 0) d += 360;
    return static_cast<int>(d);
}

}  // namespace tav
