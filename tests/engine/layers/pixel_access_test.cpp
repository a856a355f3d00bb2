/*
 * Tests how pixel reads and writes find their layer and channels. resolve_write_target and
 * resolve_read_target turn the table's switches into a LayerTarget. write_layer_pixel and
 * read_layer_pixel then apply that target to canvas coordinates, while read_own_pixel reads one
 * layer directly. The cases cover which channels a write touches, when the select layer replaces
 * the given one and with what offset, how reads clamp, and that writes outside the layer are
 * dropped.
 */
#include "layers/pixel_access.hpp"

#include <gtest/gtest.h>

#include "layer_fixtures.hpp"

namespace tav {

using testing::add_window_layer;
using testing::filled;

namespace {

// A 4 x 3 layer whose pixel (x, y) is (x, y, x + 10 y, 200 + x).
RgbaBuffer numbered_pixels() {
    // Every channel encodes the position, so a value read back names the pixel it came from.
    RgbaBuffer buf(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = buf.at(x, y);
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(x + 10 * y);
            p[3] = static_cast<std::uint8_t>(200 + x);
        }
    return buf;
}

// The value numbered_pixels stores at x, y, used to compare reads.
Rgba numbered(int x, int y) {
    return {x, y, x + 10 * y, 200 + x};
}

}  // namespace

TEST(PixelAccess, ChannelsWrittenFollowTheSwitches) {
    // In these cases, compositing writes follow rgb_paint and alpha_paint. On the own layer,
    // rgb_target picks the channels: 1 for RGB, and 2 or any other value for alpha. Either way a
    // drawn mask makes the write alpha only, and resizing writes both.
    const struct {
        const char* what;
        int composite_on, rgb_paint, alpha_paint, mask_on, mask_draw, rgb_target;
        bool resizing, rgb, alpha;
    } cases[] = {
        {"compositing, both enabled", 1, 1, 1, 0, 0, 1, false, true, true},
        {"compositing, RGB only", 1, 1, 0, 0, 0, 2, false, true, false},
        {"compositing, alpha only", 1, 0, 1, 0, 0, 1, false, false, true},
        {"compositing, drawing the mask", 1, 1, 0, 1, 1, 1, false, false, true},
        {"compositing, mask on but not drawn", 1, 1, 0, 1, 0, 1, false, true, false},
        {"own layer, drawing the mask", 0, 1, 1, 1, 1, 1, false, false, true},
        {"own layer, mask on but not drawn", 0, 1, 1, 1, 0, 1, false, true, false},
        {"own layer, RGB target", 0, 1, 1, 0, 0, 1, false, true, false},
        {"own layer, alpha target", 0, 1, 1, 0, 0, 2, false, false, true},
        {"own layer, any other target is alpha", 0, 1, 1, 0, 0, 0, false, false, true},
        {"resizing while compositing", 1, 0, 1, 1, 1, 1, true, true, true},
        {"resizing own layer", 0, 1, 1, 0, 0, 0, true, true, true},
    };
    for (const auto& c : cases) {
        LayerTable t;
        add_window_layer(t, filled(2, 2, 0, 0, 0, 0));
        t.select_id = 100;
        t.composite_on = c.composite_on;
        t.rgb_paint = c.rgb_paint;
        t.alpha_paint = c.alpha_paint;
        const MaskSwitches masks{c.mask_on, 0, c.mask_draw, 0};
        const LayerTarget target =
            resolve_write_target(t, masks, t.base_layer(), true, c.rgb_target, c.resizing);
        EXPECT_EQ(target.write_rgb, c.rgb) << c.what;
        EXPECT_EQ(target.write_alpha, c.alpha) << c.what;

        // The layer starts all zero, so a channel left unwritten reads back as 0.
        write_layer_pixel(target, 1, 1, 11, 12, 13, 14);
        // The pixel is read straight from the layer, with no offset, to see exactly which channels
        // changed.
        const Rgba written = read_own_pixel(t.base_layer(), 1, 1, false);
        EXPECT_EQ(written, (Rgba{c.rgb ? 11 : 0, c.rgb ? 12 : 0, c.rgb ? 13 : 0, c.alpha ? 14 : 0}))
            << c.what;
    }
}

TEST(PixelAccess, SelectLayerOnlyWhileCompositingAndOffsetByDrawOffsetMinusOrigin) {
    LayerTable t;
    add_window_layer(t, filled(10, 10, 0, 0, 0, 0));
    add_window_layer(t, numbered_pixels(), 2, 1);
    CLayer2* own = t.base_layer();
    t.select_id = 101;
    t.draw_offset_x = 1;

    const struct {
        int composite_on;
        bool use_select;
        bool reads_select;
    } cases[] = {{1, true, true}, {1, false, false}, {0, true, false}, {0, false, false}};
    for (auto c : cases) {
        t.composite_on = c.composite_on;
        // The select layer replaces the given layer only when compositing is on and use_select is
        // true. Its offset is the draw offset minus the layer origin: 1 - 2 = -1 across and 0 - 1
        // = -1 down.
        const LayerTarget target = resolve_read_target(t, own, c.use_select);
        ASSERT_EQ(target.layer, c.reads_select ? t.layer_at(2) : own);
        if (c.reads_select) {
            EXPECT_EQ(target.offset_x, 1 - 2);
            EXPECT_EQ(target.offset_y, 0 - 1);
        }
    }
}

TEST(PixelAccess, LayerReadsClampAndOwnReadsGiveMagentaOutside) {
    LayerTable t;
    add_window_layer(t, filled(10, 10, 0, 0, 0, 0));
    add_window_layer(t, numbered_pixels(), 2, 1);
    t.select_id = 101;
    t.composite_on = 1;
    t.draw_offset_x = 1;
    // No own layer is given, so compositing and use_select send the read to layer 101.
    const LayerTarget target = resolve_read_target(t, nullptr, true);

    // Layer coordinates are (x - 1, y - 1).
    const struct {
        int x, y;
        Rgba expected;
    } reads[] = {
        {2, 2, numbered(1, 1)},  {0, 0, numbered(0, 0)},   {-50, 2, numbered(0, 1)},
        {4, 30, numbered(3, 2)}, {90, 90, numbered(3, 2)}, {4, 3, numbered(3, 2)},
    };
    // Points outside the 4 x 3 layer clamp to its nearest edge pixel. For example, -50, 2 maps to
    // -51, 1 and reads 0, 1, and 90, 90 reads the corner 3, 2.
    for (auto r : reads) EXPECT_EQ(read_layer_pixel(target, r.x, r.y), r.expected) << r.x << "," << r.y;

    const CLayer2* layer = t.layer_at(2);
    const Rgba magenta{255, 0, 255, 0};
    // read_own_pixel does not clamp: outside the layer, or with no layer, it gives magenta with
    // alpha 0. With the last argument true the coordinates are shifted by the origin 2, 1, so 5, 3
    // reads 3, 2 and 1, 1 falls outside.
    EXPECT_EQ(read_own_pixel(layer, 3, 2, false), numbered(3, 2));
    EXPECT_EQ(read_own_pixel(layer, 4, 0, false), magenta);
    EXPECT_EQ(read_own_pixel(layer, -1, 0, false), magenta);
    EXPECT_EQ(read_own_pixel(layer, 5, 3, true), numbered(3, 2));
    EXPECT_EQ(read_own_pixel(layer, 1, 1, true), magenta);
    EXPECT_EQ(read_own_pixel(nullptr, 0, 0, false), magenta);
}

TEST(PixelAccess, WritesOutsideTheLayerAreIgnored) {
    LayerTable t;
    add_window_layer(t, filled(10, 10, 0, 0, 0, 0));
    add_window_layer(t, numbered_pixels(), 2, 1);
    t.select_id = 101;
    t.composite_on = 1;
    // The draw offset is zero, so the offset is -2, -1 from the origin 2, 1.
    const LayerTarget target = resolve_write_target(t, {}, nullptr, true, 1);
    const std::vector<std::uint8_t> before = t.layer_at(2)->pixels.bytes;
    // Each point maps outside the 4 x 3 layer on one side: 1, 1 goes to -1, 0; 6, 1 to 4, 0; 2, 0
    // to 0, -1; 2, 4 to 0, 3. Unlike reads, these are not clamped onto the edge.
    for (auto [x, y] : {std::pair{1, 1}, {6, 1}, {2, 0}, {2, 4}, {-100, 2}})
        write_layer_pixel(target, x, y, 99, 99, 99, 99);
    EXPECT_EQ(t.layer_at(2)->pixels.bytes, before);
    // 5, 3 maps to 3, 2, the last pixel inside, and all four channels are written.
    write_layer_pixel(target, 5, 3, 99, 98, 97, 96);
    EXPECT_EQ(read_own_pixel(t.layer_at(2), 3, 2, false), (Rgba{99, 98, 97, 96}));
}

}  // namespace tav
