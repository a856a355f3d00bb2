#include "brush/brush_state.hpp"
#include "commands.hpp"
#include "image/tone_window.hpp"
#include "picture_io.hpp"
#include "progress.hpp"

namespace tav::batch {

// The tone dialog answered with the flags and "OK" in convert mode; the window's layer then
// takes the tone pixels, as the display shows them.
void run_tone(const Arguments& arguments) {
    Progress progress;
    BrushState state;
    WindowList windows;
    progress.show("reading " + arguments.input);
    CBitmapView& view = open_input(state, windows, arguments);

    ToneSwitches& s = state.layer_table.tones.switches;
    s.set = arguments.tone.set;
    s.colour_mode = arguments.tone.colour_mode;
    s.invert = arguments.tone.invert;
    s.completion = arguments.tone.completion;
    s.mode_request = 3;
    // Sets without custom or extended tone need only the 8 x 8 table: no pattern folder is read.
    tone_rebuild(state.layer_table.tones);
    progress.show("converting");
    apply_tone_choice(state, view);
    convert_window_layer_to_tone(state, view,
                                 [&progress](double part) { progress.show("converting", part); });

    progress.show("writing " + arguments.output);
    save_window(state, view, arguments.output);
}

}  // namespace tav::batch
