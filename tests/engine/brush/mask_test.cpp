#include <gtest/gtest.h>

#include "kinds_fixture.hpp"

namespace tav::testing {

namespace {

// A layer whose left half (x < 5) is masked by full alpha, under one 7-pixel dab at (5, 5).
struct MaskFixture : KindsFixture {
    static constexpr Rgba masked{10, 20, 30, 255}, open{10, 20, 30, 0};
    MaskFixture(BrushKind kind, MaskSwitches masks) {
        make_composite_window(11, 11);
        brush(kind, 7, 255);
        colour({200, 100, 50, 160});
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 11; ++x) set_pixel(x, y, x < 5 ? masked : open);
        app.masks = masks;
        stamp(5, 5, 255);
    }
    bool changed(int x, int y) const { return pixel(x, y) != (x < 5 ? masked : open); }
};

}  // namespace

// The normal brush (its own fast case and the general kernel of the other kinds) leaves masked
// pixels alone and paints the rest; inverting the mask swaps the halves.
TEST(Mask, MaskedHalfLeftAlone) {
    for (BrushKind kind : {BrushKind::normal, BrushKind::lighten})
        for (int invert = 0; invert <= 1; ++invert) {
            MaskFixture f(kind, {1, invert, 0, 0});
            for (int y = 4; y <= 6; ++y)
                for (int x = 4; x <= 6; ++x) {
                    const bool painted_side = invert ? x < 5 : x >= 5;
                    EXPECT_EQ(f.changed(x, y), painted_side)
                        << "kind " << to_int(kind) << " invert " << invert << " at " << x << "," << y;
                }
        }
}

// Mask drawing paints the mask itself: the colour stays everywhere and the alpha moves toward
// the alpha density by the full strength, masked or not.
TEST(Mask, MaskDrawingMovesOnlyAlpha) {
    for (BrushKind kind : {BrushKind::normal, BrushKind::lighten}) {
        MaskFixture f(kind, {1, 0, 1, 0});
        for (int y = 4; y <= 6; ++y)
            for (int x = 4; x <= 6; ++x)
                EXPECT_EQ(f.pixel(x, y), (Rgba{10, 20, 30, 160})) << to_int(kind) << " " << x << "," << y;
        EXPECT_EQ(f.pixel(0, 0), MaskFixture::masked);
    }
}

}  // namespace tav::testing
