#include <gtest/gtest.h>

#include "kinds_fixture.hpp"

namespace tav {
namespace {

using testing::KindsFixture;

class TipPictures : public ::testing::Test, public KindsFixture {
protected:
    // Each 32 x 32 block of the first picture holds its own value; the second is its negative.
    void SetUp() override {
        for (int r = 0; r < 128; ++r)
            for (int c = 0; c < 128; ++c) {
                const int v = block_value(r / 32, c / 32);
                app.data.brush_tips[0][r * 128 + c] = static_cast<std::uint8_t>(v);
                app.data.brush_tips[1][r * 128 + c] = static_cast<std::uint8_t>(255 - v);
            }
        make_composite_window(6, 6);
        brush(BrushKind::normal, 4, 255);
        colour({255, 255, 255, 255});
    }
    static int block_value(int row, int col) { return (row * 4 + col) * 15 + 10; }
};

// A size 4 dab at full density covers the plus shape of dab pixels (1, 2), (2, 1), (2, 2), (2, 3),
// (3, 2) (row, column); the scaled picture takes every 32nd row and column, so dab pixel (j, k)
// paints white at the strength of block (j, k).
TEST_F(TipPictures, ShapesFourAndFiveTakeTheScaledTipPictures) {
    const int plus[5][2] = {{1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}};
    for (int shape : {4, 5}) {
        fill({});
        app.brush.tip_shape = shape;
        stamp(3, 3, 255);
        RgbaBuffer expected(6, 6);
        for (auto [j, k] : plus) {
            const int v = shape == 4 ? block_value(j, k) : 255 - block_value(j, k);
            std::uint8_t* p = expected.at(1 + k, 1 + j);
            p[0] = p[1] = p[2] = p[3] = static_cast<std::uint8_t>(v);
        }
        EXPECT_EQ(layer->pixels.bytes, expected.bytes) << "shape " << shape;
    }
}

TEST_F(TipPictures, WithoutTipPicturesShapesFourAndFivePaintNothing) {
    app.data.brush_tips = {};
    for (int shape : {4, 5}) {
        app.brush.tip_shape = shape;
        forget_brush_tips(app.brush_scratch);
        stamp(3, 3, 255);
        EXPECT_EQ(layer->pixels.bytes, RgbaBuffer(6, 6).bytes) << "shape " << shape;
    }
}

}  // namespace
}  // namespace tav
