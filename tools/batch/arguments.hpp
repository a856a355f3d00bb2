#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "image/image_state.hpp"
#include "operations/paint_settings.hpp"

namespace tav::batch {

enum class Command {
    composite,
    convert,
    filter,
    box,
    copy,
    glim,
    curve,
    prism,
    binarise,
    tone,
    flip,
    turn,
    resize,
    scroll,
    repeat,
    print,
    fill,
};

// The filter panel's choices as flags; what is not given keeps the panel's start value.
struct FilterFlags {
    std::optional<int> preset;  // 1..8, the panel's buttons from the left
    std::optional<std::array<int, 9>> weights;
    std::optional<int> divisor;
    std::optional<std::array<int, 4>> base;
    std::optional<int> strength;  // the purple bar, 0..255
    bool invert = false;
    bool fold = false;
    bool grey = false;
    bool own_base = false;
    bool alpha_ref = false;
    bool alpha_plane = false;  // run as on a window that shows its alpha plane
};

// The drafter's range operation: what runs over which canvas rectangle with which brush.
struct BoxFlags {
    std::optional<std::array<int, 4>> range;  // x0, y0, x1, y1
    std::optional<int> operation;             // DraftOperation: 0 boxfill .. 5 bump
    bool circle = false, square = false, alpha = false;
    std::optional<std::array<int, 4>> colour;  // R, G, B, alpha density
    std::optional<int> size;
    std::optional<int> density;
};

// The drafter's duplicate copy: the copy source range onto the destination range, both as
// x0, y0, x1, y1 with the far corner outside.
struct CopyFlags {
    std::array<int, 4> from{};
    std::array<int, 4> to{};
    bool given_from = false, given_to = false;
    bool mirror_x = false, mirror_y = false;
    int orientation = 0;  // 0 or 1..8, the turns and mirrors of the transform corners
};

// Glimwork's "実行" over a range: the kind, the run mode, the four parameters as typed.
struct GlimFlags {
    std::optional<int> kind;  // 0..11
    std::optional<int> mode;  // 0..8
    std::optional<std::array<double, 4>> params;
    std::optional<std::array<int, 2>> centre;
    std::optional<std::array<int, 4>> range;  // x0, y0, x1, y1, both corners inside
    std::string table;                        // a table file; the start ramps when empty
};

// The curve dialog's maps: a preset on every map, or spline points per channel (R, G, B, GRAY);
// a channel without points stays the identity.
struct CurveFlags {
    std::optional<std::string> preset;  // contrast1, contrast2 or invert
    std::array<std::optional<std::string>, 4> points;
};

// The prism's offsets of R, G and B.
struct PrismFlags {
    std::array<std::array<int, 2>, 3> offsets{};
};

// The tone conversion dialog's answers.
struct ToneFlags {
    int set = 1;          // 1..10
    int colour_mode = 0;  // 0 mono, 1 colour, 2 colour2, 3 keep
    bool invert = false;
    bool completion = false;
};

enum class FlipAxis { none, horizontal, vertical };
enum class TurnKind { none, right, left, half };

// The geometry commands' choices.
struct GeometryFlags {
    FlipAxis flip = FlipAxis::none;
    TurnKind turn = TurnKind::none;
    std::optional<std::array<int, 2>> size;  // resize: the new width and height
    int orientation = 1;                     // resize: 1..8
    bool mosaic = false;
    std::optional<std::array<int, 2>> by;  // scroll: the shift
    std::array<int, 2> stretch{};          // scroll: the stretch before the shift
    std::string active;                    // repeat: the picture tiled over (the second IN)
};

// The printed page: the picture's pixels per inch, the paper's size code and its orientation.
struct PrintFlags {
    std::optional<int> dpi;
    int paper = 8;  // A3, as the program starts
    bool landscape = false;
};

// A paint click: where, which fill, the drawing colour and the thresholds.
struct FillFlags {
    std::optional<std::array<int, 2>> at;
    std::optional<FillMode> mode;
    std::array<int, 4> colour{0, 0, 0, 255};
    std::array<int, 4> thresholds{};
};

struct Arguments {
    Command command = Command::convert;
    std::string input;
    std::string output;
    bool alpha = false;             // composite: keep the composite's alpha
    std::optional<ImageSize> size;  // a raw input without ".IPR"
    int raw_channels = 4;           // of a ".RAW" input: 1, 3 or 4
    FilterFlags filter;
    BoxFlags box;
    CopyFlags copy;
    GlimFlags glim;
    CurveFlags curve;
    PrismFlags prism;
    std::optional<int> threshold;  // binarise: the drawing density
    ToneFlags tone;
    GeometryFlags geometry;
    PrintFlags print;
    FillFlags fill;
};

enum class Request { run, help, version };

struct ParsedCommandLine {
    Request request = Request::run;
    Arguments arguments;
};

// The words after the program name. Throws BatchError(Status::usage) with the reason.
ParsedCommandLine parse_command_line(const std::vector<std::string>& words);

const char* help_text();

}  // namespace tav::batch
