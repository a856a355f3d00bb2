/*
 * Parses the batch tool's command line into one Arguments record and returns the usage text. The
 * first word picks a Command, and each Command owns one bit. Each entry of the flags table names
 * an option, the commands it is allowed for (as a mask of those bits), whether it takes a value,
 * and a function that writes the value into Arguments. parse_command_line checks for --help or
 * --version first, then sends each later word to a curve point list, a positional name or a flag,
 * and finally hands the positionals to check_complete, which enforces what each command needs.
 * Every refusal goes through bad_usage, so it surfaces as a BatchError with Status::usage.
 */
#include "arguments.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string_view>

#include "batch_error.hpp"
#include "image/cdib.hpp"
#include "image/picture_files.hpp"
#include "image/raw_files.hpp"
#include "shell/print_settings.hpp"

namespace tav::batch {

namespace {

// Each Command's enumerator value is used as a bit position, so every value must stay below the
// bit width of unsigned for these masks to be distinct.
constexpr unsigned composite_bit = 1u << static_cast<int>(Command::composite);
constexpr unsigned convert_bit = 1u << static_cast<int>(Command::convert);
constexpr unsigned filter_bit = 1u << static_cast<int>(Command::filter);
constexpr unsigned box_bit = 1u << static_cast<int>(Command::box);
constexpr unsigned copy_bit = 1u << static_cast<int>(Command::copy);
constexpr unsigned glim_bit = 1u << static_cast<int>(Command::glim);
constexpr unsigned curve_bit = 1u << static_cast<int>(Command::curve);
constexpr unsigned prism_bit = 1u << static_cast<int>(Command::prism);
constexpr unsigned binarise_bit = 1u << static_cast<int>(Command::binarise);
// The flag table uses this mask for options shared by curve, prism and binarise, for example the
// raw-input --size and --channels.
constexpr unsigned effect_bits = curve_bit | prism_bit | binarise_bit;
constexpr unsigned tone_bit = 1u << static_cast<int>(Command::tone);
constexpr unsigned flip_bit = 1u << static_cast<int>(Command::flip);
constexpr unsigned turn_bit = 1u << static_cast<int>(Command::turn);
constexpr unsigned resize_bit = 1u << static_cast<int>(Command::resize);
constexpr unsigned scroll_bit = 1u << static_cast<int>(Command::scroll);
constexpr unsigned repeat_bit = 1u << static_cast<int>(Command::repeat);
// The flag table uses this mask for the raw-input options that flip, turn, resize, scroll and
// repeat all accept.
constexpr unsigned geometry_bits = flip_bit | turn_bit | resize_bit | scroll_bit | repeat_bit;
// Scroll shifts and stretches: any whole number the dialog's edits take is wrapped or refused by
// the operation itself.
constexpr long long scroll_limit = 1'000'000'000;
constexpr unsigned print_bit = 1u << static_cast<int>(Command::print);
constexpr unsigned fill_bit = 1u << static_cast<int>(Command::fill);

// Marked [[noreturn]] so that the value-returning parsers below can end on a call to it with no
// return statement after it.
[[noreturn]] void bad_usage(const std::string& reason) {
    throw BatchError(Status::usage, reason);
}

// std::from_chars must use up the whole text, so "12x" stops at 'x' and is refused. It also
// accepts no leading blank or '+'. A value too large for long long comes back as an error, and
// anything outside [lo, hi] is refused. The error message quotes the flag, the bounds and the text
// as typed, so the returned int always lies within [lo, hi].
int whole_number(std::string_view text, long long lo, long long hi, std::string_view flag) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty() || value < lo || value > hi) {
        std::string reason(flag);
        reason += ": expected a whole number from ";
        reason += std::to_string(lo);
        reason += " to ";
        reason += std::to_string(hi);
        reason += ", got \"";
        reason += text;
        reason += "\"";
        bad_usage(reason);
    }
    return static_cast<int>(value);
}

// N numbers separated by blanks or commas.
template <std::size_t N>
std::array<int, N> number_list(const std::string& text, long long lo, long long hi, std::string_view flag) {
    // Commas become blanks so that "3,4", "3 4" and "3, 4" all split into the same words. Each
    // word is then range-checked by whole_number, and fewer than N words is refused.
    std::string spaced = text;
    for (char& c : spaced)
        if (c == ',') c = ' ';
    std::istringstream words(spaced);
    std::array<int, N> values{};
    std::string word;
    std::size_t count = 0;
    while (words >> word) {
        if (count == N) break;
        values[count++] = whole_number(word, lo, hi, flag);
    }
    if (count != N || words >> word)
        bad_usage(std::string(flag) + ": expected " + std::to_string(N) + " numbers");
    return values;
}

// Splits at the first 'x' or 'X'. For "640x480" the width is "640" and the height is "480". "640x"
// leaves an empty height, which whole_number refuses. Each side must be from 1 to CDIB::max_side.
ImageSize size_value(const std::string& text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) bad_usage("--size: expected WxH, e.g. 640x480");
    const std::string_view all(text);
    return {whole_number(all.substr(0, x), 1, CDIB::max_side, "--size width"),
            whole_number(all.substr(x + 1), 1, CDIB::max_side, "--size height")};
}

