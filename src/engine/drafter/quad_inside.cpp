#include "drafter/quad_inside.hpp"

#include <algorithm>

namespace tav {

namespace {

// Which side of edge A->B the point lies on: -1 when the edge does not span the point's column
// and row (a level edge never does), else 1 right of it and 0 left, by comparing slopes.
int edge_side(Point a, Point b, Point p) {
    if (p.x < std::min(a.x, b.x) || p.x > std::max(a.x, b.x)) return -1;
    if (!(p.y > std::min(a.y, b.y) && p.y < std::max(a.y, b.y))) return -1;
    const double ax = a.x, ay = a.y, bx = b.x, by = b.y, px = p.x, py = p.y;
    bool right;
    if (bx >= ax && by < ay)
        right = (px - ax) / (ay - py) > (bx - ax) / (ay - by);
    else if (bx >= ax)
        right = (bx - ax) / (by - ay) > (px - ax) / (py - ay);
    else if (by < ay)
        right = (ax - bx) / (ay - by) < (px - bx) / (py - by);
    else
        right = (px - bx) / (by - py) < (ax - bx) / (by - ay);
    return right ? 1 : 0;
}

struct Corners {
    const std::array<Point, 4>& c;
    const Point& at(int i) const { return c[(i + 4) % 4]; }
    // The corner the point sits on, or -1.
    int corner_at(Point p) const {
        for (int i = 0; i < 4; ++i)
            if (c[i] == p) return i;
        return -1;
    }
    // Both neighbours of corner i above it, or both below: a tip of the outline.
    bool is_tip(int i) const {
        const int y = at(i).y, y0 = at(i - 1).y, y1 = at(i + 1).y;
        return (y0 < y && y1 < y) || (y0 > y && y1 > y);
    }
    // One neighbour above and one below: the outline passes through the corner.
    bool passes_through(int i) const {
        const int y = at(i).y, y0 = at(i - 1).y, y1 = at(i + 1).y;
        return (y0 < y && y1 > y) || (y0 > y && y1 < y);
    }
    // An upright edge in the point's column spanning the point's row.
    bool upright_edge_at(Point p) const {
        for (int i = 0; i < 4; ++i) {
            const Point a = at(i), b = at(i + 1);
            if (a.x == p.x && b.x == p.x && p.y > std::min(a.y, b.y) && p.y < std::max(a.y, b.y)) return true;
        }
        return false;
    }
};

}  // namespace

void quad_inside_row(const std::array<Point, 4>& corners, int y, int x0, int count, int step,
                     std::uint8_t* inside) {
    const Corners q{corners};
    std::array<int, 4> reference{};
    int s = 0;
    for (int n = 0; n < count; ++n) {
        const Point p{x0 + n * step, y};
        std::array<int, 4> side{};
        for (int e = 0; e < 4; ++e) side[e] = edge_side(q.at(e), q.at(e + 1), p);
        const int corner = q.corner_at(p);
        if (n == 0) {
            reference = side;
            s = -1;
            if (corner >= 0) s = q.is_tip(corner) ? -1 : 1;
        } else {
            if (corner >= 0 && q.passes_through(corner)) s = -s;
            for (int e = 0; e < 4; ++e)
                if (reference[e] == -1) reference[e] = side[e];
            for (int e = 0; e < 4; ++e) {
                if (side[e] == -1 || side[e] == reference[e]) continue;
                reference[e] = side[e];
                s = -s;
                break;
            }
        }
        if (q.upright_edge_at(p)) s = -s;
        inside[n] = s == 1 ? 1 : 0;
    }
}

}  // namespace tav
