#include <gtest/gtest.h>

#include "../image/view_fixture.hpp"
#include "effects/binarise.hpp"
#include "effects/prism.hpp"

namespace tav {

namespace {

struct LayerWindow {
    testing::TestWindow window;
    CLayer2 layer;
    LayerWindow(int w, int h) : window(w, h), layer(w, h, 0) { layer.pixels = testing::random_rgba(w, h, 4); }
};

}  // namespace

TEST(Prism, ZeroOffsetsLeaveTheLayerAndRedShiftsAcrossRowEnds) {
    LayerWindow w(5, 3);
    const RgbaBuffer before = w.layer.pixels;
    EXPECT_EQ(prism_window(w.window.view, &w.layer, {}).refresh, WorkBufferRefresh::layer);
    EXPECT_EQ(w.layer.pixels.bytes, before.bytes);

    prism_window(w.window.view, &w.layer, {PrismOffset{1, 0}, PrismOffset{}, PrismOffset{}});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // The first pixel of each row takes red from the last pixel of the row above; 0 on row 0.
            const int expected = x > 0 ? before.at(x - 1, y)[0] : y > 0 ? before.at(4, y - 1)[0] : 0;
            EXPECT_EQ(w.layer.pixels.at(x, y)[0], expected) << x << "," << y;
            for (int c = 1; c < 4; ++c) EXPECT_EQ(w.layer.pixels.at(x, y)[c], before.at(x, y)[c]);
        }

    // Down and left for blue: (i - 1) * 5 + (j + 2); the last two pixels of a row reach the next
    // row, the first row gets 0.
    w.layer.pixels = before;
    prism_window(w.window.view, &w.layer, {PrismOffset{}, PrismOffset{}, PrismOffset{-2, 1}});
    EXPECT_EQ(w.layer.pixels.at(0, 0)[2], 0);
    EXPECT_EQ(w.layer.pixels.at(1, 1)[2], before.at(3, 0)[2]);
    EXPECT_EQ(w.layer.pixels.at(3, 1)[2], before.at(0, 1)[2]);

    // Not while the alpha plane is shown.
    w.layer.pixels = before;
    w.window.view.display_channel = 2;
    EXPECT_EQ(prism_window(w.window.view, &w.layer, {PrismOffset{1, 1}}).refresh, WorkBufferRefresh::none);
    EXPECT_EQ(w.layer.pixels.bytes, before.bytes);
}

TEST(Prism, DialogMouseLabelsAndTestScreen) {
    PrismSettings s;
    PrismDrag drag;
    EXPECT_FALSE(prism_press(drag, 0, 50));
    EXPECT_FALSE(prism_press(drag, 50, 200));
    EXPECT_FALSE(prism_drag(s, drag, 60, 60));
    prism_select_colour(s, 1);
    ASSERT_TRUE(prism_press(drag, 100, 100));
    EXPECT_TRUE(prism_drag(s, drag, 103, 95));
    EXPECT_EQ(s.offsets[1], (PrismOffset{3, -5}));
    EXPECT_EQ(prism_label(s, 1), "x:3 y:-5");
    EXPECT_EQ(prism_label(s, 0), "x:0 y:0");
    prism_release(drag);
    EXPECT_FALSE(prism_drag(s, drag, 0, 0));

    std::vector<std::uint8_t> sample(100 * 100);
    for (std::size_t i = 0; i < sample.size(); ++i) sample[i] = static_cast<std::uint8_t>(i % 251);
    const auto screen = prism_test_screen(sample, s);
    // Green of (j, i) from (i + 5) * 100 + (j - 3): past the last row gives 0.
    EXPECT_EQ(screen[(10 * 100 + 10) * 3 + 1], sample[15 * 100 + 7]);
    EXPECT_EQ(screen[(99 * 100 + 50) * 3 + 1], 0);
    EXPECT_EQ(screen[(10 * 100 + 10) * 3], sample[10 * 100 + 10]);
    prism_reset(s);
    EXPECT_EQ(s.offsets[1], PrismOffset{});
    EXPECT_EQ(s.selected, 1);

    BrushSettings brush;
    brush.tip_shape = 1;
    const auto tip = prism_test_sample(brush, DataTables{});
    ASSERT_EQ(tip.size(), 10000u);
    EXPECT_EQ(tip[50 * 100 + 50], 255);
    EXPECT_EQ(tip[0], 0);
}

TEST(Binarise, ThresholdsByPlaneAndMask) {
    struct Case {
        int u;
        int shown;
        bool mask_on;
        std::array<int, 4> in, out;
    };
    const Case cases[] = {
        {0, 1, false, {0, 0, 0, 0}, {255, 255, 255, 255}},            // u = 0: everything white
        {255, 1, false, {255, 255, 254, 254}, {0, 0, 0, 0}},          // t = 254 < 255
        {255, 1, false, {255, 255, 255, 255}, {255, 255, 255, 255}},  // only pure white stays
        {128, 1, false, {128, 127, 128, 127}, {0, 0, 0, 0}},          // t = 127
        {128, 1, false, {129, 127, 128, 128}, {255, 255, 255, 255}},
        {128, 2, false, {200, 10, 0, 200}, {200, 10, 0, 255}},   // alpha shown: only A
        {128, 1, true, {200, 200, 200, 3}, {200, 200, 200, 0}},  // mask on: only A
    };
    for (const Case& c : cases) {
        LayerWindow w(2, 1);
        for (int x = 0; x < 2; ++x)
            for (int k = 0; k < 4; ++k) w.layer.pixels.at(x, 0)[k] = static_cast<std::uint8_t>(c.in[k]);
        w.window.view.display_channel = c.shown;
        binarise_window(w.window.view, &w.layer, c.u, c.mask_on);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(w.layer.pixels.at(1, 0)[k], c.out[k]) << c.u << " " << k;
    }
}

}  // namespace tav