// The range check alone would allow 2, so 2 is refused separately, leaving only 1, 3 or 4.
int raw_channels_value(const std::string& text) {
    const int n = whole_number(text, 1, 4, "--channels");
    if (n == 2) bad_usage("--channels: a .RAW file has 1, 3 or 4 channels");
    return n;
}

// The position in names is the operation code stored in box.operation: boxfill 0, grabox 1, filter
// 2, fog 4, bump 5. "line" keeps its slot 3 so the other codes keep their positions, but it is
// never matched and so is refused.
int operation_value(const std::string& v) {
    const char* names[] = {"boxfill", "grabox", "filter", "line", "fog", "bump"};
    for (int i = 0; i < 6; ++i)
        if (v == names[i] && i != 3) return i;
    bad_usage("--op: expected boxfill, grabox, fog, bump or filter, got \"" + v + "\"");
}

// Words may be separated by commas or blanks and may come in any combination. A repeated word just
// sets the same flag again. An empty value sets nothing.
void flare_value(BoxFlags& b, const std::string& v) {
    std::string spaced = v;
    for (char& c : spaced)
        if (c == ',') c = ' ';
    std::istringstream words(spaced);
    std::string word;
    while (words >> word) {
        if (word == "circle")
            b.circle = true;
        else if (word == "square")
            b.square = true;
        else if (word == "alpha")
            b.alpha = true;
        else
            bad_usage("--flare: expected circle, square or alpha, got \"" + word + "\"");
    }
}

// Takes three or four channel values, each 0..255. Alpha stays 255 when only three are given, so
// "10,20,30" gives {10,20,30,255}. A fifth word is refused before it is stored, and fewer than
// three is refused after the loop.
std::array<int, 4> colour_value(const std::string& v) {
    std::string spaced = v;
    for (char& c : spaced)
        if (c == ',') c = ' ';
    std::istringstream words(spaced);
    std::array<int, 4> c{0, 0, 0, 255};
    std::string word;
    std::size_t n = 0;
    while (words >> word) {
        if (n == 4) bad_usage("--colour: expected R,G,B or R,G,B,A");
        c[n++] = whole_number(word, 0, 255, "--colour");
    }
    if (n < 3) bad_usage("--colour: expected R,G,B or R,G,B,A");
    return c;
}

// Four real numbers separated by commas or blanks; "nan" and "inf" are taken as typed.
std::array<double, 4> real_list(const std::string& text, std::string_view flag) {
    // strtod must consume the whole word, so "1.5x" is refused. The count==4 test comes before the
    // store, which keeps a fifth word from writing past the array.
    std::string spaced = text;
    for (char& c : spaced)
        if (c == ',') c = ' ';
    std::istringstream words(spaced);
    std::array<double, 4> values{};
    std::string word;
    std::size_t count = 0;
    while (words >> word) {
        char* end = nullptr;
        const double v = std::strtod(word.c_str(), &end);
        if (count == 4 || end != word.c_str() + word.size())
            bad_usage(std::string(flag) + ": expected four numbers, got \"" + text + "\"");
        values[count++] = v;
    }
    if (count != 4) bad_usage(std::string(flag) + ": expected four numbers, got \"" + text + "\"");
    return values;
}

// Bound for each of the nine --weights and for --divisor. It lets the kernel take any value of
// that size while keeping every result within int.
constexpr long long weight_limit = 1'000'000'000;
// Range corners: as far off the picture as the drafter's coordinates go.
constexpr long long copy_limit = 99999;

// "R:x,y x,y ...", "G:...", "B:..." or "GRAY:...": up to 17 points of one channel.
bool is_curve_points(const std::string& text) {
    return text.starts_with("R:") || text.starts_with("G:") || text.starts_with("B:") ||
           text.starts_with("GRAY:");
}

// The prefix decides the slot: R 0, G 1, B 2, GRAY 3. Each blank-separated pair is only checked as
// two whole numbers by number_list<2>; the text after the colon is stored as typed. For example
// "R:0,0 255,255" gives two pairs and points[0] = "0,0 255,255". A pair written with a blank after
// its comma splits into two words and is refused. Naming a channel a second time replaces its
// earlier list.
void curve_points_value(CurveFlags& curve, const std::string& text) {
    if (!is_curve_points(text))
        bad_usage("--points: expected R:, G:, B: or GRAY: and x,y pairs, got \"" + text + "\"");
    const auto colon = text.find(':');
    const std::string channel = text.substr(0, colon);
    const int index = channel == "R" ? 0 : channel == "G" ? 1 : channel == "B" ? 2 : 3;
    std::istringstream pairs(text.substr(colon + 1));
    std::string pair;
    int count = 0;
    while (pairs >> pair) {
        number_list<2>(pair, -99999, 99999, "--points");
        ++count;
    }
    if (count < 1 || count > 17) bad_usage("--points: expected 1 to 17 x,y pairs for " + channel);
    curve.points[index] = text.substr(colon + 1);
}

