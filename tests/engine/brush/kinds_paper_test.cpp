/*
 * Checks how paper and grain scale a dab's strength through paper_strength, how paper coordinates
 * wrap, how select_paper fills the current paper from a data texture, and what a crayon dab leaves
 * on the layer. The parameterised cases fill the grain with 100 and the current paper with 50.
 * They then vary kind, paper density, density and tone paint, and compare the strength returned
 * for an input of 200.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "brush/paper_strength.hpp"
#include "brush/paper_texture.hpp"
#include "kinds_fixture.hpp"

namespace tav {
namespace {

using testing::KindsFixture;

// The grain (the first data texture) is 100 everywhere and the current paper 50.
struct PaperCase {
    const char* what;
    BrushKind kind;
    int paper_density;
    int density;
    bool tone_paint;
    int d;
    int expected;
};

class PaperStrength : public ::testing::TestWithParam<PaperCase>, public KindsFixture {};

TEST_P(PaperStrength, ScalesTheStrengthByGrainAndPaper) {
    const PaperCase& c = GetParam();
    make_window(4, 4, true);
    // Only the first texture_bytes are filled, so only the grain texture holds 100.
    std::fill(app.data.textures.begin(), app.data.textures.begin() + DataTables::texture_bytes, 100);
    app.paper.current.fill(50);
    app.brush.kind = c.kind;
    // Paper density and texture strength are set together, so each case names one value for both.
    app.brush.paper_density = app.brush.texture_strength = c.paper_density;
    app.brush.density = c.density;
    tools.tone_paint = c.tone_paint;
    // The grain and paper are flat, so the point (3, 5) does not change the result.
    EXPECT_EQ(paper_strength(ctx(), 3, 5, c.d), c.expected) << c.what;
}

// Tone paint takes the paper at its own value even at paper density 255: 200 * 50 / 255 = 39 for
// the normal brush, and after the crayon's 15 it gives 15 * 50 / 255 = 2.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PaperStrength,
    ::testing::Values(
        PaperCase{"the normal brush has no paper", BrushKind::normal, 0, 128, false, 200, 200},
        PaperCase{"paper density 255 drops paper and grain", BrushKind::crayon, 255, 255, false, 200, 200},
        PaperCase{"the grain at paper density 255 changes nothing either", BrushKind::crayon, 255, 128, false,
                  200, 200},
        // 200 * 100 / 255 = 78, then 78 * 50 / 255 = 15.
        PaperCase{"crayon at paper density 0: grain and paper", BrushKind::crayon, 0, 255, false, 200, 15},
        PaperCase{"airbrush at paper density 0: grain only", BrushKind::airbrush, 0, 255, false, 200, 78},
        PaperCase{"any other kind takes both", BrushKind::smudge, 0, 255, false, 200, 15},
        // Grain factor 100 + 155 * 128 / 255 = 177: 138; paper 50 + 205 * 128 / 255 = 152: 82.
        PaperCase{"half paper density", BrushKind::crayon, 128, 255, false, 200, 82},
        PaperCase{"tone paint gives the normal brush the paper", BrushKind::normal, 255, 255, true, 200, 39},
        PaperCase{"tone paint after the grain and paper of other kinds", BrushKind::crayon, 0, 255, true, 200,
                  2}));

class Paper : public ::testing::Test, public KindsFixture {};

TEST_F(Paper, WrapsEvery128PixelsAlsoLeftOfAndAboveTheOrigin) {
    make_window(4, 4, true);
    app.paper.current.fill(255);
    // Only this paper cell is 0 and the grain is 255, so a strength of 0 means the point read this
    // cell. Both (-1, -1) and (127, 255) reach it, so coordinates wrap modulo 128 both ways, while
    // (126, 127) reads a 255 cell and keeps 200.
    app.paper.current[127 * 128 + 127] = 0;
    std::fill(app.data.textures.begin(), app.data.textures.begin() + DataTables::texture_bytes, 255);
    app.brush.kind = BrushKind::crayon;
    app.brush.paper_density = app.brush.texture_strength = 0;
    EXPECT_EQ(paper_strength(ctx(), -1, -1, 200), 0);
    EXPECT_EQ(paper_strength(ctx(), 127, 255, 200), 0);
    EXPECT_EQ(paper_strength(ctx(), 126, 127, 200), 200);
}

TEST_F(Paper, SelectingAPaperCopiesTheDataTexture) {
    app.data.textures[2 * DataTables::texture_pitch + 5] = 77;
    select_paper(app.paper, app.data, 2);
    EXPECT_EQ(app.paper.current[5], 77);
    EXPECT_EQ(app.paper.selected, 2);
    // Index 6 is not taken: the selection stays at 2.
    select_paper(app.paper, app.data, 6);
    EXPECT_EQ(app.paper.selected, 2);
}

TEST_F(Paper, TheCrayonPaintsAtThePaperStrengthAndNothingOnBlankPaper) {
    make_composite_window(2, 1);
    brush(BrushKind::crayon, 1, 255);
    colour({200, 100, 50, 255});
    std::fill(app.data.textures.begin(), app.data.textures.begin() + DataTables::texture_bytes, 255);
    // Pixel (0, 0) keeps 255 through the grain and then gets 255 * 128 / 255 = 128 from the paper,
    // scaling the colour to 100, 50, 25 with alpha 128. Pixel (1, 0) reads paper 0 and gets
    // strength 0.
    app.paper.current.fill(128);
    app.paper.current[1] = 0;
    app.brush.paper_density = app.brush.texture_strength = 0;
    stamp(0, 0, 255);
    stamp(1, 0, 255);
    EXPECT_EQ(pixel(0, 0), (Rgba{100, 50, 25, 128}));
    EXPECT_EQ(pixel(1, 0), (Rgba{0, 0, 0, 0}));
}

}  // namespace
}  // namespace tav
