#pragma once
#include "common/work_progress.hpp"
#include "image/bitmap_view.hpp"
#include "image/image_state.hpp"

namespace tav {

// The tone conversion dialog closed with "OK" for this window: the picture is rendered again
// from its layer, the dialog's switches and the process-wide 8 x 8 table become the window's
// (and its layer's, whose tone mode becomes the request, 1 for -1), the window is rendered over
// its whole area, and with alpha mask tone on the whole canvas is marked for compositing. A
// convert request (3) turns back to "show real data" for the next opening. The caller repaints.
void apply_tone_choice(ImageState& state, CBitmapView& view);

// The window's layer converted to tone pixels in place with the window's settings (position
// = layer position + the layer's origin); the batch conversion uses it. False without a layer.
bool convert_window_layer_to_tone(ImageState& state, const CBitmapView& view,
                                  const WorkProgress& progress = {});

}  // namespace tav