// Giving the same axis twice is accepted; only two different axes are refused.
void flip_value(Arguments& a, FlipAxis axis) {
    if (a.geometry.flip != FlipAxis::none && a.geometry.flip != axis)
        bad_usage("give either --horizontal or --vertical, not both");
    a.geometry.flip = axis;
}

// Repeating the same turn is accepted; mixing kinds is refused.
void turn_value(Arguments& a, TurnKind kind) {
    if (a.geometry.turn != TurnKind::none && a.geometry.turn != kind)
        bad_usage("give one of --right, --left and --half");
    a.geometry.turn = kind;
}

// Maps a paper name to its code in paper_code; the match is exact and case-sensitive.
int paper_value(const std::string& v) {
    struct Paper {
        const char* name;
        int code;
    };
    const Paper papers[] = {{"a3", paper_code::a3}, {"a4", paper_code::a4},
                            {"a5", paper_code::a5}, {"b4", paper_code::b4},
                            {"b5", paper_code::b5}, {"postcard", paper_code::postcard}};
    for (const Paper& p : papers)
        if (v == p.name) return p.code;
    bad_usage("--paper: expected a3, a4, a5, b4, b5 or postcard, got \"" + v + "\"");
}

// "same" is stored as FillMode::same_colour.
FillMode fill_mode_value(const std::string& v) {
    if (v == "whole") return FillMode::whole;
    if (v == "same") return FillMode::same_colour;
    if (v == "connected") return FillMode::connected;
    bad_usage("--mode: expected whole, same or connected, got \"" + v + "\"");
}

// apply receives an empty string for flags with takes_value false. commands is tested against the
// chosen command's bit before apply runs.
struct Flag {
    std::string_view name;
    unsigned commands;
    bool takes_value;
    void (*apply)(Arguments&, const std::string& value);
};

