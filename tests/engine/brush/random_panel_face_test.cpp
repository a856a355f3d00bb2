#include "brush/random_panel_face.hpp"

#include <gtest/gtest.h>

#include <array>

#include "brush/stamp_edit.hpp"

namespace tav {
namespace {

// A thumbnail pixel is every fourth stamp pixel over the light ground (220) by its alpha; stamp
// values past 255 count as 255, and only the stamp asked for shows.
TEST(RandomPanelFace, StampThumbnails) {
    DataTables data;
    const auto set = [&](int stamp, int x, int y, std::array<std::uint32_t, 4> rgba) {
        for (int c = 0; c < 4; ++c) data.stamps[(y * stamp_side + x) * 4 + c][stamp] = rgba[c];
    };
    set(2, 0, 0, {200, 100, 0, 255});
    set(2, 1, 0, {9, 9, 9, 255});   // between sampled pixels
    set(3, 12, 4, {9, 9, 9, 255});  // another stamp
    set(2, 96, 96, {1000, 0, 50, 128});
    const RgbaBuffer thumb = stamp_thumbnail(data, 2);
    ASSERT_EQ(thumb.width, stamp_thumbnail_side);
    ASSERT_EQ(thumb.height, stamp_thumbnail_side);
    const struct {
        int x, y;
        std::array<int, 3> rgb;
    } cases[] = {
        {0, 0, {200, 100, 0}},
        {1, 0, {220, 220, 220}},
        {3, 1, {220, 220, 220}},
        // (255 * 128 + 220 * 127) / 255, (0 + 220 * 127) / 255, (50 * 128 + 220 * 127) / 255
        {24, 24, {237, 109, 134}},
    };
    for (const auto& c : cases) {
        const std::uint8_t* p = thumb.at(c.x, c.y);
        EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}),
                  (std::array<int, 4>{c.rgb[0], c.rgb[1], c.rgb[2], 255}))
            << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace tav
