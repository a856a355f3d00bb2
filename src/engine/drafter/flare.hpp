#pragma once

namespace tav {

// The shape of the circle and square flares over a range of w x h pixels.
struct FlareShape {
    bool circle = false;
    bool square = false;
    int w = 0, h = 0;
};

// The flare factor 0..255 of the pixel at (x, y) inside the range, measured from its top-left.
// Circle: the inscribed ellipse; square: a linear rise from the edges; both: a rounded rectangle.
int flare_factor(const FlareShape& shape, int x, int y);

}  // namespace tav