// flag_named searches this table in order and returns the first match, so each name must appear
// once. Its lambdas capture nothing, which lets them convert to the plain function pointer in
// Flag.
const Flag flags[] = {
    {"-o", composite_bit, true, [](Arguments& a, const std::string& v) { a.output = v; }},
    {"--alpha", composite_bit | curve_bit | fill_bit, false, [](Arguments& a, const std::string&) { a.alpha = true; }},
    // resize's --size is the new size; every other command's is the size of a raw IN.
    {"--size",
     convert_bit | filter_bit | box_bit | copy_bit | effect_bits | glim_bit | tone_bit | geometry_bits |
         print_bit | fill_bit,
     true,
     [](Arguments& a, const std::string& v) {
         // a.command is set before any flag is applied, so this branch is reliable. resize reads
         // "w,h" into geometry.size; the raw-input size is "WxH" through size_value.
         if (a.command == Command::resize)
             a.geometry.size = number_list<2>(v, 1, 10000, "--size");
         else
             a.size = size_value(v);
     }},
    {"--channels",
     convert_bit | filter_bit | box_bit | copy_bit | effect_bits | glim_bit | tone_bit | geometry_bits |
         print_bit | fill_bit,
     true, [](Arguments& a, const std::string& v) { a.raw_channels = raw_channels_value(v); }},
    {"--preset", filter_bit | box_bit | curve_bit, true,
     [](Arguments& a, const std::string& v) {
         // filter and box take a numbered preset 1..8; curve takes one of three names kept as the
         // text.
         if (a.command != Command::curve) {
             a.filter.preset = whole_number(v, 1, 8, "--preset");
         } else if (v == "contrast1" || v == "contrast2" || v == "invert") {
             a.curve.preset = v;
         } else {
             bad_usage("--preset: expected contrast1, contrast2 or invert, got \"" + v + "\"");
         }
     }},
    {"--points", curve_bit, true, [](Arguments& a, const std::string& v) { curve_points_value(a.curve, v); }},
    {"--red", prism_bit, true,
     [](Arguments& a, const std::string& v) {
         // Slot 0 of prism.offsets is red, 1 green and 2 blue, each an x,y shift.
         a.prism.offsets[0] = number_list<2>(v, -99999, 99999, "--red");
     }},
    {"--green", prism_bit, true,
     [](Arguments& a, const std::string& v) {
         a.prism.offsets[1] = number_list<2>(v, -99999, 99999, "--green");
     }},
    {"--blue", prism_bit, true,
     [](Arguments& a, const std::string& v) {
         a.prism.offsets[2] = number_list<2>(v, -99999, 99999, "--blue");
     }},
    // "--threshold" is the drawing density for binarise and the four tolerances for fill.
    {"--threshold", binarise_bit | fill_bit, true,
     [](Arguments& a, const std::string& v) {
         // fill reads four tolerances r,g,b,a, each 0..255; binarise reads one density.
         if (a.command == Command::fill)
             a.fill.thresholds = number_list<4>(v, 0, 255, "--threshold");
         else
             a.threshold = whole_number(v, 0, 255, "--threshold");
     }},
    {"--at", fill_bit, true,
     [](Arguments& a, const std::string& v) {
         a.fill.at = number_list<2>(v, -copy_limit, copy_limit, "--at");
     }},
    {"--weights", filter_bit | box_bit, true,
     [](Arguments& a, const std::string& v) {
         // Exactly nine weights, read row by row.
         a.filter.weights = number_list<9>(v, -weight_limit, weight_limit, "--weights");
     }},
    {"--divisor", filter_bit | box_bit, true,
     [](Arguments& a, const std::string& v) {
         a.filter.divisor = whole_number(v, -weight_limit, weight_limit, "--divisor");
     }},
    {"--base", filter_bit | box_bit, true,
     [](Arguments& a, const std::string& v) { a.filter.base = number_list<4>(v, 0, 255, "--base"); }},
    {"--strength", filter_bit | box_bit, true,
     [](Arguments& a, const std::string& v) { a.filter.strength = whole_number(v, 0, 255, "--strength"); }},
    {"--invert", filter_bit | box_bit | tone_bit, false,
     [](Arguments& a, const std::string&) { a.filter.invert = a.tone.invert = true; }},
    {"--set", tone_bit, true,
     [](Arguments& a, const std::string& v) { a.tone.set = whole_number(v, 1, 10, "--set"); }},
    // "--mode" is Glimwork's run mode for glim, the colour mode for tone and the fill for fill.
    {"--mode", tone_bit | glim_bit | fill_bit, true,
     [](Arguments& a, const std::string& v) {
         if (a.command == Command::glim) {
             // glim stores a number 0..8 and fill stores a FillMode. For tone, the position in
             // names becomes colour_mode: mono 0, colour 1, colour2 2, keep 3.
             a.glim.mode = whole_number(v, 0, 8, "--mode");
             return;
         }
         if (a.command == Command::fill) {
             a.fill.mode = fill_mode_value(v);
             return;
         }
         const char* names[] = {"mono", "colour", "colour2", "keep"};
         for (int i = 0; i < 4; ++i)
             if (v == names[i]) {
                 a.tone.colour_mode = i;
                 return;
             }
         bad_usage("--mode: expected mono, colour, colour2 or keep, got \"" + v + "\"");
     }},
    {"--complete", tone_bit, false, [](Arguments& a, const std::string&) { a.tone.completion = true; }},
    {"--fold", filter_bit | box_bit, false, [](Arguments& a, const std::string&) { a.filter.fold = true; }},
    {"--grey", filter_bit | box_bit, false, [](Arguments& a, const std::string&) { a.filter.grey = true; }},
    {"--own-base", filter_bit | box_bit, false,
     [](Arguments& a, const std::string&) { a.filter.own_base = true; }},
    {"--alpha-ref", filter_bit | box_bit, false,
     [](Arguments& a, const std::string&) { a.filter.alpha_ref = true; }},
    {"--dpi", print_bit, true,
     [](Arguments& a, const std::string& v) { a.print.dpi = whole_number(v, 1, max_image_dpi, "--dpi"); }},
    {"--paper", print_bit, true, [](Arguments& a, const std::string& v) { a.print.paper = paper_value(v); }},
    {"--landscape", print_bit, false, [](Arguments& a, const std::string&) { a.print.landscape = true; }},
    {"--range", box_bit | glim_bit, true,
     [](Arguments& a, const std::string& v) {
         // The bound is doubled in long long so that 2 * max_side cannot overflow int before the
         // comparison. Corners may lie up to one picture side off either edge.
         const auto range =
             number_list<4>(v, -CDIB::max_side, 2 * static_cast<long long>(CDIB::max_side), "--range");
         // Both records get the range; only the one for the running command is read.
         a.box.range = a.glim.range = range;
     }},
    {"--op", box_bit, true, [](Arguments& a, const std::string& v) { a.box.operation = operation_value(v); }},
    {"--flare", box_bit, true, [](Arguments& a, const std::string& v) { flare_value(a.box, v); }},
    {"--colour", box_bit | fill_bit, true,
     [](Arguments& a, const std::string& v) { a.box.colour = a.fill.colour = colour_value(v); }},
    {"--radius", box_bit, true,
     [](Arguments& a, const std::string& v) { a.box.size = whole_number(v, 1, 1000, "--radius"); }},
    {"--density", box_bit, true,
     [](Arguments& a, const std::string& v) { a.box.density = whole_number(v, 0, 255, "--density"); }},
    {"--alpha-plane", filter_bit, false,
     [](Arguments& a, const std::string&) { a.filter.alpha_plane = true; }},
    {"--from", copy_bit, true,
     [](Arguments& a, const std::string& v) {
         a.copy.from = number_list<4>(v, -copy_limit, copy_limit, "--from");
         // given_from records that --from was typed, separately from the value, so check_complete
         // can require it.
         a.copy.given_from = true;
     }},
    {"--to", copy_bit, true,
     [](Arguments& a, const std::string& v) {
         a.copy.to = number_list<4>(v, -copy_limit, copy_limit, "--to");
         a.copy.given_to = true;
     }},
    {"--mirror", copy_bit, true,
     [](Arguments& a, const std::string& v) {
         // Each of the two entries must be 0 or 1; only 1 turns mirroring on.
         const std::array<int, 2> m = number_list<2>(v, 0, 1, "--mirror");
         a.copy.mirror_x = m[0] == 1;
         a.copy.mirror_y = m[1] == 1;
     }},
    {"--orientation", copy_bit | resize_bit, true,
     [](Arguments& a, const std::string& v) {
         // resize takes 1..8 with no "none", while copy also allows 0 for no turn.
         if (a.command == Command::resize)
             a.geometry.orientation = whole_number(v, 1, 8, "--orientation");
         else
             a.copy.orientation = whole_number(v, 0, 8, "--orientation");
     }},
    {"--horizontal", flip_bit, false,
     [](Arguments& a, const std::string&) { flip_value(a, FlipAxis::horizontal); }},
    {"--vertical", flip_bit, false,
     [](Arguments& a, const std::string&) { flip_value(a, FlipAxis::vertical); }},
    {"--right", turn_bit, false, [](Arguments& a, const std::string&) { turn_value(a, TurnKind::right); }},
    {"--left", turn_bit, false, [](Arguments& a, const std::string&) { turn_value(a, TurnKind::left); }},
    {"--half", turn_bit, false, [](Arguments& a, const std::string&) { turn_value(a, TurnKind::half); }},
    {"--mosaic", resize_bit, false, [](Arguments& a, const std::string&) { a.geometry.mosaic = true; }},
    {"--by", scroll_bit, true,
     [](Arguments& a,
        const std::string& v) { a.geometry.by = number_list<2>(v, -scroll_limit, scroll_limit, "--by"); }},
    {"--stretch", scroll_bit, true,
     [](Arguments& a,
        const std::string& v) { a.geometry.stretch = number_list<2>(v, -10000, 10000, "--stretch"); }},
    {"--kind", glim_bit, true,
     [](Arguments& a, const std::string& v) { a.glim.kind = whole_number(v, 0, 11, "--kind"); }},
    {"--params", glim_bit, true,
     [](Arguments& a, const std::string& v) { a.glim.params = real_list(v, "--params"); }},
    {"--centre", glim_bit, true,
     [](Arguments& a,
        const std::string& v) { a.glim.centre = number_list<2>(v, -copy_limit, copy_limit, "--centre"); }},
    {"--table", glim_bit, true, [](Arguments& a, const std::string& v) { a.glim.table = v; }},
};

