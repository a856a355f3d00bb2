#pragma once
#include <span>

#include "effects/curve_set.hpp"

namespace tav {

struct CurvePoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const CurvePoint&, const CurvePoint&) = default;
};

inline constexpr int curve_max_points = 17;

// Fills `map` from the points (at most the first 17 are used) by a parametric natural cubic
// spline over the cumulative chord length, sampled every 0.0001 of the parameter; each sample's
// x and y are truncated and clamped to 0..255 and map[x] = y. Entries no sample reached (bad
// point lists: a single point, x running backwards) take the nearest reached entry below them,
// or above them when there is none below; with no points the map becomes the identity. So every
// entry is always written.
void curve_spline(std::span<const CurvePoint> points, CurveMap& map);

}  // namespace tav
