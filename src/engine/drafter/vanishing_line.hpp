#pragma once
#include "common/point.hpp"

namespace tav {

// The end of a line drawn towards a vanishing point: the pointer moved onto the straight line from
// `vanishing` through `start`. The pointer keeps its coordinate along the axis the line mostly
// runs on (x when the line is wider than tall, else y); the other is taken from the slope.
// Coordinates stay within -99999 .. 99999, the program's limit for points.
Point perspective_line_end(Point vanishing, Point start, Point pointer);

}  // namespace tav
