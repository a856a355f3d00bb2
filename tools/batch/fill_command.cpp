/*
 * Replays one left click in PAINT mode. The input opens as a window, and the brush colour, the
 * fill mode and the four channel thresholds come from the fill flags. paint_click then fills from
 * the given point before the window is saved.
 */
#include "commands.hpp"
#include "operations/operations_state.hpp"
#include "operations/paint_click.hpp"
#include "picture_io.hpp"
#include "progress.hpp"

namespace tav::batch {

// A left click on the picture's window in PAINT mode with the paint panel set by the flags.
void run_fill(const Arguments& arguments) {
    Progress progress;
    OperationsState state;
    WindowList windows;
    progress.show("reading " + arguments.input);
    CBitmapView& view = open_input(state, windows, arguments);
    const FillFlags& flags = arguments.fill;
    // With the alpha flag the click works as on a window that shows plane 2; otherwise the window
    // keeps the plane it opened with.
    if (arguments.alpha) view.display_channel = 2;
    BrushSettings& b = state.brush;
    b.red = flags.colour[0], b.green = flags.colour[1], b.blue = flags.colour[2];
    b.alpha_density = flags.colour[3];
    PaintSettings& paint = state.paint;
    // The mode and the click point are read without a check, so the command line must give both.
    paint.fill_mode = *flags.mode;
    paint.threshold_r = flags.thresholds[0];
    paint.threshold_g = flags.thresholds[1];
    paint.threshold_b = flags.thresholds[2];
    paint.threshold_a = flags.thresholds[3];

    progress.show("filling");
    paint_click(state, view, {(*flags.at)[0], (*flags.at)[1]});
    progress.show("writing " + arguments.output);
    save_window(state, view, arguments.output);
}

}  // namespace tav::batch
