/*
 * Batch forms of the geometry operations: flip, turn, resize, scroll and repeat. Most go through
 * change_picture, which opens the input with its layer and passes the state, the window list, the
 * opened picture and a progress callback to a lambda. It then saves whichever window the lambda
 * returns. Flips, half turns and scrolls edit the layer's pixels in place and return the input
 * window. Quarter turns and resizes build new pixels, and window_holding makes a window of their
 * size to hold them. Repeat opens two pictures and writes the second.
 */
#include <utility>

#include "batch_error.hpp"
#include "brush/brush_state.hpp"
#include "commands.hpp"
#include "drafter/copy_mapping_drafter.hpp"
#include "image/window_render.hpp"
#include "image/window_setup.hpp"
#include "operations/layer_mirror.hpp"
#include "operations/layer_resize.hpp"
#include "operations/layer_turn.hpp"
#include "operations/repeat_copy.hpp"
#include "operations/wrap_scroll.hpp"
#include "picture_io.hpp"
#include "progress.hpp"

namespace tav::batch {
namespace {

// The picture IN opened as the program opens it, with its layer.
struct OpenedPicture {
    CBitmapView* view = nullptr;
    CLayer2* layer = nullptr;
};

OpenedPicture open_layer(BrushState& state, WindowList& windows, const Arguments& arguments,
                         const std::string& path) {
    // open_input reads only the input field, so a copy with that one field replaced opens another
    // path with the same size and channel flags; repeat relies on this for its second picture.
    Arguments one = arguments;
    one.input = path;
    CBitmapView& view = open_input(state, windows, one);
    CLayer2* layer = window_layer(state.layer_table, view);
    if (!layer) throw BatchError(Status::bad_input, path + ": no picture to work on");
    return {&view, layer};
}

// A new window of the pixels' size whose layer holds them, as a turn or a resize rebuilds the
// window at its new size.
CBitmapView& window_holding(BrushState& state, WindowList& windows, RgbaBuffer pixels) {
    // The window is created at the pixels' width and height and its layer's pixels are then
    // replaced by the moved buffer, so the layer and the window agree in size.
    CBitmapView& view = windows.add();
    NewWindowRequest request;
    request.width = pixels.width;
    request.height = pixels.height;
    CLayer2* layer = set_up_image_window(state, request, view) == WindowResult::created
                         ? window_layer(state.layer_table, view)
                         : nullptr;
    if (!layer) throw BatchError(Status::bad_input, "no window of the new size could be made");
    layer->pixels = std::move(pixels);
    return view;
}

void write_result(BrushState& state, CBitmapView& view, const Arguments& arguments, Progress& progress) {
    progress.show("writing " + arguments.output);
    save_window(state, view, arguments.output);
}

// Opens IN with its layer, lets `change` work on it, and writes OUT from the window `change`
// returns: IN's own, or a new one of another size. `change` may report its progress.
template <class Change>
void change_picture(const Arguments& arguments, Change change) {
    Progress progress;
    BrushState state;
    WindowList windows;
    progress.show("reading " + arguments.input);
    const OpenedPicture in = open_layer(state, windows, arguments, arguments.input);
    // All progress inside a change is shown as "working" with the fraction the change reports.
    const WorkProgress working = [&progress](double part) { progress.show("working", part); };
    CBitmapView& out = change(state, windows, in, working);
    write_result(state, out, arguments, progress);
}

}  // namespace

void run_flip(const Arguments& arguments) {
    change_picture(
        arguments,
        [&](BrushState&, WindowList&, const OpenedPicture& in, const WorkProgress&) -> CBitmapView& {
            // Anything but vertical, including FlipAxis::none, flips left to right.
            if (arguments.geometry.flip == FlipAxis::vertical)
                mirror_up_down(in.layer->pixels);
            else
                mirror_left_right(in.layer->pixels);
            return *in.view;
        });
}

void run_turn(const Arguments& arguments) {
    change_picture(arguments,
                   [&](BrushState& state, WindowList& windows, const OpenedPicture& in,
                       const WorkProgress& working) -> CBitmapView& {
                       // A half turn keeps the width and height, so it stays in the input window;
                       // a quarter turn swaps them and needs a new window.
                       if (arguments.geometry.turn == TurnKind::half) {
                           turn_half(in.layer->pixels);
                           return *in.view;
                       }
                       const QuarterTurn turn =
                           arguments.geometry.turn == TurnKind::left ? QuarterTurn::left : QuarterTurn::right;
                       return window_holding(state, windows, turned_quarter(in.layer->pixels, turn, working));
                   });
}

void run_resize(const Arguments& arguments) {
    change_picture(
        arguments,
        [&](BrushState& state, WindowList& windows, const OpenedPicture& in,
            const WorkProgress& working) -> CBitmapView& {
            const GeometryFlags& g = arguments.geometry;
            const RgbaBuffer& pixels = in.layer->pixels;
            // The whole picture is the source: offset 0,0 and the rectangle from 0,0 to its full
            // width and height.
            const CopySourcePicture source{pixels.bytes.data(), pixels.width, pixels.height, 0, 0};
            // The size must be given, and the orientation value 1 to 8 is cast straight to
            // ResizeOrientation.
            const ResizeChoice choice{(*g.size)[0], (*g.size)[1],
                                      static_cast<ResizeOrientation>(g.orientation), true, g.mosaic};
            RgbaBuffer resized = resized_part(source, {0, 0, pixels.width, pixels.height}, choice, working);
            // An empty result means the new size could not be made, and this is reported as bad
            // input before anything is written.
            if (resized.empty()) throw BatchError(Status::bad_input, "the new size cannot be made");
            return window_holding(state, windows, std::move(resized));
        });
}

void run_scroll(const Arguments& arguments) {
    change_picture(
        arguments,
        [&](BrushState&, WindowList&, const OpenedPicture& in, const WorkProgress&) -> CBitmapView& {
            const GeometryFlags& g = arguments.geometry;
            // The shift and the stretch go in as x, y pairs in one apply_scroll call on the
            // layer's own pixels, so the window keeps its size.
            apply_scroll(in.layer->pixels, {(*g.by)[0], (*g.by)[1], g.stretch[0], g.stretch[1]});
            return *in.view;
        });
}

void run_repeat(const Arguments& arguments) {
    Progress progress;
    BrushState state;
    WindowList windows;
    progress.show("reading " + arguments.input);
    // Both pictures open into the same state and window list, each with its own window and layer.
    const OpenedPicture select = open_layer(state, windows, arguments, arguments.input);
    progress.show("reading " + arguments.geometry.active);
    const OpenedPicture active = open_layer(state, windows, arguments, arguments.geometry.active);
    // Both pictures are taken from their origins, and the output is written from the second
    // picture's window, which holds the result.
    repeat_copy(select.layer->pixels, {0, 0}, active.layer->pixels, {0, 0},
                [&progress](double part) { progress.show("copying", part); });
    write_result(state, *active.view, arguments, progress);
}

}  // namespace tav::batch