// Matching is exact and case-sensitive. The error lists every command name.
Command command_named(const std::string& word) {
    if (word == "composite") return Command::composite;
    if (word == "convert") return Command::convert;
    if (word == "filter") return Command::filter;
    if (word == "box") return Command::box;
    if (word == "copy") return Command::copy;
    if (word == "glim") return Command::glim;
    if (word == "curve") return Command::curve;
    if (word == "prism") return Command::prism;
    if (word == "binarise") return Command::binarise;
    if (word == "tone") return Command::tone;
    if (word == "flip") return Command::flip;
    if (word == "turn") return Command::turn;
    if (word == "resize") return Command::resize;
    if (word == "scroll") return Command::scroll;
    if (word == "repeat") return Command::repeat;
    if (word == "print") return Command::print;
    if (word == "fill") return Command::fill;
    bad_usage("unknown command \"" + word +
              "\" (composite, convert, filter, box, copy, glim, curve, prism, binarise, tone, flip, turn, "
              "resize, scroll, repeat, print or fill)");
}

// An inline value is split off only for names starting with "--", so "--size=640x480" gives the
// name "--size" and the value "640x480". "-o=x" is looked up whole and is not found. inline_value
// points into word, which stays alive in the caller's vector while it is used. "--size=" yields an
// empty value, which the flag's parser then refuses.
const Flag* flag_named(std::string_view word, std::string_view& inline_value, bool& has_inline_value) {
    const auto equals = word.find('=');
    has_inline_value = equals != std::string_view::npos && word.starts_with("--");
    const std::string_view name = has_inline_value ? word.substr(0, equals) : word;
    if (has_inline_value) inline_value = word.substr(equals + 1);
    for (const Flag& f : flags)
        if (f.name == name) return &f;
    return nullptr;
}

bool is_picture_name(const std::string& path) {
    return picture_format_for(path) != PictureFormat::unknown;
}

bool is_pdf_name(const std::string& path) {
    // At least five characters are needed, so a bare ".pdf" is not taken as a name. The extension
    // is compared in lower case, which accepts ".PDF".
    if (path.size() < 5) return false;
    std::string ending = path.substr(path.size() - 4);
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ending == ".pdf";
}

