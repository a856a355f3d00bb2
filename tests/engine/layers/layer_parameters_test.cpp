/*
 * Tests for the layer parameter dialog: the density bar, the mask, mode and flip toggles, applying
 * edited parameters to a layer, and the preview pictures. TwoLayers sets up a base and an upper
 * layer, composited incrementally, and its expected() rebuilds the same layers in a fresh table
 * and runs the reference compositor over the whole canvas. The apply tests compare the two byte
 * for byte, and also check the rectangle each change recomposited. The preview tests build their
 * 40 x 40 layers from the example pictures of the test data set, which are loaded once and shared.
 * The last test drives the animated help picture frame by frame.
 */
#include "layers/layer_parameters.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "layer_fixtures.hpp"
#include "layers/canvas.hpp"
#include "layers/composite.hpp"

namespace tav {

using testing::add_window_layer;
using testing::filled;
using testing::uneven_correction;

namespace {

TEST(DensityBar, MapsThePointerAlongTheBarAndIgnoresItsSurroundings) {
    struct Case {
        int x, y;
        std::optional<int> density;
    };
    const Case cases[] = {
        {13, 276, 0},  // left end
        {14, 276, 4},
        {45, 273, 128},           // first row below the frame
        {76, 279, 252},           // last row
        {77, 276, 255},           // right end: 256 is cut to 255
        {12, 276, std::nullopt},  // left of the bar
        {78, 276, std::nullopt},  // right of it
        {40, 272, std::nullopt},  // the frame row
        {40, 280, std::nullopt},  // below
    };
    // Density is (x - 13) * 4, clamped to 255: x = 45 gives 128 and x = 77 gives 256, cut to 255.
    // Only rows 273..279 count; row 272 and row 280 give no value.
    for (const Case& c : cases) EXPECT_EQ(density_from_bar(c.x, c.y), c.density) << c.x << ", " << c.y;
}

TEST(LayerParameterControls, MaskAndModeRulesKeepTheCopyConsistent) {
    LayerParameters p;
    p.mask_mode = to_int(MaskMode::inverted);
    // Turning the mask off from inverted clears it outright; it does not step to plain alpha.
    toggle_mask(p);
    EXPECT_EQ(p.mask_mode, to_int(MaskMode::none));
    toggle_mask_inverted(p);  // no mask: nothing to invert
    EXPECT_EQ(p.mask_mode, to_int(MaskMode::none));
    toggle_mask(p);
    EXPECT_EQ(p.mask_mode, to_int(MaskMode::alpha));
    toggle_mask_inverted(p);
    EXPECT_EQ(p.mask_mode, to_int(MaskMode::inverted));
    toggle_mask_inverted(p);
    EXPECT_EQ(p.mask_mode, to_int(MaskMode::alpha));

    struct Case {
        int mask_before, mode, mask_after;
    };
    // Each case is mask before, mode, mask after. Mode 0 lifts mask 0 to 1 and keeps 1 or 2, while
    // modes 1, 3 and 4 leave the mask as it was.
    const Case modes[] = {{0, 0, 1}, {1, 0, 1}, {2, 0, 2}, {0, 1, 0}, {0, 3, 0}, {2, 4, 2}};
    for (const Case& c : modes) {
        LayerParameters q;
        q.mask_mode = c.mask_before;
        choose_composite_mode(q, c.mode);
        EXPECT_EQ(q.composite_mode, c.mode);
        EXPECT_EQ(q.mask_mode, c.mask_after) << c.mask_before << " " << c.mode;
    }

    LayerParameters f;
    // Each case is flip before, bit, flip after. toggle_display_flip flips the given bit: 2 with
    // bit 1 gives 3, 3 with bit 2 gives 1, 0 with bit 2 gives 2.
    const int flips[][3] = {{0, 1, 1}, {1, 1, 0}, {2, 1, 3}, {3, 2, 1}, {0, 2, 2}, {1, 2, 3}};
    for (const auto& c : flips) {
        f.display_flip = c[0];
        toggle_display_flip(f, c[1]);
        EXPECT_EQ(f.display_flip, c[2]);
    }
}

// A 12 x 8 base and a 5 x 4 upper layer at (3, 2), compositing on and up to date.
struct TwoLayers {
    LayerTable table;
    int base_id, upper_id;
    TwoLayers() {
        base_id = add_window_layer(table, filled(12, 8, 250, 250, 250, 0));
        upper_id = add_window_layer(table, filled(5, 4, 20, 90, 160, 200), 3, 2);
        table.composite_on = 1;
        // Sets the table's base-mask fields before the first composite; the -1 argument is passed
        // as it stands.
        update_base_mask(table, -1);
        mark_dirty_all(table);
        // Starts from a composite that is fully up to date, so later changes can be checked by how
        // much of it they recomposite.
        composite_dirty(table, identity_correction);
    }
    // What a fresh composite of the whole canvas gives.
    std::vector<std::uint8_t> expected() {
        LayerTable copy;
        copy.canvas_width = table.canvas_width;
        copy.canvas_height = table.canvas_height;
        for (const auto& l : table.layers) {
            // Only the options of each layer are copied, in the same order, so the rebuilt table
            // matches this one's layers. The base mask and density are copied separately below,
            // because they live on the table itself.
            LayerOptions o{l->mask_mode, l->composite_mode, l->colour_correct,
                           l->density,   l->display_flip,   l->checker_display};
            add_window_layer(copy, l->pixels, l->origin_x, l->origin_y, o);
        }
        copy.base_mask_on = table.base_mask_on;
        copy.base_mask_inverted = table.base_mask_inverted;
        copy.base_density = table.base_density;
        copy.composite_on = 1;
        mark_dirty_all(copy);
        composite_rect_reference(copy, 0, 0, copy.canvas_width, copy.canvas_height, identity_correction);
        return copy.composite.bytes;
    }
};

TEST(ApplyLayerParameters, BaseLayerKeepsItsOriginAndHandsOverItsMask) {
    TwoLayers s;
    // Edits the base's own parameters, so the origin set below should be ignored.
    LayerParameters p = parameters_of(*s.table.base_layer());
    p.origin_x = 10;
    p.origin_y = 20;
    p.mask_mode = to_int(MaskMode::inverted);
    p.density = 100;
    const LayerApplyResult r = apply_layer_parameters(s.table, s.base_id, p, identity_correction);
    ASSERT_TRUE(r.applied);
    EXPECT_FALSE(r.origin_changed);
    const CLayer2& base = *s.table.base_layer();
    EXPECT_EQ(base.origin_x, 0);
    EXPECT_EQ(base.origin_y, 0);
    EXPECT_EQ(s.table.base_density, 100);
    EXPECT_EQ(s.table.base_mask_on, 1);
    EXPECT_EQ(s.table.base_mask_inverted, 1);
    // A base change recomposites the whole 12 x 8 canvas.
    EXPECT_EQ(r.composited, (Rect{0, 0, 12, 8}));
    EXPECT_EQ(s.table.composite.bytes, s.expected());
}

TEST(ApplyLayerParameters, MovedLayerCompositesTheWholeCanvas) {
    TwoLayers s;
    LayerParameters p = parameters_of(*s.table.layer_at(2));
    p.origin_x = -1;
    p.origin_y = 5;
    const LayerApplyResult r = apply_layer_parameters(s.table, s.upper_id, p, identity_correction);
    EXPECT_TRUE(r.origin_changed);
    // Moving a layer recomposites the whole canvas, so both the old and the new place are redrawn.
    // Draw offsets stay 0 to match.
    EXPECT_EQ(r.composited, (Rect{0, 0, 12, 8}));
    EXPECT_EQ(s.table.draw_offset_x, 0);
    EXPECT_EQ(s.table.draw_offset_y, 0);
    // The old place is clean again and the new one shows the layer.
    EXPECT_EQ(s.table.composite.bytes, s.expected());
    // Pixel (4, 3) was inside the upper layer at (3, 2) but not at (-1, 5). It now shows the
    // base's red of 250 again.
    EXPECT_EQ(s.table.composite.at(4, 3)[0], 250);
}

TEST(ApplyLayerParameters, OptionChangeCompositesOnlyTheLayersRectangle) {
    TwoLayers s;
    LayerParameters p = parameters_of(*s.table.layer_at(2));
    choose_composite_mode(p, to_int(CompositeMode::black_subtract));
    p.density = 128;
    const LayerApplyResult r = apply_layer_parameters(s.table, s.upper_id, p, identity_correction);
    EXPECT_FALSE(r.origin_changed);
    // Only the upper layer's rectangle is recomposited: (3, 2) plus its size 5 x 4 gives {3, 2, 8,
    // 6}. The draw offsets follow its top-left corner.
    EXPECT_EQ(r.composited, (Rect{3, 2, 8, 6}));
    EXPECT_EQ(s.table.draw_offset_x, 3);
    EXPECT_EQ(s.table.draw_offset_y, 2);
    EXPECT_EQ(s.table.layer_at(2)->composite_mode, to_int(CompositeMode::black_subtract));
    EXPECT_EQ(s.table.composite.bytes, s.expected());
}

TEST(ApplyLayerParameters, DisplayOnlyChangesAndCompositingOffCompositeNothing) {
    TwoLayers s;
    // A mark in the composite shows whether anything ran over it.
    s.table.composite.at(4, 3)[0] = 7;
    LayerParameters p = parameters_of(*s.table.layer_at(2));
    p.display_flip = 3;
    p.checker_display = 1;
    p.file_name = "renamed";
    LayerApplyResult r = apply_layer_parameters(s.table, s.upper_id, p, identity_correction);
    // Flip, checker display and file name change only how the layer is shown or named, so no
    // rectangle is recomposited and the mark at (4, 3) keeps its 7.
    EXPECT_FALSE(r.composited);
    EXPECT_EQ(s.table.composite.at(4, 3)[0], 7);
    EXPECT_EQ(s.table.layer_at(2)->display_flip, 3);
    EXPECT_EQ(s.table.layer_at(2)->checker_display, 1);
    EXPECT_EQ(s.table.layer_at(2)->file_name, "renamed");

    s.table.composite_on = 0;
    p.composite_mode = to_int(CompositeMode::white_add);
    p.origin_x = 6;
    // With compositing off, mode and origin are still written to the layer but nothing is
    // recomposited.
    r = apply_layer_parameters(s.table, s.upper_id, p, identity_correction);
    EXPECT_FALSE(r.composited);
    EXPECT_EQ(s.table.composite.at(4, 3)[0], 7);
    EXPECT_EQ(s.table.layer_at(2)->origin_x, 6);
    EXPECT_EQ(s.table.layer_at(2)->composite_mode, to_int(CompositeMode::white_add));

    // An id that matches no layer is not applied.
    EXPECT_FALSE(apply_layer_parameters(s.table, 999, p, identity_correction).applied);
}

// The example pictures of the built-in data set.
const DataTables& examples() {
    // The data files are loaded once, on first use, and shared by every later call.
    static const DataTables data = [] {
        DataTables d;
        load_data_files(TAV0_TEST_DATA_DIR, d);
        return d;
    }();
    return data;
}

RgbaBuffer example(int rgb_index, int alpha_index) {
    const DataTables& d = examples();
    RgbaBuffer b(40, 40);
    for (int i = 0; i < 40 * 40; ++i) {
        // Each RGB example stores 3 bytes per pixel and each alpha example 1 byte, so pixel i
        // takes bytes 3i..3i+2 from one and byte i from the other.
        for (int c = 0; c < 3; ++c) b.bytes[4 * i + c] = d.layer_examples[rgb_index][3 * i + c];
        b.bytes[4 * i + 3] = d.layer_examples[alpha_index][i];
    }
    return b;
}

// The result preview must be what the composite engine makes of the same two example layers.
TEST(LayerPreviews, ResultIsTheCompositeOfTheExamples) {
    struct Case {
        bool editing_base;
        int base_mask;
        LayerParameters copy;
    };
    const auto params = [](int mask, int mode, int correct, int density) {
        LayerParameters p;
        p.mask_mode = mask;
        p.composite_mode = mode;
        p.colour_correct = correct;
        p.density = density;
        return p;
    };
    const Case cases[] = {
        {false, 0, params(1, 0, 0, 255)}, {false, 1, params(1, 0, 0, 255)}, {false, 2, params(2, 0, 0, 90)},
        {false, 1, params(0, 0, 0, 255)}, {false, 0, params(0, 1, 0, 255)}, {false, 1, params(1, 2, 1, 200)},
        {false, 0, params(1, 3, 0, 255)}, {false, 2, params(0, 4, 1, 255)}, {true, 0, params(2, 0, 0, 100)},
        {true, 0, params(1, 0, 1, 255)},
    };
    const CompositeCorrection correction = uneven_correction();
    for (const Case& c : cases) {
        LayerTable t;
        // When the base is edited, the copy's mask, correction and density go to the base and the
        // upper layer keeps default options. Otherwise the base gets only the case's mask and the
        // copy's settings go to the upper layer.
        LayerOptions base_options{c.editing_base ? c.copy.mask_mode : c.base_mask};
        if (c.editing_base) {
            base_options.colour_correct = c.copy.colour_correct;
            base_options.density = c.copy.density;
        }
        const LayerOptions upper_options = c.editing_base
                                               ? LayerOptions{}
                                               : LayerOptions{c.copy.mask_mode, c.copy.composite_mode,
                                                              c.copy.colour_correct, c.copy.density};
        add_window_layer(t, example(0, 2), 0, 0, base_options);
        add_window_layer(t, example(1, 3), 0, 0, upper_options);
        update_base_mask(t, -1);
        // The base's density is copied to the table, which is where the compositor takes it from
        // for the base layer.
        t.base_density = t.base_layer()->density;
        t.composite_on = 1;
        mark_dirty_all(t);
        composite_rect(t, 0, 0, 40, 40, correction);

        const LayerPreviews p = make_layer_previews(c.copy, c.editing_base, t, examples(), correction);
        ASSERT_EQ(p.result.width, 40);
        bool same = true;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                for (int ch = 0; ch < 3; ++ch) same &= p.result.at(x, y)[ch] == t.composite.at(x, y)[ch];
        EXPECT_TRUE(same) << "base " << c.editing_base << " mask " << c.copy.mask_mode << " mode "
                          << c.copy.composite_mode << " density " << c.copy.density;
    }
}

TEST(LayerPreviews, LayerPictureShowsFlipAndTheAlphaItEntersWith) {
    const DataTables& d = examples();
    LayerTable t;
    LayerParameters p;
    p.display_flip = 1;
    p.mask_mode = to_int(MaskMode::inverted);
    LayerPreviews v = make_layer_previews(p, false, t, d, identity_correction);
    // The layer picture is 80 wide: the left 40 columns show the layer's colour and the right 40
    // its alpha.
    ASSERT_EQ(v.layer.width, 80);
    for (int y : {0, 17, 39}) {
        // With display_flip 1, column 0 shows source column 39 of example 1. With the inverted
        // mask, the alpha of example 3 shows as 255 minus its value.
        EXPECT_EQ(v.layer.at(0, y)[0], d.layer_examples[1][3 * (y * 40 + 39)]);      // mirrored
        EXPECT_EQ(v.layer.at(40 + 5, y)[0], 255 - d.layer_examples[3][y * 40 + 5]);  // inverted mask
    }
    p.mask_mode = to_int(MaskMode::none);  // normal compositing without a mask shows nothing of the layer
    v = make_layer_previews(p, false, t, d, identity_correction);
    EXPECT_EQ(v.layer.at(40 + 30, 20)[0], 0);
    p.composite_mode = to_int(CompositeMode::black_subtract);  // the other modes ignore the layer's alpha
    v = make_layer_previews(p, false, t, d, identity_correction);
    EXPECT_EQ(v.layer.at(40 + 0, 20)[0], 255);
}

}  // namespace

}  // namespace tav

