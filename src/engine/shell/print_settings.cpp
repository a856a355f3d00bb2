/*
 * Maps printer paper codes to preview sketches, converts between resolution list positions and
 * pixels per inch, and checks resolutions the user types.
 */
#include "shell/print_settings.hpp"

#include <algorithm>
#include <charconv>

namespace tav {

namespace {

struct NamedPaper {
    int code;
    PaperSketch sketch;
};

constexpr NamedPaper named_papers[] = {
    {paper_code::a3, {297, 420, "A3"}}, {paper_code::a4, {210, 297, "A4"}},
    {paper_code::a5, {148, 210, "A5"}}, {paper_code::b4, {250, 354, "B4"}},
    {paper_code::b5, {182, 257, "B5"}}, {paper_code::postcard, {100, 148, "はがき"}},
};

constexpr PaperSketch unknown_paper{210, 279, "とりあえずA4"};

}  // namespace

PaperSketch paper_sketch(int paper_size) {
    // A linear search of six entries; paper_code::other and any unknown code fall through to the
    // 210 x 279 mm sketch.
    for (const NamedPaper& paper : named_papers)
        if (paper.code == paper_size) return paper.sketch;
    return unknown_paper;
}

int resolution_at_index(int index) {
    // Index 7 gives 300; -1 or 17 give the default, also 300.
    if (index < 0 || index >= static_cast<int>(print_resolutions.size())) return default_image_dpi;
    return print_resolutions[static_cast<std::size_t>(index)];
}

int index_of_resolution(int dpi) {
    const auto found = std::find(print_resolutions.begin(), print_resolutions.end(), dpi);
    return found == print_resolutions.end() ? -1 : static_cast<int>(found - print_resolutions.begin());
}

bool usable_image_dpi(int dpi) {
    return dpi > 0 && dpi <= max_image_dpi;
}

std::optional<int> typed_image_dpi(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    // Only spaces are trimmed, not tabs; a non-space was found, so find_last_not_of finds one too.
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Trailing text, overflow and values outside 1 .. 10000 give nothing: "  600 " gives 600,
    // while "0", "+5" and "12000" give nothing.
    if (error != std::errc() || stop != end || !usable_image_dpi(value)) return std::nullopt;
    return value;
}

}  // namespace tav