bool is_raw_output_name(const std::string& path) {
    // Only .RGB, .RAW and .ALP names count as raw output; any other kind split_raw_name reports is
    // refused.
    const RawKind kind = split_raw_name(path).kind;
    return kind == RawKind::rgb || kind == RawKind::raw || kind == RawKind::alpha;
}

// The order of checks matters. composite returns before the IN/OUT count check because it takes a
// single positional. print returns before the picture/raw extension test because its output is a
// PDF. Commands with no entry here, such as convert, prism, tone and repeat, only get the count
// and extension checks.
void check_complete(const Arguments& a, const std::vector<std::string>& positional) {
    if (a.command == Command::composite) {
        if (positional.size() != 1)
            bad_usage("composite takes one layer list: composite LIST.LLT -o OUT.png");
        if (a.output.empty()) bad_usage("composite needs -o OUT (.png, .bmp or .jpg)");
        if (!is_picture_name(a.output))
            bad_usage("the composite is written as .png, .bmp or .jpg: " + a.output);
        return;
    }
    if (a.command == Command::repeat) {
        if (positional.size() != 3) bad_usage("repeat takes SELECT ACTIVE OUT");
    } else if (positional.size() != 2) {
        bad_usage("expected IN and OUT");
    }
    if (a.command == Command::print) {
        if (!is_pdf_name(a.output)) bad_usage("print writes a .pdf file: " + a.output);
        // --dpi only accepts 1 or more, so a false value here means the flag was not given.
        if (!a.print.dpi) bad_usage("print needs --dpi N (1..10000)");
        return;
    }
    if (!is_picture_name(a.output) && !is_raw_output_name(a.output))
        bad_usage("OUT must end in .bmp, .png, .jpg, .RGB, .RAW or .ALP: " + a.output);
    if (a.command == Command::box) {
        if (!a.box.range) bad_usage("box needs --range x0,y0,x1,y1");
        if (!a.box.operation) bad_usage("box needs --op boxfill|grabox|fog|bump|filter");
        // Operation code 2 is the filter operation from operation_value, which needs a kernel just
        // as the filter command does.
        if (*a.box.operation == 2 && !a.filter.preset && !a.filter.weights)
            bad_usage("--op filter needs --preset N or --weights \"w1 ... w9\"");
        return;
    }
    if (a.command == Command::glim) {
        if (!a.glim.kind || !a.glim.mode || !a.glim.params)
            bad_usage("glim needs --kind K --mode M --params p1,p2,p3,p4");
        return;
    }
    if (a.command == Command::copy) {
        if (!a.copy.given_from || !a.copy.given_to)
            bad_usage("copy needs --from x0,y0,x1,y1 and --to x0,y0,x1,y1");
        return;
    }
    if (a.command == Command::curve) {
        // The curve is given by points when any of the four channels has a point list.
        const bool points = std::any_of(a.curve.points.begin(), a.curve.points.end(),
                                        [](const auto& p) { return p.has_value(); });
        if (a.curve.preset && points) bad_usage("give either --preset or --points, not both");
        if (!a.curve.preset && !points)
            bad_usage("curve needs --preset contrast1|contrast2|invert or --points \"R:x,y x,y ...\"");
        return;
    }
    if (a.command == Command::flip && a.geometry.flip == FlipAxis::none)
        bad_usage("flip needs --horizontal or --vertical");
    if (a.command == Command::turn && a.geometry.turn == TurnKind::none)
        bad_usage("turn needs --right, --left or --half");
    if (a.command == Command::resize && !a.geometry.size) bad_usage("resize needs --size w,h");
    if (a.command == Command::scroll && !a.geometry.by) bad_usage("scroll needs --by dx,dy");
    if (a.command == Command::binarise) {
        // An unset threshold is refused, while an explicit --threshold 0 counts as given.
        if (!a.threshold) bad_usage("binarise needs --threshold U");
        return;
    }
    if (a.command == Command::fill) {
        if (!a.fill.at || !a.fill.mode) bad_usage("fill needs --at x,y --mode whole|same|connected");
        return;
    }
    // Only filter gets past this line, and preset and weights are mutually exclusive here. box
    // does not make that check: it may carry both.
    if (a.command != Command::filter) return;
    const FilterFlags& f = a.filter;
    if (f.preset && f.weights) bad_usage("give either --preset or --weights, not both");
    if (!f.preset && !f.weights) bad_usage("filter needs --preset N or --weights \"w1 ... w9\"");
    // A divisor only scales explicit weights, so it is refused beside a preset.
    if (f.divisor && !f.weights) bad_usage("--divisor goes with --weights");
}

}  // namespace

