#pragma once
#include <optional>

#include "common/rgba_buffer.hpp"
#include "image/cdib.hpp"
#include "shell/print_settings.hpp"

namespace tav {

// The unit of the printed page: hundredths of an inch.
inline constexpr int print_units_per_inch = 100;

// The printed picture: from the page origin, `width` units to the right and `height` units
// down, so that it measures its size in pixels / image_dpi inches.
struct PrintPlacement {
    int width = 0;
    int height = 0;
};

// Nothing when the resolution is not usable or the picture is empty.
std::optional<PrintPlacement> print_placement(int image_width, int image_height, int image_dpi);

// The preview: a square area of preview pixels with the paper at its top left.
inline constexpr int preview_side = 300;
inline constexpr double preview_pixels_per_mm = 0.7;
inline constexpr double preview_pixels_per_inch = 17.8;

// The preview's colours.
inline constexpr Rgb preview_background{100, 100, 100};
inline constexpr Rgb preview_paper{200, 200, 200};
inline constexpr Rgb preview_frame{255, 0, 0};
inline constexpr Rgb preview_band{128, 128, 128};

struct PreviewGeometry {
    int paper_width = 0;  // preview pixels, after the orientation
    int paper_height = 0;
    int picture_width = 0;  // the picture's extent at 17.8 preview pixels per inch
    int picture_height = 0;
};

// Nothing when the resolution is not usable.
std::optional<PreviewGeometry> preview_geometry(const PrintSettings& settings, int image_width,
                                                int image_height);

// The whole preview area as the dialog shows it: the paper sketch, the picture stretched on it
// without smoothing, the red frame around the paper and the grey bands that cover what lies
// beyond it. Every alpha is 255. Empty when the resolution is not usable.
RgbaBuffer render_print_preview(const CDIB& picture, const PrintSettings& settings);

}  // namespace tav
