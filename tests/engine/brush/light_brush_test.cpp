#include <gtest/gtest.h>

#include "brush/light_brushes.hpp"
#include "kinds_fixture.hpp"

namespace tav::testing {

namespace {

struct LightFixture : KindsFixture {
    LightFixture(BrushKind kind, int texture) {
        make_composite_window(40, 40);
        brush(kind, 15, 255);
        app.brush.texture_strength = texture;
        colour({255, 0, 0, 255});
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) fire_timer();
    }
};

}  // namespace

// Holding the button: 1, then size/5 + 2, + 4, + 8 ... until past 49, then by the size, and the
// glow stops at 120 with its timer.
TEST(LightBrush, GlowGrowsOnTheRepeatingTimer) {
    LightFixture f(BrushKind::firefly, 0);
    f.press(20, 20);
    EXPECT_EQ(take_stroke_output(f.stroke).timer,
              (TimerCommand{TimerCommand::start, ViewTimer::light_brush, light_timer_ms, true}));
    EXPECT_EQ(f.snapshot(), LightFixture(BrushKind::firefly, 0).snapshot());  // nothing before the first tick
    std::vector<int> radii;
    while (f.stroke.light.running) {
        f.fire_timer();
        radii.push_back(f.stroke.light.radius);
    }
    EXPECT_EQ(radii, (std::vector<int>{5, 7, 11, 19, 35, 67, 82, 97, 112, 120}));
    EXPECT_EQ(f.stroke.output.timer, (TimerCommand{TimerCommand::stop, ViewTimer::light_brush, 0}));
}

// The centre pixel after two ticks (a glow 5 pixels wide, tip value 234 in the middle): the core
// whitens it, the halo colours it where the purple bar lets it, and the sparkle's ray adds the
// colour once more on the centre row.
TEST(LightBrush, GlowAfterTwoTicks) {
    struct Case {
        BrushKind kind;
        int texture;
        Rgba centre;
    };
    const Case cases[] = {
        {BrushKind::firefly, 0, {27, 27, 27, 27}},
        {BrushKind::sparkle_cross, 255, {245, 30, 30, 245}},
    };
    for (const Case& c : cases) {
        LightFixture f(c.kind, c.texture);
        f.press(20, 20);
        f.ticks(2);
        EXPECT_EQ(f.pixel(20, 20), c.centre) << to_int(c.kind);
        EXPECT_EQ(f.pixel(23, 20), Rgba{}) << to_int(c.kind);  // outside the 5-pixel box
    }
}

// Moving does not paint; releasing stops the glow where it is, leaving the first small glows.
TEST(LightBrush, ReleaseStopsTheGlow) {
    LightFixture f(BrushKind::firefly, 128);
    f.press(20, 20);
    f.ticks(2);
    f.move(30, 30);
    EXPECT_EQ(f.pixel(30, 30), Rgba{});
    f.release(30, 30);
    EXPECT_FALSE(f.stroke.light.running);
    const auto after = f.snapshot();
    EXPECT_NE(after, LightFixture(BrushKind::firefly, 128).snapshot());
    EXPECT_EQ(f.pixel(23, 20), Rgba{});
}

// A window without a layer glows in its own picture.
TEST(LightBrush, GlowOnAWindowWithoutLayer) {
    BrushFixture f;
    f.make_window(30, 30, false);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) f.doc.dib.set_pixel(x, y, 0, 0, 0);
    f.app.brush.kind = BrushKind::firefly;
    f.app.brush.size = 15;
    f.app.brush.density = 255;
    f.app.brush.texture_strength = 0;
    f.press(15, 15);
    f.fire_timer();
    f.fire_timer();
    EXPECT_EQ(f.doc.dib.get_pixel(15, 15), (Rgb{27, 27, 27}));
    EXPECT_EQ(f.doc.dib.get_pixel(18, 15), (Rgb{0, 0, 0}));
}

// The mask holds the glow back where the alpha is full.
TEST(LightBrush, MaskedPixelsStayDark) {
    LightFixture f(BrushKind::sparkle_star, 255);
    f.fill({0, 0, 0, 255});
    f.app.masks.mask_on = 1;
    f.press(20, 20);
    f.ticks(4);
    EXPECT_EQ(f.pixel(20, 20), (Rgba{0, 0, 0, 255}));
    f.app.masks.mask_invert = 1;
    f.ticks(1);
    EXPECT_NE(f.pixel(20, 20), (Rgba{0, 0, 0, 255}));
}

}  // namespace tav::testing
