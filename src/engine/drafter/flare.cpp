#include "drafter/flare.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tav {

namespace {

// Sides of 0 to 3 pixels are too small for the circle: fixed factors, rising on row or column 1.
int small_side_factor(int side, int x, int y) {
    if (side <= 0) return 255;
    if (side == 1) return 128;
    if (x == 1 && y == 1) return 255;
    if (x == 1 || y == 1) return 128;
    return side == 2 ? 0 : 64;
}

// The circle of radius L / 2 over an L x L square, after the shorter side has been stretched.
int circle_factor(int longer, double x, double y) {
    const int radius = longer / 2;
    const double r2 = static_cast<double>(radius) * radius;
    const double q = (radius - x) * (radius - x) + (radius - y) * (radius - y);
    if (q >= r2) return 0;
    // The fall-off is truncated before it is taken from 255, so the centre keeps the full factor.
    return 255 - static_cast<int>(255 * std::max(q, 1.0) / r2);
}

int square_factor(int w, int h, int x, int y) {
    // Worked out for a tall range; a wide one swaps the axes.
    if (w >= h) {
        std::swap(w, h);
        std::swap(x, y);
    }
    const int half = w / 2;
    // A side of one pixel leaves no room for the rise.
    if (half == 0) return small_side_factor(w, x, y);
    const double k = 255.0 / half;
    int d = x < half ? x : w - x;
    if (y <= half) d = std::min(d, y);
    if (h - y < half) d = std::min(d, h - y);
    return static_cast<int>(std::clamp(k * d, 0.0, 255.0));
}

}  // namespace

int flare_factor(const FlareShape& s, int x, int y) {
    if (s.w <= 0 || s.h <= 0) return 255;  // an empty range has no pixels to soften
    const int shorter = std::min(s.w, s.h), longer = std::max(s.w, s.h);
    if (s.circle && s.square) {
        // The rounded rectangle: the middle of the longer axis is folded onto the circle's centre.
        const int half = shorter / 2;
        int& t = s.w < s.h ? y : x;
        if (t > longer - half)
            t -= longer - shorter;
        else if (t > half)
            t = half;
        if (shorter <= 3) return small_side_factor(shorter, x, y);
        return circle_factor(shorter, x, y);
    }
    if (s.circle) {
        if (longer <= 3) return small_side_factor(longer, x, y);
        double fx = x, fy = y;
        if (s.w < s.h)
            fx = fx * s.h / s.w;
        else
            fy = fy * s.w / s.h;
        return circle_factor(longer, fx, fy);
    }
    if (s.square) return square_factor(s.w, s.h, x, y);
    return 255;
}

}  // namespace tav
