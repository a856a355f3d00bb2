/*
 * Checks the helpers that turn a picture and PrintSettings into printed sizes and a preview.
 * print_placement gives the printed size in hundredths of an inch. paper_sketch and the resolution
 * list translate stored codes and indexes, with fallbacks for unknown ones, and typed_image_dpi
 * parses a typed resolution. preview_geometry and render_print_preview scale paper and picture
 * into a fixed 300 x 300 area.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/print_layout.hpp"
#include "shell/print_settings.hpp"

namespace tav {

namespace {

CDIB picture_of(int width, int height) {
    CDIB picture;
    // EXPECT rather than ASSERT, since gtest's fatal assertions only compile in functions that
    // return void.
    EXPECT_TRUE(picture.create(width, height, Background::white, {}));
    return picture;
}

Rgb at(const RgbaBuffer& area, int x, int y) {
    // Only the three colour bytes are read; alpha is checked separately in the drawing test.
    const std::uint8_t* p = area.at(x, y);
    return {p[0], p[1], p[2]};
}

}  // namespace

TEST(PrintPlacement, MeasuresPixelsOverDpiInHundredthsOfAnInchTruncated) {
    struct Case {
        int width, height, dpi;
        int units_wide, units_high;
    };
    // Units are pixels x 100 / dpi, truncated: 2000 x 100 / 300 = 666.67 gives 666. One pixel at
    // 300 dpi gives 0 but still counts as a placement.
    const Case cases[] = {
        {3000, 2000, 300, 1000, 666},  // 10 x 6.67 inches
        {3000, 2000, 600, 500, 333},   // 5 x 3.33 inches
        {1, 1, 300, 0, 0},
        {10000, 10000, 1, 1000000, 1000000},
        {10000, 7, 10000, 100, 0},
    };
    for (const Case& c : cases) {
        const auto placement = print_placement(c.width, c.height, c.dpi);
        ASSERT_TRUE(placement) << c.width << "x" << c.height << " at " << c.dpi;
        EXPECT_EQ(placement->width, c.units_wide) << c.width << " at " << c.dpi;
        EXPECT_EQ(placement->height, c.units_high) << c.height << " at " << c.dpi;
    }
}

TEST(PrintPlacement, RefusesUnusableResolutionsAndEmptyPictures) {
    struct Case {
        int width, height, dpi;
    };
    // A dpi of zero, below zero or above 10000, or a zero or negative picture size, gives no
    // placement.
    const Case cases[] = {{100, 100, 0}, {100, 100, -300}, {100, 100, 10001}, {0, 100, 300}, {100, -1, 300}};
    for (const Case& c : cases)
        EXPECT_FALSE(print_placement(c.width, c.height, c.dpi))
            << c.width << "x" << c.height << " at " << c.dpi;
}

TEST(PrintSettings, StartsAsA3PortraitColourAt300) {
    const PrintSettings s;
    EXPECT_EQ(s.paper_size, 8);
    EXPECT_EQ(s.orientation, PrintOrientation::portrait);
    EXPECT_EQ(s.print_quality, 300);
    EXPECT_EQ(s.colour_mode, PrintColourMode::colour);
    EXPECT_EQ(s.image_dpi, 300);
}

TEST(PrintSettings, PaperSketchesByCodeWithTheA4LikeFallback) {
    struct Case {
        int code;
        int width_mm, height_mm;
        const char* name;
    };
    // Codes outside the table, here 0, 10, 256 and -8, all get the fallback sketch of 210 x 279
    // mm, whose height differs from the 297 of A4.
    const Case cases[] = {
        {8, 297, 420, "A3"},
        {9, 210, 297, "A4"},
        {11, 148, 210, "A5"},
        {12, 250, 354, "B4"},
        {13, 182, 257, "B5"},
        {43, 100, 148, "はがき"},
        {0, 210, 279, "とりあえずA4"},
        {10, 210, 279, "とりあえずA4"},
        {256, 210, 279, "とりあえずA4"},
        {-8, 210, 279, "とりあえずA4"},
    };
    for (const Case& c : cases) {
        const PaperSketch paper = paper_sketch(c.code);
        EXPECT_EQ(paper.width_mm, c.width_mm) << c.code;
        EXPECT_EQ(paper.height_mm, c.height_mm) << c.code;
        EXPECT_EQ(std::string(paper.name), c.name) << c.code;
    }
}

TEST(PrintSettings, ResolutionListEntriesAndOutsideIndexes) {
    struct Case {
        int index, dpi;
    };
    // Any index outside 0 to 16 gives 300, the default resolution, and a resolution that is not in
    // the list has index -1.
    const Case cases[] = {{0, 50},    {4, 150},  {7, 300},  {10, 600},
                          {16, 3200}, {-1, 300}, {17, 300}, {9999, 300}};
    for (const Case& c : cases) EXPECT_EQ(resolution_at_index(c.index), c.dpi) << c.index;
    EXPECT_EQ(index_of_resolution(50), 0);
    EXPECT_EQ(index_of_resolution(3200), 16);
    EXPECT_EQ(index_of_resolution(301), -1);
}

TEST(PrintSettings, TypedResolutionsTakeWholeNumbersFromOneTo10000) {
    struct Case {
        const char* text;
        std::optional<int> dpi;
    };
    // Spaces around the number are accepted. Fractions, trailing letters, signs and a number too
    // big for int are refused.
    const Case cases[] = {
        {"600", 600},
        {" 72 ", 72},
        {"1", 1},
        {"10000", 10000},
        {"0", std::nullopt},
        {"10001", std::nullopt},
        {"-5", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"12x", std::nullopt},
        {"abc", std::nullopt},
        {"3.5", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(typed_image_dpi(c.text), c.dpi) << '"' << c.text << '"';
}

TEST(PrintPreview, GeometryAtSeventyHundredthsPixelPerMmAndOneInchPer17Point8) {
    struct Case {
        int paper;
        PrintOrientation orientation;
        int width, height, dpi;
        PreviewGeometry expected;
    };
    const auto portrait = PrintOrientation::portrait;
    const auto landscape = PrintOrientation::landscape;
    // Paper is millimetres x 0.7 and the picture is pixels / dpi x 17.8, both truncated: A4 height
    // 297 x 0.7 = 207.9 gives 207, and 3000 px at 300 dpi gives 178. Landscape swaps the paper
    // sides, and unknown code 77 uses the 210 x 279 fallback (279 x 0.7 = 195.3, so 195).
    const Case cases[] = {
        {9, portrait, 300, 300, 300, {147, 207, 17, 17}},  // 17.8 x 17.8: one inch
        {9, portrait, 300, 300, 150, {147, 207, 35, 35}},
        {9, portrait, 300, 300, 600, {147, 207, 8, 8}},
        {9, landscape, 3000, 2000, 300, {207, 147, 178, 118}},
        {8, portrait, 1, 1, 3200, {207, 294, 0, 0}},
        {43, landscape, 10, 20, 1, {103, 70, 178, 356}},
        {77, portrait, 300, 300, 300, {147, 195, 17, 17}},  // 210 x 279 mm
    };
    for (const Case& c : cases) {
        PrintSettings s;
        s.paper_size = c.paper;
        s.orientation = c.orientation;
        s.image_dpi = c.dpi;
        const auto g = preview_geometry(s, c.width, c.height);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->paper_width, c.expected.paper_width) << c.paper;
        EXPECT_EQ(g->paper_height, c.expected.paper_height) << c.paper;
        EXPECT_EQ(g->picture_width, c.expected.picture_width) << c.width << " at " << c.dpi;
        EXPECT_EQ(g->picture_height, c.expected.picture_height) << c.height << " at " << c.dpi;
    }
}

TEST(PrintPreview, DrawsPaperPictureFrameAndBands) {
    // Four colours at 1 dpi: each picture pixel spreads over 17 or 18 preview pixels.
    CDIB picture = picture_of(2, 2);
    picture.set_pixel(0, 0, 10, 20, 30);
    picture.set_pixel(1, 0, 40, 50, 60);
    picture.set_pixel(0, 1, 70, 80, 90);
    picture.set_pixel(1, 1, 1, 2, 3);
    PrintSettings s;
    s.paper_size = paper_code::a4;  // 147 x 207 preview pixels
    s.image_dpi = 1;                // 35 x 35 preview pixels
    const RgbaBuffer area = render_print_preview(picture, s);
    // The area is 300 x 300 whatever the paper size.
    ASSERT_EQ(area.width, 300);
    ASSERT_EQ(area.height, 300);
    struct Case {
        int x, y;
        Rgb colour;
    };
    // The picture sits at the top left of the paper, which ends at 146, 206. A one-pixel frame
    // takes column 147 and row 207, and the band fills everything beyond it, down to the far
    // corner.
    const Case cases[] = {
        {0, 0, {10, 20, 30}},     {17, 17, {10, 20, 30}},    {18, 0, {40, 50, 60}},
        {34, 17, {40, 50, 60}},   {0, 18, {70, 80, 90}},     {34, 34, {1, 2, 3}},
        {35, 0, preview_paper},   {0, 35, preview_paper},    {146, 206, preview_paper},
        {147, 0, preview_frame},  {147, 207, preview_frame}, {0, 207, preview_frame},
        {148, 0, preview_band},   {299, 299, preview_band},  {0, 208, preview_band},
        {147, 208, preview_band},
    };
    for (const Case& c : cases) EXPECT_EQ(at(area, c.x, c.y), c.colour) << c.x << ", " << c.y;
    // Every fourth byte, starting at offset 3, is alpha, and all of it must be opaque.
    for (std::size_t i = 3; i < area.bytes.size(); i += 4) ASSERT_EQ(area.bytes[i], 255);
}

TEST(PrintPreview, ThePictureBeyondThePaperIsCoveredAndBigPicturesStayInside) {
    // 2000 pixels at 1 dpi would reach 35600 preview pixels: only the area is drawn.
    CDIB picture = picture_of(2000, 3);
    picture.fill(5, 6, 7);
    PrintSettings s;
    // A postcard is 70 x 103 preview pixels, far narrower than the 35600 the picture would need.
    s.paper_size = paper_code::postcard;  // 70 x 103
    s.image_dpi = 1;
    const RgbaBuffer area = render_print_preview(picture, s);
    ASSERT_EQ(area.width, 300);
    // The picture is 3 inches high (53.4, so 53 rows), which makes row 52 its last row and column
    // 69 the last column of the paper. The frame follows at column 70.
    EXPECT_EQ(at(area, 69, 52), (Rgb{5, 6, 7}));
    EXPECT_EQ(at(area, 70, 0), preview_frame);
    EXPECT_EQ(at(area, 71, 30), preview_band);
    EXPECT_EQ(at(area, 299, 52), preview_band);
}

TEST(PrintPreview, UnusableResolutionDrawsNothing) {
    const CDIB picture = picture_of(4, 4);
    // These are the same dpi bounds print_placement refuses: nothing is drawn and no geometry is
    // given.
    for (int dpi : {0, -1, 10001}) {
        PrintSettings s;
        s.image_dpi = dpi;
        EXPECT_TRUE(render_print_preview(picture, s).empty()) << dpi;
        EXPECT_FALSE(preview_geometry(s, 4, 4)) << dpi;
    }
}

}  // namespace tav
