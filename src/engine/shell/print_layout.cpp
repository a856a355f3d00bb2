/*
 * Works out where a picture lands on paper and paints the print dialog's preview of it.
 * print_placement turns image pixels into hundredths of an inch, preview_geometry gives the
 * paper's and picture's sizes in preview pixels, and render_print_preview paints a fixed square
 * from that geometry in layers: background, paper, picture, then frame and bands on top.
 */
#include "shell/print_layout.hpp"

#include <algorithm>
#include <cstdint>

namespace tav {

namespace {

int scaled_extent(int pixels, double per_inch, int image_dpi) {
    // Truncates: 3000 pixels at 300 dpi give 3000 * 17.8 / 300 = 178 preview pixels.
    return static_cast<int>(pixels * per_inch / image_dpi);
}

// Clips the half-open rectangle [x0, x1) x [y0, y1) to the buffer, so callers may pass extents
// past the edge; an empty range draws nothing.
void fill(RgbaBuffer& area, int x0, int y0, int x1, int y1, Rgb colour) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, area.width);
    y1 = std::min(y1, area.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            std::uint8_t* p = area.at(x, y);
            p[0] = static_cast<std::uint8_t>(colour.red);
            p[1] = static_cast<std::uint8_t>(colour.green);
            p[2] = static_cast<std::uint8_t>(colour.blue);
            p[3] = 255;
        }
}

// Each preview pixel takes the picture pixel it falls on: pixels are dropped or repeated.
void stretch_picture(RgbaBuffer& area, const CDIB& picture, int width, int height) {
    const int columns = std::min(width, area.width);
    const int rows = std::min(height, area.height);
    // Only the part inside the area is drawn; from_y = y * picture.height() / height in 64 bits,
    // so a 200-row picture drawn 100 rows high reads every second row.
    for (int y = 0; y < rows; ++y) {
        const int from_y = static_cast<int>(static_cast<std::int64_t>(y) * picture.height() / height);
        std::uint8_t* p = area.at(0, y);
        for (int x = 0; x < columns; ++x, p += 4) {
            const int from_x = static_cast<int>(static_cast<std::int64_t>(x) * picture.width() / width);
            const Rgb c = picture.get_pixel(from_x, from_y);
            p[0] = static_cast<std::uint8_t>(c.red);
            p[1] = static_cast<std::uint8_t>(c.green);
            // Alpha is left alone; the paper fill drawn before this has already set it to 255.
            p[2] = static_cast<std::uint8_t>(c.blue);
        }
    }
}

}  // namespace

std::optional<PrintPlacement> print_placement(int image_width, int image_height, int image_dpi) {
    if (!usable_image_dpi(image_dpi) || image_width <= 0 || image_height <= 0) return std::nullopt;
    const auto extent = [image_dpi](int pixels) {
        // A 64-bit product so large pictures do not overflow int: 3000 pixels at 300 dpi give 1000
        // units, ten inches.
        return static_cast<int>(static_cast<std::int64_t>(pixels) * print_units_per_inch / image_dpi);
    };
    return PrintPlacement{extent(image_width), extent(image_height)};
}

std::optional<PreviewGeometry> preview_geometry(const PrintSettings& settings, int image_width,
                                                int image_height) {
    if (!usable_image_dpi(settings.image_dpi)) return std::nullopt;
    const PaperSketch paper = paper_sketch(settings.paper_size);
    PreviewGeometry g;
    // A4: 210 * 0.7 = 147 and 297 * 0.7 = 207.9, truncated to 207; A3's 420 mm gives 294, still
    // inside the 300 square.
    g.paper_width = static_cast<int>(paper.width_mm * preview_pixels_per_mm);
    g.paper_height = static_cast<int>(paper.height_mm * preview_pixels_per_mm);
    if (settings.orientation == PrintOrientation::landscape) std::swap(g.paper_width, g.paper_height);
    // Negative sizes count as zero, which render_print_preview then does not draw.
    g.picture_width = scaled_extent(std::max(image_width, 0), preview_pixels_per_inch, settings.image_dpi);
    g.picture_height = scaled_extent(std::max(image_height, 0), preview_pixels_per_inch, settings.image_dpi);
    return g;
}

RgbaBuffer render_print_preview(const CDIB& picture, const PrintSettings& settings) {
    // An invalid picture counts as 0 x 0, so stretch_picture is never asked to read it.
    const int width = picture.valid() ? picture.width() : 0;
    const int height = picture.valid() ? picture.height() : 0;
    const std::optional<PreviewGeometry> g = preview_geometry(settings, width, height);
    if (!g) return {};
    RgbaBuffer area(preview_side, preview_side);
    fill(area, 0, 0, preview_side, preview_side, preview_background);
    fill(area, 0, 0, g->paper_width, g->paper_height, preview_paper);
    // A zero extent is skipped, which also keeps stretch_picture from dividing by zero.
    if (g->picture_width > 0 && g->picture_height > 0)
        stretch_picture(area, picture, g->picture_width, g->picture_height);
    // The frame runs just outside the paper's right and bottom edges (its left and top lie on the
    // area's edge); the bands hide the picture beyond the paper.
    fill(area, g->paper_width, 0, g->paper_width + 1, g->paper_height + 1, preview_frame);
    fill(area, 0, g->paper_height, g->paper_width + 1, g->paper_height + 1, preview_frame);
    // The right band starts after the frame column and runs the full height; the bottom band
    // reaches only to the frame column, so the two do not overlap.
    fill(area, g->paper_width + 1, 0, preview_side, preview_side, preview_band);
    fill(area, 0, g->paper_height + 1, g->paper_width + 1, preview_side, preview_band);
    return area;
}

}  // namespace tav
