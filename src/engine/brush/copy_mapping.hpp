#pragma once
#include "layers/pixel_access.hpp"

namespace tav {

// A copy source other than the plain offset copy: the drafter's duplicate, rotation and
// transform copies. source_pixel gives the colour for image point (x, y) of the painting window,
// or false when the pixel is to be left as it is.
class CopyMapping {
public:
    virtual ~CopyMapping() = default;
    virtual bool source_pixel(int x, int y, Rgba& out) const = 0;
};

}  // namespace tav
