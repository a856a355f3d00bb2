#pragma once

namespace tav {

// A whole-pixel position: a window point, an image point or a composite point, as the name of
// the variable says.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace tav
