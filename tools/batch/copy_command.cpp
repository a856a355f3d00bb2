#include <algorithm>

#include "batch_error.hpp"
#include "brush/brush_state.hpp"
#include "commands.hpp"
#include "drafter/copy_paint.hpp"
#include "image/window_render.hpp"
#include "picture_io.hpp"
#include "progress.hpp"

namespace tav::batch {

void run_copy(const Arguments& arguments) {
    Progress progress;
    BrushState state;
    WindowList windows;
    progress.show("reading " + arguments.input);
    CBitmapView& view = open_input(state, windows, arguments);
    CLayer2* layer = window_layer(state.layer_table, view);
    if (!layer) throw BatchError(Status::bad_input, arguments.input + ": no picture to copy");

    // The copy reads the picture as it was before the run, so an overlapping range reads no pixel
    // it has already written.
    const RgbaBuffer before = layer->pixels;
    const CopyFlags& f = arguments.copy;
    const CopySourcePicture picture{before.bytes.data(), before.width, before.height, 0, 0};
    // The range as the drafter commits it: start above and left of end.
    const Rect to{std::min(f.to[0], f.to[2]), std::min(f.to[1], f.to[3]), std::max(f.to[0], f.to[2]),
                  std::max(f.to[1], f.to[3])};
    const DrafterCopy copy =
        DrafterCopy::duplicate(picture, {f.from[0], f.from[1]}, {f.from[2], f.from[3]}, to, f.orientation,
                               f.mirror_x ? -1 : 1, f.mirror_y ? -1 : 1, {});
    write_copy_pixels(copy, layer->pixels, to);

    progress.show("writing " + arguments.output);
    save_window(state, view, arguments.output);
}

}  // namespace tav::batch
