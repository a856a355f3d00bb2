// tav0-batch: the program's composite, picture files, filter, copy, image effects, tone, geometry and
// printing without a display.
#include <malloc.h>

#include <QCoreApplication>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "arguments.hpp"
#include "batch_error.hpp"
#include "commands.hpp"

using namespace tav::batch;

namespace {

void run(const Arguments& arguments) {
    switch (arguments.command) {
        case Command::composite:
            return run_composite(arguments);
        case Command::convert:
            return run_convert(arguments);
        case Command::filter:
            return run_filter(arguments);
        case Command::box:
            return run_box(arguments);
        case Command::copy:
            return run_copy(arguments);
        case Command::glim:
            return run_glim(arguments);
        case Command::curve:
            return run_curve(arguments);
        case Command::prism:
            return run_prism(arguments);
        case Command::binarise:
            return run_binarise(arguments);
        case Command::tone:
            return run_tone(arguments);
        case Command::flip:
            return run_flip(arguments);
        case Command::turn:
            return run_turn(arguments);
        case Command::resize:
            return run_resize(arguments);
        case Command::scroll:
            return run_scroll(arguments);
        case Command::repeat:
            return run_repeat(arguments);
        case Command::print:
            return run_print(arguments);
        case Command::fill:
            return run_fill(arguments);
    }
}

int fail(Status status, const char* message) {
    std::fprintf(stderr, "tav0-batch: %s\n", message);
    if (status == Status::usage) std::fputs("Try 'tav0-batch --help'.\n", stderr);
    return static_cast<int>(status);
}

}  // namespace

int main(int argc, char** argv) {
    // A layer's window is let go as soon as its layer exists and the next one takes memory of the
    // same size. Kept in the heap instead of being handed back, that memory is reused without the
    // kernel clearing every page again, which took a quarter of a large composite's time.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
    // Core only: the image plug-ins are found through it, and no window system is asked for.
    QCoreApplication application(argc, argv);
    const std::vector<std::string> words(argv + 1, argv + argc);
    try {
        const ParsedCommandLine parsed = parse_command_line(words);
        if (parsed.request == Request::help) {
            std::fputs(help_text(), stdout);
            return 0;
        }
        if (parsed.request == Request::version) {
            std::printf("tav0-batch %s\n", TAV0_VERSION);
            return 0;
        }
        run(parsed.arguments);
        return 0;
    } catch (const BatchError& error) {
        return fail(error.status(), error.what());
    } catch (const std::bad_alloc&) {
        return fail(Status::bad_input, "not enough memory for the pictures");
    }
}
