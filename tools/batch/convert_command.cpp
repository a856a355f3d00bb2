/*
 * Reads the input into a window as the program opens it and saves that window unchanged to the
 * output path.
 */
#include "commands.hpp"
#include "picture_io.hpp"
#include "progress.hpp"

namespace tav::batch {

void run_convert(const Arguments& arguments) {
    Progress progress;
    ImageState state;
    WindowList windows;
    progress.show("reading " + arguments.input);
    CBitmapView& view = open_input(state, windows, arguments);
    progress.show("writing " + arguments.output);
    save_window(state, view, arguments.output);
}

}  // namespace tav::batch
