#include <gtest/gtest.h>

#include <algorithm>

#include "filter/filter_presets.hpp"
#include "kinds_fixture.hpp"

namespace tav {
namespace {

// The relief and filter test kinds take the filter panel's filter as their colour. A
// 3 x 3 layer with one size 1 dab at its centre; the purple bar at 128 leaves the samples as
// they are, and a white paper and grain under the dab leave its strength whole.
class FilterKinds : public ::testing::Test, public testing::KindsFixture {
protected:
    void SetUp() override {
        make_composite_window(3, 3);
        app.paper.current.fill(255);
        std::fill(app.data.textures.begin(), app.data.textures.end(), 255);
        app.brush.paper_density = app.brush.texture_strength = 128;
    }
};

// The start filter (-1 -1 0 / -1 3 0 / 0 0 0) over a paper that is 55 at the top-left neighbour:
// the response is -55 - 255 - 255 + 3 * 255 = 200, added to the pixel moved fully toward the
// colour (density 255).
TEST_F(FilterKinds, ReliefAddsThePapersResponseToThePixelMovedTowardTheColour) {
    app.paper.current[0] = 55;
    brush(BrushKind::relief, 1, 255);
    colour({20, 100, 200, 50});
    stamp(1, 1, 255);
    EXPECT_EQ(pixel(1, 1), (Rgba{220, 255, 255, 250}));

    set_pixel(1, 1, {0, 0, 0, 0});
    app.filter.fold = true;  // 300 folds to 210 and 400 to 110
    stamp(1, 1, 255);
    EXPECT_EQ(pixel(1, 1), (Rgba{220, 210, 110, 250}));
}

// With "alpha参照" the relief samples the alpha around the pixel instead of the paper.
TEST_F(FilterKinds, ReliefWithAlphaReferenceSamplesTheLayersAlpha) {
    fill({0, 0, 0, 255});
    set_pixel(0, 0, {0, 0, 0, 55});
    app.filter.alpha_ref = true;
    brush(BrushKind::relief, 1, 255);
    colour({20, 100, 200, 50});
    stamp(1, 1, 255);
    EXPECT_EQ(pixel(1, 1), (Rgba{220, 255, 255, 250}));
}

TEST_F(FilterKinds, FilterTestPaintsTheFilteredPictureUnderTheBrush) {
    for (int i = 0; i < 9; ++i) set_pixel(i % 3, i / 3, {10 * i, 20 * i, 5 * i, 25 * i});
    apply_filter_preset(app.filter, 5);  // "反転": 255 - v
    brush(BrushKind::filter_test, 1, 255);
    stamp(1, 1, 255);
    EXPECT_EQ(pixel(1, 1), (Rgba{215, 175, 235, 155}));
    EXPECT_EQ(pixel(0, 0), (Rgba{0, 0, 0, 0}));  // outside the dab
}

// On a flat layer the start filter gives its base everywhere: every pixel of the dab samples the
// layer as it was before the dab, not the neighbours the dab has just filtered.
TEST_F(FilterKinds, FilterTestSamplesThePictureAsItWasBeforeTheDab) {
    make_composite_window(7, 7);
    fill({100, 100, 100, 100});
    brush(BrushKind::filter_test, 5, 255);
    stamp(3, 3, 255);
    int painted = 0;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            if (pixel(x, y) == Rgba{100, 100, 100, 100}) continue;
            EXPECT_EQ(pixel(x, y), (Rgba{127, 127, 127, 127})) << x << ", " << y;
            ++painted;
        }
    EXPECT_GE(painted, 9);
}

TEST_F(FilterKinds, FilterTestLeavesMaskedPixelsAlone) {
    set_pixel(1, 1, {40, 40, 40, 255});
    app.masks.mask_on = 1;
    apply_filter_preset(app.filter, 5);
    brush(BrushKind::filter_test, 1, 255);
    stamp(1, 1, 255);
    EXPECT_EQ(pixel(1, 1), (Rgba{40, 40, 40, 255}));
}

}  // namespace
}  // namespace tav
