#include "drafter/vanishing_line.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tav {

namespace {

constexpr double point_limit = 99999;

// A zero divisor becomes a tiny one, so a line through the vanishing point itself still has an
// answer; the huge results that gives are then held to the point limit.
double nonzero(double d) {
    return d == 0 ? 1e-12 : d;
}

int to_coordinate(double v) {
    return static_cast<int>(std::clamp(std::trunc(v), -point_limit, point_limit));
}

}  // namespace

Point perspective_line_end(Point vanishing, Point start, Point pointer) {
    const double sx = start.x, sy = start.y;
    const double vx = vanishing.x, vy = vanishing.y;
    const long long dx = static_cast<long long>(pointer.x) - start.x;
    const long long dy = static_cast<long long>(pointer.y) - start.y;
    if (std::llabs(dx) > std::llabs(dy)) {
        const double slope = (sy - vy) / nonzero(sx - vx);
        return {pointer.x, to_coordinate(sy + (pointer.x - sx) * slope)};
    }
    const double slope = (sx - vx) / nonzero(sy - vy);
    return {to_coordinate(sx + (pointer.y - sy) * slope), pointer.y};
}

}  // namespace tav