// --help and --version are looked for in every word before any other check, so they win even after
// a bad command or in the place of a flag's value.
ParsedCommandLine parse_command_line(const std::vector<std::string>& words) {
    ParsedCommandLine parsed;
    for (const std::string& w : words) {
        if (w == "--help" || w == "-h") return {Request::help, {}};
        if (w == "--version") return {Request::version, {}};
    }
    if (words.empty()) bad_usage("no command given");
    Arguments& a = parsed.arguments;
    a.command = command_named(words[0]);
    // Mask bit of the chosen command, tested against each flag's commands.
    const unsigned bit = 1u << static_cast<int>(a.command);
    std::vector<std::string> positional;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Tested before the positional branch so that a point list such as "G:0,0 255,255" is not
        // taken as a file name.
        if (a.command == Command::curve && is_curve_points(word)) {
            // The channels' point lists may follow --points as words of their own.
            curve_points_value(a.curve, word);
            continue;
        }
        // A lone "-" or any word not starting with '-' is positional.
        if (word.size() < 2 || word[0] != '-') {
            positional.push_back(word);
            continue;
        }
        std::string_view inline_value;
        bool has_inline_value = false;
        const Flag* flag = flag_named(word, inline_value, has_inline_value);
        // A flag that exists but is not allowed for this command gets the same "unknown option"
        // refusal.
        if (!flag || !(flag->commands & bit)) bad_usage("unknown option " + word + " for " + words[0]);
        if (!flag->takes_value) {
            if (has_inline_value) bad_usage(std::string(flag->name) + " takes no value");
            flag->apply(a, {});
        } else if (has_inline_value) {
            flag->apply(a, std::string(inline_value));
        } else {
            if (i + 1 >= words.size()) bad_usage(std::string(flag->name) + " needs a value");
            // The next word is taken as the value even when it starts with '-', which lets
            // negative values like "--by -5,3" through.
            flag->apply(a, words[++i]);
        }
    }
    // composite's single positional is its layer list in input. When the counts are wrong, only
    // input is filled, and check_complete then refuses the count.
    if (a.command == Command::repeat && positional.size() == 3) {
        a.input = positional[0];
        a.geometry.active = positional[1];
        a.output = positional[2];
    } else if (a.command != Command::composite && positional.size() == 2) {
        a.input = positional[0];
        a.output = positional[1];
    } else if (!positional.empty()) {
        a.input = positional[0];
    }
    check_complete(a, positional);
    return parsed;
}

