/*
 * Runs one Glimwork pass. The input layer's pixels seed the tool's layer, before and result
 * copies. The table starts with its ramps or is read from a file. The flags set the kind, mode,
 * parameters, centre and range, and glim_execute builds the result. That result then replaces the
 * layer's pixels before the window is saved.
 */
#include "batch_error.hpp"
#include "commands.hpp"
#include "effects/glimwork.hpp"
#include "image/window_render.hpp"
#include "picture_io.hpp"
#include "progress.hpp"

namespace tav::batch {

// The tool as the dialog leaves it after the flags were typed in, run once with "実行"; the
// result goes to the layer as "OK" hands it over.
void run_glim(const Arguments& arguments) {
    Progress progress;
    BrushState state;
    WindowList windows;
    progress.show("reading " + arguments.input);
    CBitmapView& view = open_input(state, windows, arguments);
    CLayer2* layer = window_layer(state.layer_table, view);
    if (!layer) throw BatchError(Status::bad_input, arguments.input + ": no layer for the picture");
    const GlimFlags& flags = arguments.glim;

    GlimTable table;
    fill_glim_ramps(table);
    // An empty table name keeps the ramps; a file that cannot be read ends the command before
    // anything is written.
    if (!flags.table.empty() && !read_glim_table(flags.table, table, true))
        throw BatchError(Status::bad_input, flags.table + ": not a readable table file");

    GlimTool tool;
    tool.layer = tool.before = tool.result = layer->pixels;
    // Kind, mode and params are read without a check, so the command line must give all three.
    tool.choices = {*flags.kind, *flags.mode, *flags.params};
    // No flag sets the fill, amount, paper density or size, so these are fixed here.
    tool.fill = {255, 255, 255, 255};
    tool.amount = 255;
    tool.paper_density = 255;
    tool.size = 60;
    tool.magnification = glim_start_magnification(tool.before.width, tool.before.height);
    // Without a centre the picture's middle is used by integer division, so a 641x480 picture
    // centres at 320,240.
    tool.centre = flags.centre ? Point{(*flags.centre)[0], (*flags.centre)[1]}
                               : Point{tool.before.width / 2, tool.before.height / 2};
    if (flags.range) {
        const auto& r = *flags.range;
        tool.range = GlimRange{r[0], r[1], r[2], r[3]};
        // A given range also turns on range_reference; without a range, both keep the values
        // GlimTool starts with.
        tool.range_reference = true;
    }
    progress.show("running");
    glim_execute(tool, table, nullptr, [&progress](double part) { progress.show("running", part); });
    layer->pixels = std::move(tool.result);
    progress.show("writing " + arguments.output);
    save_window(state, view, arguments.output);
}

}  // namespace tav::batch
