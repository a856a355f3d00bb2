/*
 * Batch forms of three window effects: curve mapping, the prism shift and binarising. Each builds
 * its settings first and then hands a lambda to run_on_window. That function opens the input,
 * finds the window's layer and runs the lambda on both. It then puts the window back on its colour
 * plane and saves it.
 */
#include <sstream>
#include <vector>

#include "batch_error.hpp"
#include "commands.hpp"
#include "effects/binarise.hpp"
#include "effects/curve_apply.hpp"
#include "effects/curve_dialog.hpp"
#include "effects/prism.hpp"
#include "image/window_render.hpp"
#include "picture_io.hpp"
#include "progress.hpp"

namespace tav::batch {

namespace {

// "x,y x,y ..." as checked by the argument parser.
std::vector<CurvePoint> parse_points(const std::string& text) {
    // Splits the text on whitespace and each pair at its comma, so "0,0 128,200" gives the points
    // (0,0) and (128,200).
    std::vector<CurvePoint> points;
    std::istringstream pairs(text);
    std::string pair;
    while (pairs >> pair) {
        const auto comma = pair.find(',');
        points.push_back({std::stoi(pair.substr(0, comma)), std::stoi(pair.substr(comma + 1))});
    }
    return points;
}

// Opens IN, runs `operation` on its window and layer, writes OUT.
template <typename Operation>
void run_on_window(const Arguments& arguments, const char* doing, Operation operation) {
    Progress progress;
    BrushState state;
    WindowList windows;
    progress.show("reading " + arguments.input);
    CBitmapView& view = open_input(state, windows, arguments);
    CLayer2* layer = window_layer(state.layer_table, view);
    if (!layer) throw BatchError(Status::bad_input, arguments.input + ": no picture to work on");
    progress.show(doing);
    operation(view, layer);
    progress.show("writing " + arguments.output);
    // The picture is written as its colour plane shows, whichever plane the operation took.
    view.display_channel = 1;
    save_window(state, view, arguments.output);
}

}  // namespace

void run_curve(const Arguments& arguments) {
    CurveDialogState dialog;
    const CurveFlags& f = arguments.curve;
    // Each channel is selected in turn so that a preset lands on every map. Without a preset, a
    // channel's points are splined straight into its map, and a channel with neither keeps the map
    // the dialog starts with.
    for (int c = 0; c < curve_channel_count; ++c) {
        curve_select_channel(dialog, c);
        if (f.preset) {
            // Any preset name other than contrast1 or contrast2 is taken as invert.
            const CurvePreset preset = *f.preset == "contrast1"   ? CurvePreset::contrast1
                                       : *f.preset == "contrast2" ? CurvePreset::contrast2
                                                                  : CurvePreset::invert;
            curve_preset(dialog, preset);
        } else if (f.points[c]) {
            curve_spline(parse_points(*f.points[c]), dialog.curves.maps[c]);
        }
    }
    run_on_window(arguments, "mapping", [&](CBitmapView& view, CLayer2* layer) {
        // The dialog acts on the plane its window shows.
        view.display_channel = arguments.alpha ? 2 : 1;
        // The curves act on the window's layer through the plane just chosen, so with the alpha
        // flag the alpha values are mapped instead of the colours.
        curve_apply_window(view, layer, dialog.curves);
    });
}

void run_prism(const Arguments& arguments) {
    std::array<PrismOffset, 3> offsets{};
    // The offsets are copied pair by pair, with index 0, 1 and 2 as R, G and B in the order the
    // flags hold them.
    for (int c = 0; c < 3; ++c) offsets[c] = {arguments.prism.offsets[c][0], arguments.prism.offsets[c][1]};
    run_on_window(arguments, "shifting",
                  [&](CBitmapView& view, CLayer2* layer) { prism_window(view, layer, offsets); });
}

void run_binarise(const Arguments& arguments) {
    run_on_window(arguments, "thresholding", [&](CBitmapView& view, CLayer2* layer) {
        // When no threshold is given, the drawing density falls back to 128.
        binarise_window(view, layer, arguments.threshold.value_or(128), false);
    });
}

}  // namespace tav::batch