// Returns a raw string literal, so its text is printed exactly as it stands, line breaks included.
const char* help_text() {
    return R"(Usage: tav0-batch COMMAND ARGUMENTS...

Runs Tavrin Paint's own composite, picture files, filter, copy, image effects, tone and
geometry without a display.

Commands:
  composite LIST.LLT -o OUT [--alpha]
      Loads the layer list as the program does and writes the composite that the
      base layer's window shows with compositing on, at 1:1. OUT is .png, .bmp or
      .jpg. The picture is opaque; with --alpha a PNG or BMP keeps the composite's
      alpha.
  convert IN OUT [--size WxH] [--channels N]
      Reads IN and writes OUT as the program opens and saves them. The kind of
      each file comes from its name: .bmp .png .jpg pictures, or raw channel files
      .RGB (colour, with .ALP alpha), .RAW and .ALP, each with its .IPR size file.
      A raw OUT writes its .ALP (for .RGB) and .IPR beside it.
  filter IN OUT (--preset N | --weights "w1 ... w9" [--divisor D]) [options]
      Runs the filter panel's "実行" over the whole picture and writes the result.
      --preset N        1 ぼかし, 2 ﾚﾘｰﾌ, 3 ｴｯｼﾞ, 4 輪郭, 5 ｴﾝﾎﾞｽ, 6 反転,
                        7 ｴﾝﾊﾝｽ, 8 ｺﾝﾄﾗｽﾄ
      --weights "..."   the nine weights, row by row from the top left
      --divisor D       (1 when not given; 0 counts as 1)
      --base "R G B A"  the base values, 0..255 (after the preset's)
      --strength S      the purple bar, 0..255 (128: full effect, the default)
      --invert          反転          --fold       option
      --grey            Grey          --own-base   地色
      --alpha-ref       alpha参照     --alpha-plane  filter the alpha plane,
                                      as on a window that shows alpha

  box IN OUT --range x0,y0,x1,y1 --op OP [--flare circle,square,alpha]
          [--colour R,G,B[,A]] [--radius R] [--density D] [filter options]
      Runs the drafter's box operation OP (boxfill, grabox, fog, bump, filter)
      over the range of the picture's window and writes the result. --colour is
      the drawing colour (BOXFILL; GRABOX takes it for all four corners), --radius
      the brush size, --density the brush density (defaults 15 and 128). The
      filter operation takes the filter options above.

  copy IN OUT --from x0,y0,x1,y1 --to x0,y0,x1,y1 [--mirror X,Y] [--orientation N]
      The drafter's "複写" copy: the source range of IN, scaled to the destination
      range, replaces its pixels (R, G, B and A as copied; the far corners lie
      outside the ranges). Pixels whose source lies off the picture stay as
      they were.

  tone IN OUT --set N [--mode mono|colour|colour2|keep] [--invert] [--complete]
      The "トーン変換" conversion of the whole picture with tone set N (1..10):
      grey levels become the set's dot pattern (mono), the colour shows through
      where the tone is black (colour), each channel is toned on its own
      (colour2) or the colours stay (keep). --invert is 反転, --complete is
      トーン補完.
      --mirror X,Y      1 mirrors the copy left-right (X) or up-down (Y), 0 not
      --orientation N   0 none; 1..8 the eight turns and mirrors of the transform
                        corners (3: turned half round; 2, 4, 6, 8 exchange the
                        destination's width and height)

  glim IN OUT --kind K --mode M --params p1,p2,p3,p4 [--centre x,y]
          [--range x0,y0,x1,y1] [--table FILE]
      Glimwork's "実行" over the range (both corners inside; the whole picture
      when not given; the light kinds measure against it) on the RGB plane, at
      full amount without paper, with the size bar at 60. K is the kind 0..11 (0 BOXFILL in white, 1 focus lines,
      2 circle, 3..6 their combinations, 7 blur, 8 swirl, 9 hole, 10 and 11
      waves), M the run mode 0..8, p1..p4 the four parameters as the dialog
      takes them. --centre defaults to the picture's centre; --table is a
      5120-byte table file such as glimdat1.raw (default: the start ramps).

  curve IN OUT (--preset contrast1|contrast2|invert | --points "R:x,y x,y ..."
          ["G:..."] ["B:..."] ["GRAY:..."]) [--alpha]
      The curve dialog's "OK" (色補正変換): R, G and B map the colour plane, GRAY
      maps the alpha plane with --alpha. A preset ("ｺﾝﾄﾗｽﾄ１", "ｺﾝﾄﾗｽﾄ２", "反転")
      is pressed on every channel; points (up to 17 x,y pairs per channel, x and
      y 0..255) are joined by the dialog's spline; a channel without points stays
      unchanged.

  prism IN OUT [--red dx,dy] [--green dx,dy] [--blue dx,dy]
      "プリズム": each colour plane shifted by its offset (0,0 when not given);
      a sideways shift runs across the row ends. Alpha stays.

  binarise IN OUT --threshold U
      "２値化" at drawing density U (0..255): colour and alpha become 0 or 255.

  flip IN OUT --horizontal | --vertical
      "左右反転" (--horizontal) or "上下反転" (--vertical) of the picture.

  turn IN OUT --right | --left | --half
      "回転右90度", "回転左90度" or "回転180度"; a quarter turn exchanges the width
      and the height.

  resize IN OUT --size w,h [--orientation N] [--mosaic]
      RESIZE of the whole picture to w x h (1..10000 each), turned and mirrored
      by N: 1 scale only (default), 2 turn right 90, 3 turn 180, 4 turn left 90,
      5 mirror left-right, 6 mirror and turn right 90, 7 mirror up-down, 8 mirror
      and turn left 90. --mosaic samples the nearest pixel instead of mixing.
      A raw IN needs its .IPR here.

  scroll IN OUT --by dx,dy [--stretch sx,sy]
      "スクロール" with wrap-around: pixel (x, y) moves to (x + dx, y + dy), what
      leaves one edge comes in at the other. --stretch first widens (heightens)
      the picture by sx (sy) pixels and wraps it back into its size, mixing
      neighbouring pixels; negative values shrink it so that it repeats.

  repeat SELECT ACTIVE OUT
      "REPEAT COPY": the picture SELECT tiled over ACTIVE, both at (0, 0); OUT
      has ACTIVE's size.

  print IN OUT.pdf --dpi N [--paper a3|a4|a5|b4|b5|postcard] [--landscape]
      "印刷" to a PDF file: one page of the paper (A3 portrait when not given)
      with the picture at its top left corner, N picture pixels to the inch
      (1..10000): 3000 x 2000 pixels at 300 dpi print 10 x 6.66 inches.

  fill IN OUT --at x,y --mode whole|same|connected [--colour R,G,B[,A]]
          [--threshold r,g,b,a] [--alpha]
      A left click at x,y in PAINT mode: the whole layer, every pixel of the
      clicked colour, or the area connected to the click, within the thresholds
      (0..255 each, default 0) of the clicked colour, takes the drawing colour
      (default 0,0,0,255). R, G and B are filled, or with --alpha the alpha
      plane as on a window that shows it. A click outside changes nothing.

Options for a raw IN (convert, filter, box, copy, glim, curve, prism, binarise, tone,
flip, turn, scroll, repeat, print, fill):
  --size WxH      the picture's size when IN has no .IPR (1..10000 each)
  --channels N    channels of a .RAW file: 1, 3 or 4 (default 4)

  --help          show this text       --version    show the version

Pictures over 10000 pixels on a side are refused. Every file is written through
a temporary file and renamed into place; nothing is written when an input cannot
be read.
A progress line appears on stderr for long work when stderr is a terminal.

Exit status: 0 done, 1 wrong command line, 2 an input cannot be read or is not a
usable picture or layer list, 3 the output could not be written.
)";
}

}  // namespace tav::batch