namespace tav {
namespace {

// Each example i is filled with 10 * (i + 1), so a red or grey value names its source: 10 is
// example 0 and 70 is example 6.
TEST(LayerHelpPicture, StrokeSweepsTheExamplePicturesIntoTheWrittenPlane) {
    DataTables data;
    // Each example filled with its own number times 10, so a pixel tells which one it came from.
    for (int i = 0; i < 7; ++i)
        std::fill(data.layer_examples[i].begin(), data.layer_examples[i].end(), 10 * (i + 1));
    struct Case {
        const char* what;
        bool rgb_written, alpha_written, alpha_view;
        int frame, x;
        int expected;  // the red (or grey) value at (x, 20)
    };
    const int sweep = layer_help_sweep_frames;
    // Within a sweep, the stroke has painted columns left of frame mod sweep. At frame 30, column
    // 29 is painted and column 30 is not. At sweep + 10, column 5 is painted and column 10 is not.
    // At 3 * sweep, a new sweep starts and nothing is painted yet. A plane that is not written
    // keeps its example.
    const Case cases[] = {
        {"RGB written, behind the stroke", true, false, false, 30, 29, 50},
        {"RGB written, ahead of it", true, false, false, 30, 30, 10},
        {"alpha not written: its plane stays", true, false, true, 30, 5, 30},
        {"alpha written, behind the stroke", false, true, true, 30, 5, 40},
        {"RGB not written: its plane stays", false, true, false, 30, 5, 10},
        {"second sweep: Lay2 under Lay6", true, true, false, sweep + 10, 5, 60},
        {"second sweep, ahead", true, true, false, sweep + 10, 10, 20},
        {"third sweep: Lay1 under Lay7", true, true, false, 2 * sweep + 39, 38, 70},
        {"start of a sweep: nothing painted", true, true, true, 3 * sweep, 0, 30},
    };
    for (const Case& c : cases) {
        const RgbaBuffer picture =
            layer_help_picture(data, c.rgb_written, c.alpha_written, c.alpha_view, c.frame);
        ASSERT_EQ(picture.width, LayerPreviews::side) << c.what;
        const std::uint8_t* p = picture.at(c.x, 20);
        EXPECT_EQ(p[0], c.expected) << c.what;
        // In the alpha view, red and blue hold the same value, so the plane shows as grey.
        if (c.alpha_view) {
            EXPECT_EQ(p[2], c.expected) << c.what;
        }
    }
}

}  // namespace
}  // namespace tav
