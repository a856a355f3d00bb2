#pragma once

namespace tav {

// A half-open rectangle: columns x0 .. x1 - 1, rows y0 .. y1 - 1.
struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    constexpr bool empty() const { return x1 <= x0 || y1 <= y0; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

constexpr bool rect_empty(const Rect& r) {
    return r.empty();
}

// The smallest rectangle holding both; an empty one adds nothing.
constexpr Rect rect_union(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {a.x0 < b.x0 ? a.x0 : b.x0, a.y0 < b.y0 ? a.y0 : b.y0, a.x1 > b.x1 ? a.x1 : b.x1,
            a.y1 > b.y1 ? a.y1 : b.y1};
}

// The overlap, or the empty rectangle when there is none.
constexpr Rect rect_intersection(const Rect& a, const Rect& b) {
    const Rect r{a.x0 > b.x0 ? a.x0 : b.x0, a.y0 > b.y0 ? a.y0 : b.y0, a.x1 < b.x1 ? a.x1 : b.x1,
                 a.y1 < b.y1 ? a.y1 : b.y1};
    return r.empty() ? Rect{} : r;
}

}  // namespace tav
