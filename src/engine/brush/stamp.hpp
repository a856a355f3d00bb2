#pragma once

namespace tav {

struct StrokeContext;

// One dab of the current brush centred on image point (x, y). Pixels outside the picture are
// neither painted nor written. Outside a segment, the changed rectangle is reported at once.
void stamp_at(StrokeContext& ctx, int x, int y, int density);

}  // namespace tav
