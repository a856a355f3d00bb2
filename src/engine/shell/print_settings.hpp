#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace tav {

// The printer's paper size codes the program knows by name.
namespace paper_code {
inline constexpr int a3 = 8;
inline constexpr int a4 = 9;
inline constexpr int a5 = 11;
inline constexpr int b4 = 12;
inline constexpr int b5 = 13;
inline constexpr int postcard = 43;
// A size the printer offers that is none of the above.
inline constexpr int other = 256;
}  // namespace paper_code

enum class PrintOrientation : int { portrait = 1, landscape = 2 };

// The printer's colour setting.
enum class PrintColourMode : int { monochrome = 1, colour = 2 };

inline constexpr int default_image_dpi = 300;
inline constexpr int max_image_dpi = 10000;

// The printer settings and the printing resolution, kept while the program runs.
struct PrintSettings {
    int paper_size = paper_code::a3;
    PrintOrientation orientation = PrintOrientation::portrait;
    int print_quality = 300;  // printer dots per inch
    PrintColourMode colour_mode = PrintColourMode::colour;
    int image_dpi = default_image_dpi;  // image pixels per inch on paper and in the preview
};

// The paper as the preview sketches it, in millimetres, portrait.
struct PaperSketch {
    int width_mm;
    int height_mm;
    const char* name;  // UTF-8
};

// The sketch of a paper size code; a code not in the list gets an A4-like 210 x 279 mm.
PaperSketch paper_sketch(int paper_size);

// The resolutions the preview offers, in its list's order.
inline constexpr std::array<int, 17> print_resolutions{50,  72,  96,  100, 150,  200,  240,  300, 360,
                                                       400, 600, 720, 800, 1200, 1600, 2400, 3200};

// The resolution of a list entry; an index outside the list gives the default.
int resolution_at_index(int index);
// The entry showing `dpi`, or -1 when the list has none.
int index_of_resolution(int dpi);

// A resolution the program can print and preview with: 1 .. 10000 pixels per inch.
bool usable_image_dpi(int dpi);
// A resolution typed as a whole decimal number (blanks around it allowed); nothing when the text
// is no number or not a usable resolution.
std::optional<int> typed_image_dpi(std::string_view text);

}  // namespace tav
