/*
 * Runs the filter panel once over a window. set_up_filter_panel, which the box command also uses,
 * turns the flags into panel settings. run_filter opens the input and plans the run from the masks
 * and the current paper. It then picks the target from the window's layer, lets filter_rect write
 * it with progress shown, and saves.
 */
#include "brush/brush_state.hpp"
#include "commands.hpp"
#include "filter/filter_presets.hpp"
#include "filter/filter_rect.hpp"
#include "filter/filter_run_plan.hpp"
#include "image/window_render.hpp"
#include "picture_io.hpp"
#include "progress.hpp"

namespace tav::batch {

// The panel as the flags leave it: a preset button first, then the numbers and switches.
void set_up_filter_panel(BrushState& state, const FilterFlags& flags) {
    FilterSettings& s = state.filter;
    // Presets are numbered 1 to 8 on the command line but from 0 for apply_filter_preset, so
    // preset 3 applies entry 2. The preset is applied first so that the later flags override it.
    if (flags.preset) apply_filter_preset(s, *flags.preset - 1);
    if (flags.weights) {
        s.weights = *flags.weights;
        // Weights given without a divisor divide by 1; a divisor given without weights is ignored.
        s.divisor = flags.divisor.value_or(1);
    }
    if (flags.base) s.base = *flags.base;
    // The five switches are always written, so any switch a preset turned on is reset by a flag
    // that was left false.
    s.invert = flags.invert;
    s.fold = flags.fold;
    s.grey = flags.grey;
    s.own_base = flags.own_base;
    s.alpha_ref = flags.alpha_ref;
    if (flags.strength) state.brush.texture_strength = *flags.strength;
}

void run_filter(const Arguments& arguments) {
    Progress progress;
    BrushState state;
    WindowList windows;
    progress.show("reading " + arguments.input);
    CBitmapView& view = open_input(state, windows, arguments);
    set_up_filter_panel(state, arguments.filter);
    // The window shows the plane the run works on.
    view.display_channel = arguments.filter.alpha_plane ? 2 : 1;

    const FilterRun run = plan_filter_panel_run(state.masks, state.paper.current.data(), view, false);
    const FilterRunTarget target = filter_run_target(state, view, window_layer(state.layer_table, view));
    filter_rect(state.filter, filter_colours(state.brush), target, run, {},
                [&progress](double part) { progress.show("filtering", part); });

    progress.show("writing " + arguments.output);
    save_window(state, view, arguments.output);
}

}  // namespace tav::batch
