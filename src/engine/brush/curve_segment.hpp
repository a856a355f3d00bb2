#pragma once

namespace tav {

struct StrokeContext;

enum class CurveForm { normal, tail };

// The piece of a curve stroke between back2 and previous, on a spline through back3, back2,
// previous and current; it lags one pointer event behind. The tail form draws the last piece
// after the button is released and fades out as curve_density runs down.
void draw_curve_segment(StrokeContext& ctx, CurveForm form);

// A spline value on the scaled grid as a whole pixel: truncated, then divided by the scale.
int spline_pixel(double scaled);

}  // namespace tav
