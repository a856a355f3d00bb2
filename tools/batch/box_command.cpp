/*
 * Runs one drafter range operation over an input picture. The input opens as a window and the
 * filter panel is set from the filter flags. The brush takes its colour, size and density from the
 * box flags. The drafter's corners, operation and flare switches are filled in, and then
 * run_draft_operation draws onto the window's layer and reports progress. Last, the window is
 * saved.
 */
#include "brush/stroke_state.hpp"
#include "commands.hpp"
#include "drafter/box_operations.hpp"
#include "image/window_render.hpp"
#include "picture_io.hpp"
#include "progress.hpp"

namespace tav::batch {

// The picture's window as the drafter's target; the range in its canvas coordinates.
void run_box(const Arguments& arguments) {
    Progress progress;
    DraftState state;
    WindowList windows;
    progress.show("reading " + arguments.input);
    CBitmapView& view = open_input(state, windows, arguments);
    const BoxFlags& flags = arguments.box;
    set_up_filter_panel(state, arguments.filter);
    BrushSettings& b = state.brush;
    if (flags.colour) {
        const auto& c = *flags.colour;
        b.red = c[0], b.green = c[1], b.blue = c[2], b.alpha_density = c[3];
        // The corner colours take R in the low byte, then G, then B, so 255,128,0 packs to
        // 0x0080FF; the alpha density is not packed, and all four corners get the same value.
        const std::uint32_t packed = static_cast<std::uint32_t>(c[0] | c[1] << 8 | c[2] << 16);
        state.palette.corner_colour = {packed, packed, packed, packed};
    }
    if (flags.size) b.size = *flags.size;
    if (flags.density) b.density = *flags.density;

    DrafterState& d = state.drafter;
    // The range and the operation are read without a check, so the command line must give both.
    const auto& r = *flags.range;
    // The current, last and drawn corners are set alike, so whichever of them the operation reads,
    // it gets the given range.
    d.range_start = d.last_range_start = d.drawn_start = {r[0], r[1]};
    d.range_end = d.last_range_end = d.drawn_end = {r[2], r[3]};
    d.operation = static_cast<DraftOperation>(*flags.operation);
    d.circle_flare = flags.circle;
    d.square_flare = flags.square;
    d.alpha_flare = flags.alpha;

    StrokeState stroke;
    PenTablet tablet;
    progress.show("running");
    run_draft_operation(state, view, window_layer(state.layer_table, view), stroke, tablet,
                        [&progress](double part) { progress.show("running", part); });
    progress.show("writing " + arguments.output);
    save_window(state, view, arguments.output);
}

}  // namespace tav::batch
