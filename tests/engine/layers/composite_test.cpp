/*
 * Checks the compositor, which blends a LayerTable's layers into a canvas-sized RGBA composite
 * buffer. It works only while composite_on is set and after mark_dirty or mark_dirty_all has
 * flagged a region. Each request is cut to the canvas, a pending full-canvas request widens it,
 * and the call returns the rectangle it wrote. The base layer is drawn first through the density
 * and colour tables of a CompositeCorrection, and its mask can hide the layers above it.
 * composite_rect runs row kernels, one per runnable instruction-set build, and
 * composite_rect_reference is the rule every build must match byte for byte.
 */
#include "layers/composite.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "layer_fixtures.hpp"
#include "layers/canvas.hpp"
#include "layers/composite_rows.hpp"
#include "layers/layer_operations.hpp"

namespace tav {

using testing::add_window_layer;
using testing::filled;
using testing::random_pixels;
using testing::uneven_correction;

namespace {

// Reads the four composite bytes at canvas pixel (x, y).
std::array<int, 4> composite_at(const LayerTable& t, int x, int y) {
    const std::uint8_t* p = t.composite.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// White base without a base mask and compositing on.
LayerTable white_canvas(int w, int h) {
    LayerTable t;
    add_window_layer(t, filled(w, h, 255, 255, 255, 0));
    t.composite_on = 1;
    // Gives the composite its bytes at once, so tests can fill or read it before the first
    // compositing pass.
    ensure_composite_buffer(t);
    return t;
}

// Runs the row compositor with one instruction-set build and the reference over the same
// rectangle from the same starting composite and returns both results.
std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>> both_composites(LayerTable& t, Rect r,
                                                                                const CompositeCorrection& cc,
                                                                                const RowKernels& kernels) {
    // Both runs start from the same bytes, so bytes outside the rectangle must match as well.
    const std::vector<std::uint8_t> start = t.composite.bytes;
    // A compositing pass clears the dirty flag, so each run marks its region again.
    mark_dirty(t, r.x0, r.y0, r.x1, r.y1);
    composite_rect(t, r.x0, r.y0, r.x1, r.y1, cc, {}, 0, &kernels);
    std::vector<std::uint8_t> fast = t.composite.bytes;
    t.composite.bytes = start;
    mark_dirty(t, r.x0, r.y0, r.x1, r.y1);
    composite_rect_reference(t, r.x0, r.y0, r.x1, r.y1, cc);
    return {fast, t.composite.bytes};
}

}  // namespace

// An off table, or an on table that is not dirty, returns no rectangle and leaves the 9s in place.
// A dirty pass writes the white base with its alpha 0, clears dirty and sets composite_refreshed.
TEST(Composite, RunsOnlyWhenOnAndDirty) {
    LayerTable t = white_canvas(4, 3);
    std::fill(t.composite.bytes.begin(), t.composite.bytes.end(), 9);
    t.composite_on = 0;
    mark_dirty(t, 0, 0, 4, 3);
    EXPECT_FALSE(composite_rect(t, 0, 0, 4, 3, identity_correction));
    t.composite_on = 1;
    t.dirty = false;
    EXPECT_FALSE(composite_rect(t, 0, 0, 4, 3, identity_correction));
    EXPECT_EQ(composite_at(t, 0, 0), (std::array<int, 4>{9, 9, 9, 9}));

    mark_dirty(t, 0, 0, 4, 3);
    EXPECT_EQ(composite_rect(t, 0, 0, 4, 3, identity_correction), (Rect{0, 0, 4, 3}));
    EXPECT_EQ(composite_at(t, 3, 2), (std::array<int, 4>{255, 255, 255, 0}));
    EXPECT_FALSE(t.dirty);
    EXPECT_TRUE(t.composite_refreshed);
}

// Four bytes a pixel of the canvas are held only while compositing is on.
TEST(Composite, BufferExistsOnlyWhileCompositing) {
    // The 5 x 4 canvas needs 5 * 4 * 4 = 80 bytes. Turning compositing on composites at once, and
    // turning it off frees the buffer.
    LayerTable t;
    add_window_layer(t, filled(5, 4, 10, 20, 30, 40));
    EXPECT_TRUE(t.composite.empty());
    ASSERT_TRUE(set_composite_on(t, 1, identity_correction));
    EXPECT_EQ(t.composite.bytes.size(), 5u * 4 * 4);
    EXPECT_EQ(composite_at(t, 4, 3), (std::array<int, 4>{10, 20, 30, 40}));
    ASSERT_TRUE(set_composite_on(t, 0, identity_correction));
    EXPECT_TRUE(t.composite.empty());
}

// On a 6 x 5 canvas, (-3, -2)-(2, 2) is cut to (0, 0)-(2, 2) and (4, 3)-(50, 60) to (4, 3)-(6, 5).
// After mark_dirty_all, the next composite_dirty covers the whole canvas even though a smaller
// region was marked later, and then the pending flag is cleared.
TEST(Composite, RectangleIsCutToTheCanvasAndWidenedByAFullRequest) {
    LayerTable t = white_canvas(6, 5);
    mark_dirty(t, -3, -2, 2, 2);
    EXPECT_EQ(composite_rect(t, -3, -2, 2, 2, identity_correction), (Rect{0, 0, 2, 2}));
    mark_dirty(t, 4, 3, 50, 60);
    EXPECT_EQ(composite_rect(t, 4, 3, 50, 60, identity_correction), (Rect{4, 3, 6, 5}));

    mark_dirty_all(t);
    mark_dirty(t, 1, 1, 2, 2);
    EXPECT_EQ(composite_dirty(t, identity_correction), (Rect{0, 0, 6, 5}));
    EXPECT_FALSE(t.full_canvas_pending);
    mark_dirty(t, 1, 1, 2, 2);
    EXPECT_EQ(composite_dirty(t, identity_correction), (Rect{1, 1, 2, 2}));
}

// The 3 x 3 layer at (-2, -1) reaches only x 0 and y 0 to 1 of the canvas, and the 4 x 4 layer at
// (3, 2) is cut to x 3 to 4 and y 2 to 3. The alpha stays 0 in both places because it comes from
// the base here.
TEST(Composite, LayerAtNegativeOriginIsCutAtTheCanvasEdge) {
    LayerTable t = white_canvas(5, 4);
    add_window_layer(t, filled(3, 3, 0, 0, 0, 255), -2, -1);
    add_window_layer(t, filled(4, 4, 10, 20, 30, 255), 3, 2);  // runs past the right and bottom edges
    mark_dirty_all(t);
    composite_dirty(t, identity_correction);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            std::array<int, 4> expected{255, 255, 255, 0};
            if (x < 1 && y < 2) expected = {0, 0, 0, 0};
            if (x >= 3 && y >= 2) expected = {10, 20, 30, 0};
            EXPECT_EQ(composite_at(t, x, y), expected) << x << "," << y;
        }
}

// The base alpha 30 maps through the density table to 255, and each colour byte maps through its
// own table. The base turns opaque, and the black layer above it does not show.
TEST(Composite, BasePassTakesTheCorrectionTablesAndItsAlphaMasksTheOthers) {
    LayerTable t;
    add_window_layer(t, filled(3, 1, 200, 50, 0, 30), 0, 0,
                     LayerOptions{.mask_mode = to_int(MaskMode::alpha), .colour_correct = 1});
    add_window_layer(t, filled(3, 1, 0, 0, 0, 255));
    update_base_mask(t, -1);
    t.composite_on = 1;
    CompositeCorrection cc;
    cc.density[30] = 255;  // the base turns opaque, so its mask hides the black layer
    cc.colour[200][0] = 1;
    cc.colour[50][1] = 2;
    cc.colour[0][2] = 3;
    mark_dirty_all(t);
    composite_dirty(t, cc);
    EXPECT_EQ(composite_at(t, 2, 0), (std::array<int, 4>{1, 2, 3, 255}));
}

// Both compositors report 0 first, then rise row by row to (90 / layers) * layers in integer
// steps: 90 for 3 layers and 12 * 7 = 84 for 7. Ten rows plus the starting 0 give at least 11
// reports.
TEST(Composite, ProgressAdvancesPerRowUpToNinetyOverTheLayerCount) {
    for (int layers : {3, 7}) {
        LayerTable t = white_canvas(8, 10);
        for (int i = 1; i < layers; ++i) add_window_layer(t, filled(8, 10, 0, 0, 0, 255));
        for (bool reference : {false, true}) {
            std::vector<double> seen;
            const CompositeProgress progress = [&](double p) { seen.push_back(p); };
            mark_dirty(t, 0, 0, 8, 10);
            if (reference)
                composite_rect_reference(t, 0, 0, 8, 10, identity_correction, progress);
            else
                composite_rect(t, 0, 0, 8, 10, identity_correction, progress);
            ASSERT_GE(seen.size(), 11u);
            EXPECT_EQ(seen.front(), 0);
            EXPECT_NEAR(seen.back(), (90 / layers) * layers, 1e-9);
            EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        }
    }
}

// Every combination of the options a layer and the base can have, on random pixels, with layers
// cut at every edge: the row compositor must give exactly the reference's bytes, in every build
// this processor runs.
TEST(Composite, RowCompositorMatchesReferenceForEveryOptionCombination) {
    // The fixed seed makes every failure repeat with the same pixels.
    std::mt19937 rng(7);
    const CompositeCorrection cc = uneven_correction();
    for (const RowKernelBuild& build : runnable_row_kernels())
        for (int base_mode = 0; base_mode < mask_mode_count; ++base_mode)
            for (int base_density : {255, 143})
                for (int base_correct = 0; base_correct <= 1; ++base_correct) {
                    LayerTable t;
                    add_window_layer(t, random_pixels(29, 17, rng), 0, 0,
                                     LayerOptions{.mask_mode = base_mode, .colour_correct = base_correct});
                    update_base_mask(t, -1);
                    t.base_density = base_density;
                    t.composite_on = 1;
                    for (int mode = 0; mode < composite_mode_count; ++mode)
                        for (int mask = 0; mask < mask_mode_count; ++mask)
                            for (int density : {255, 77})
                                for (int correct = 0; correct <= 1; ++correct) {
                                    while (t.count() > 1) remove_layer(t, t.count());
                                    const LayerOptions o{mask, mode, correct, density};
                                    // The first layer sticks out past the top-left corner, the
                                    // second past the right and bottom edges of the 29 x 17 base,
                                    // and the third lies inside.
                                    add_window_layer(t, random_pixels(13, 9, rng), -5, -3, o);
                                    add_window_layer(t, random_pixels(15, 11, rng), 21, 10, o);
                                    add_window_layer(t, random_pixels(7, 5, rng), 3, 4, o);
                                    const auto [fast, reference] =
                                        both_composites(t, {-2, -1, 29, 17}, cc, *build.kernels);
                                    ASSERT_EQ(fast, reference)
                                        << build.name << " mode " << mode << " mask " << mask << " density "
                                        << density << " correct " << correct << " base mode " << base_mode
                                        << " base density " << base_density;
                                }
                }
}

// A canvas large enough to be shared between threads and worked in several pieces per row, eight
// layers with random options, odd rectangles: still the reference's bytes, in every build.
TEST(Composite, RowCompositorMatchesReferenceOnLargeRandomCanvases) {
    // The canvas is 2111 pixels wide.
    constexpr int w = 2111, h = 173;
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> mode(0, composite_mode_count - 1), mask(0, mask_mode_count - 1),
        yes(0, 1), byte(0, 255), x_at(-700, 1900), y_at(-60, 150), width(1, 1500), height(1, 120);
    const CompositeCorrection cc = uneven_correction();
    for (int trial = 0; trial < 3; ++trial) {
        LayerTable t;
        add_window_layer(t, random_pixels(w, h, rng), 0, 0, LayerOptions{.mask_mode = mask(rng)});
        update_base_mask(t, -1);
        t.base_density = yes(rng) ? 255 : byte(rng);
        t.composite_on = 1;
        // Layers with random sizes, positions and options are added until the table is full.
        while (!t.full()) {
            // Half the layers have density 255, and the others a random byte.
            const LayerOptions o{mask(rng), mode(rng), yes(rng), yes(rng) ? 255 : byte(rng)};
            add_window_layer(t, random_pixels(width(rng), height(rng), rng), x_at(rng), y_at(rng), o);
        }
        // The rectangles are the whole canvas, one cut at the top-left corner, an inner block and
        // a single row.
        for (Rect r : {Rect{0, 0, w, h}, Rect{-7, -3, w - 2, h - 5}, Rect{1001, 57, 1050, 131},
                       Rect{33, 40, 2000, 41}}) {
            for (const RowKernelBuild& build : runnable_row_kernels()) {
                const auto [fast, reference] = both_composites(t, r, cc, *build.kernels);
                ASSERT_EQ(fast, reference) << build.name << " trial " << trial << " rect " << r.x0 << ","
                                           << r.y0 << "-" << r.x1 << "," << r.y1;
            }
        }
    }
}

}  // namespace tav
