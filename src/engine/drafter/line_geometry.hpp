#pragma once
#include "common/point.hpp"

namespace tav {

// Points this far from the origin or farther count as "no intersection".
inline constexpr int far_coordinate = 99999;

// An intersection in double precision; valid is false for parallel lines, a line given by one
// point twice, and points beyond +-99999.
struct ExactHit {
    double x = 0, y = 0;
    bool valid = false;
};

// The intersection truncated to whole pixels. An invalid one still carries its (far) point,
// held within +-1000000 so that later integer sums cannot overflow.
struct LineHit {
    Point point;
    bool valid = false;
};

// The intersection of the line through a1 and a2 with the line through b1 and b2. A vertical
// first line swaps the two; two vertical lines give (mean x, 99999), invalid; a zero
// denominator is taken as 1e-12.
ExactHit line_intersection_exact(Point a1, Point a2, Point b1, Point b2);
LineHit line_intersection(Point a1, Point a2, Point b1, Point b2);

// A double made a pixel coordinate: truncated toward zero and held within +-1000000; NaN is 0.
int to_pixel(double v);

// a / b with a zero b taken as 1e-12.
inline double safe_divide(double a, double b) {
    return a / (b == 0 ? 1e-12 : b);
}

// The direction from q to p in whole degrees 0..359: straight up 270, straight down 90.
int direction_degrees(Point q, Point p);

}  // namespace tav
