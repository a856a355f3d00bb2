/*
 * Tests for the layer panel's pure logic and the layer copy routines, all run on small in-memory
 * layer tables rather than on a screen. The table_of and px helpers build tables and read pixels;
 * each test then feeds positions, clicks or table states into one panel function and checks its
 * result. Covered are operation rules, write-enable toggles, mode stepping, click mapping,
 * thumbnail sampling, row texts, preview presses, paper swatches and copying between layers. Layer
 * positions are 1-based indexes into order_ids, with position 1 the base layer; the panel's rows
 * are 0-based, so row r shows position r + 1.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "layer_fixtures.hpp"
#include "layers/canvas.hpp"
#include "layers/layer_copy.hpp"
#include "layers/layer_panel_model.hpp"

namespace tav {
namespace {

using testing::add_window_layer;
using testing::filled;

// Copies the four channels of one pixel into an array, so that EXPECT_EQ can compare and print a
// whole pixel at once.
std::array<int, 4> px(const RgbaBuffer& b, int x, int y) {
    const std::uint8_t* p = b.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// A table of `count` 100 x 60 layers (thumbnail step 2), the first two with windows.
LayerTable table_of(int count, int select_position, int active_position) {
    LayerTable t;
    for (int i = 0; i < count; ++i)
        add_window_layer(t, filled(100, 60, 10, 20, 30, 40), 0, 0, std::nullopt, i < 2);
    // A position of 0 leaves the id at 0, meaning no layer is selected or active; any other
    // position is looked up in order_ids, whose entries start at index 1.
    t.select_id = select_position ? t.order_ids[select_position] : 0;
    t.active_id = active_position ? t.order_ids[active_position] : 0;
    return t;
}

TEST(LayerPanel, OperationsAreRefusedByTheTableState) {
    using Op = LayerOperation;
    struct Case {
        const char* what;
        int count, select, active;
        Op op;
        bool allowed;
    };
    // The cases show the rules: at most eight layers for ADD and INS, no INS over a selected base,
    // and COPY or MOVE only between two different layers, both set. DEL on a lone layer is let
    // through here because a later step refuses it.
    const Case cases[] = {
        {"DEL with no layer", 0, 0, 0, Op::remove, false},
        {"DEL with one layer asks (the removal itself refuses later)", 1, 1, 1, Op::remove, true},
        {"INS with no layer", 0, 0, 0, Op::insert, false},
        {"INS with the base selected", 3, 1, 2, Op::insert, false},
        {"INS above the base", 3, 2, 1, Op::insert, true},
        {"INS with eight layers", 8, 3, 1, Op::insert, false},
        {"ADD with seven layers", 7, 1, 1, Op::add, true},
        {"ADD with eight layers", 8, 1, 1, Op::add, false},
        {"ADD with no layer and no canvas ever", 0, 0, 0, Op::add, false},
        {"COPY with one layer", 1, 1, 1, Op::copy, false},
        {"COPY onto itself", 3, 2, 2, Op::copy, false},
        {"COPY between two", 3, 2, 1, Op::copy, true},
        {"COPY to a window without a layer", 3, 2, 0, Op::copy, false},
        {"MOVE onto itself", 2, 1, 1, Op::move, false},
        {"MOVE between two", 2, 1, 2, Op::move, true},
        {"CHNG with one layer", 1, 1, 1, Op::exchange, false},
        {"CHNG between two", 2, 2, 1, Op::exchange, true},
    };
    for (const Case& c : cases) {
        const LayerTable t = table_of(c.count, c.select, c.active);
        EXPECT_EQ(layer_operation_allowed(t, c.op), c.allowed) << c.what;
    }
    // After the last layer went, ADD still knows the canvas size.
    LayerTable cleared = table_of(1, 1, 1);
    // Clearing removes every layer but keeps the canvas size, which is why ADD stays allowed below
    // while DEL does not.
    clear_layers(cleared);
    EXPECT_TRUE(layer_operation_allowed(cleared, Op::add));
    EXPECT_FALSE(layer_operation_allowed(cleared, Op::remove));
}

TEST(LayerPanel, WriteEnablesKeepAtLeastOneOnAndIgnoreClicksWhileNotCompositing) {
    struct Case {
        int composite_on, rgb, alpha;
        bool click_alpha;
        int rgb_after, alpha_after;
    };
    // At least one of rgb_paint and alpha_paint stays on. For example, composite on with rgb 1 and
    // alpha 1: a click on RGB gives 0 and 1. With rgb 1 and alpha 0, the same click turns RGB off
    // and alpha on. With composite off, nothing changes.
    const Case cases[] = {
        {1, 1, 1, false, 0, 1},
        {1, 0, 1, true, 1, 0},  // switching one off while the other is off turns it
                                // on
        {1, 1, 0, false, 0, 1},
        {1, 0, 1, false, 1, 1},
        {1, 1, 1, true, 1, 0},
        {0, 1, 1, false, 1, 1},
        {0, 1, 0, true, 1, 0},
    };
    for (const Case& c : cases) {
        LayerTable t;
        t.composite_on = c.composite_on;
        t.rgb_paint = c.rgb;
        t.alpha_paint = c.alpha;
        // The return value says whether the click was taken, which happens only while composite_on
        // is 1.
        EXPECT_EQ(toggle_write_enable(t, c.click_alpha), c.composite_on == 1);
        EXPECT_EQ(t.rgb_paint, c.rgb_after);
        EXPECT_EQ(t.alpha_paint, c.alpha_after);
    }
}

TEST(LayerPanel, ModesStepRoundBothWays) {
    struct Case {
        int value, count;
        bool forward;
        int expected;
    };
    // Stepping wraps at both ends. For example, with count 3, 2 forward gives 0 and 0 backward
    // gives 2.
    const Case cases[] = {{0, 3, true, 1}, {2, 3, true, 0},  {0, 3, false, 2}, {1, 3, false, 0},
                          {4, 5, true, 0}, {0, 5, false, 4}, {3, 5, false, 2}};
    for (const Case& c : cases) EXPECT_EQ(step_mode(c.value, c.count, c.forward), c.expected);

    LayerTable t = table_of(2, 1, 1);
    // Row 1 is the layer at position 2, so its id comes back and its mode steps forward from the
    // default. With two layers, row 2 has no layer, so -1 comes back.
    EXPECT_EQ(step_row_mode(t, 1, true, false), t.order_ids[2]);
    EXPECT_EQ(t.layer_at(2)->composite_mode, to_int(CompositeMode::white_cut));
    EXPECT_EQ(step_row_mode(t, 2, true, true), -1);  // no layer on that row
}

TEST(LayerPanel, ClicksMapByPosition) {
    using K = PanelHit::Kind;
    struct Case {
        int x, y;
        bool right;
        K kind;
        int row, index;
    };
    // The same point can mean different things per button: (100, 45) is the select marker on a
    // left press but a mask digit on a right one.
    const Case cases[] = {
        {5, 45, false, K::rgb_thumbnail, 1, -1},   {45, 5, false, K::alpha_thumbnail, 0, -1},
        {100, 65, false, K::mask_digit, 1, -1},    {120, 319, false, K::composite_digit, 7, -1},
        {100, 45, false, K::select_marker, 1, -1}, {135, 65, false, K::none, -1, -1},
        {150, 10, false, K::parameters, 0, -1},    {80, 10, false, K::none, -1, -1},
        {100, 45, true, K::mask_digit, 1, -1},     {120, 5, true, K::composite_digit, 0, -1},
        {85, 65, true, K::none, -1, -1},           {10, 360, false, K::preview, -1, -1},
        {141, 351, false, K::texture, -1, 0},      {180, 400, true, K::texture, -1, 4},
        {241, 417, false, K::texture, -1, 5},      {242, 380, false, K::none, -1, -1},
    };
    for (const Case& c : cases) {
        const PanelHit h = c.right ? hit_right_button(c.x, c.y) : hit_left_button(c.x, c.y);
        EXPECT_EQ(h.kind, c.kind) << c.x << "," << c.y;
        // A texture hit carries only an index, and a preview hit carries neither a row nor an
        // index; every other kind carries a row.
        if (h.kind == K::texture) {
            EXPECT_EQ(h.index, c.index);
        } else if (h.kind != K::none && h.kind != K::preview) {
            EXPECT_EQ(h.row, c.row) << c.x << "," << c.y;
        }
    }
}

TEST(LayerPanel, ThumbnailsSampleByStepAndMarkWhatLiesBeyond) {
    LayerTable t;
    RgbaBuffer pixels(100, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) {
            std::uint8_t* p = pixels.at(x, y);
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[3] = 200;
        }
    add_window_layer(t, pixels);
    // Thumbnail pixel (x, y) samples layer pixel (x * step, y * step).
    ASSERT_EQ(t.thumb_step_x, 2);
    const RgbaBuffer row = row_thumbnail(t, *t.layer_at(1));
    // With step 2, thumbnail pixel (3, 7) reads layer pixel (6, 14), whose red is x = 6 and green
    // is y = 14.
    EXPECT_EQ(px(row, 3, 7), (std::array<int, 4>{6, 14, 0, 200}));
    EXPECT_EQ(px(row, 39, 29), (std::array<int, 4>{78, 58, 0, 200}));
    // Thumbnail row 30 would read layer row 60, past the last row 59, so it gets the beyond colour
    // {0, 255, 0, 0} instead.
    EXPECT_EQ(px(row, 10, 30), (std::array<int, 4>{0, 255, 0, 0}));  // row 60 is beyond

    t.active_id = t.order_ids[1];
    // Past the layer, the preview uses {255, 0, 0, 0} as its beyond mark, not the row thumbnail's
    // green one.
    EXPECT_EQ(px(*preview_thumbnail(t), 0, 35), (std::array<int, 4>{255, 0, 0, 0}));
    t.composite_on = 1;
    EXPECT_EQ(px(*preview_thumbnail(t), 0, 35),
              (std::array<int, 4>{255, 0, 0, 0}));  // one layer: still the layer
    add_window_layer(t, filled(10, 10, 1, 1, 1, 1));
    // With two layers and compositing on, the preview reads the composite buffer instead of a
    // layer. The buffer is filled with 9 so its pixels can be told apart.
    ensure_composite_buffer(t);
    t.composite.bytes.assign(t.composite.bytes.size(), 9);
    EXPECT_EQ(px(*preview_thumbnail(t), 1, 1), (std::array<int, 4>{9, 9, 9, 9}));
    // Preview pixel (0, 35) lies past the composite's rows and shows all zeros, with no beyond
    // colour.
    EXPECT_EQ(px(*preview_thumbnail(t), 0, 35), (std::array<int, 4>{0, 0, 0, 0}));

    // The confirmation boxes step by thumb_step_y on both axes.
    t.thumb_step_y = 3;
    // operand_thumbnail uses thumb_step_y on both axes. So (5, 4) reads layer pixel (15, 12), and
    // (34, 0) reads column 102, past width 100, which gives the magenta beyond mark.
    const RgbaBuffer operand = operand_thumbnail(t, t.layer_at(1)->pixels);
    EXPECT_EQ(px(operand, 5, 4), (std::array<int, 4>{15, 12, 0, 200}));
    EXPECT_EQ(px(operand, 34, 0), (std::array<int, 4>{255, 0, 255, 0}));

    LayerTable empty;
    // A table with no layers gives no preview at all.
    EXPECT_FALSE(preview_thumbnail(empty));
}

TEST(LayerPanel, RowTextsFollowWindowsSelectionAndBrushKind) {
    LayerTable t = table_of(3, 2, 1);
    t.layer_at(2)->origin_x = -5;
    t.layer_at(2)->origin_y = 7;
    // From table_of(3, 2, 1): the base is active and has a window, and shows "*". Position 2 has a
    // window and is selected, and shows "-" and the select marker. Position 3 has no window and
    // shows "  ".
    const RowTexts base = row_texts(t, *t.layer_at(1), BrushKind::normal);
    EXPECT_EQ(base.window_marker, "*");
    EXPECT_EQ(base.select_marker, "    ");
    const RowTexts second = row_texts(t, *t.layer_at(2), BrushKind::normal);
    EXPECT_EQ(second.window_marker, "-");
    EXPECT_EQ(second.select_marker, "<描");
    // The geometry text starts with the origin, then the size, each pair comma-separated.
    EXPECT_EQ(second.geometry.substr(0, 12), "-5,7 100,60 ");
    // The name is padded with spaces to 37 characters: the 8 of "layer101" plus 29.
    EXPECT_EQ(second.name, "layer101" + std::string(29, ' '));
    EXPECT_EQ(row_texts(t, *t.layer_at(3), BrushKind::normal).window_marker, "  ");
    // The select marker depends on the brush kind: eyedropper and eraser share "<- ", while normal
    // and copy each have their own marker.
    EXPECT_EQ(row_texts(t, *t.layer_at(2), BrushKind::eyedropper).select_marker, "<- ");
    EXPECT_EQ(row_texts(t, *t.layer_at(2), BrushKind::eraser).select_marker, "<- ");
    EXPECT_EQ(row_texts(t, *t.layer_at(2), BrushKind::copy).select_marker, "<元");
    // With the copy brush, the selected row's marker is cyan; another row's is grey.
    EXPECT_EQ(marker_rgb(marker_colour(t, *t.layer_at(2), BrushKind::copy)), (Rgb{0, 255, 255}));
    EXPECT_EQ(marker_rgb(marker_colour(t, *t.layer_at(1), BrushKind::copy)), (Rgb{192, 192, 192}));
    EXPECT_EQ(coordinate_text("x:", -100000), "x:-100000");
    // -100000 can be shown but 100001 gives no text.
    EXPECT_FALSE(coordinate_text(" y:", 100001));
}

TEST(LayerCopy, CopiesOnlyWhereTheSelectLayerCoversTheActiveLayer) {
    LayerTable t;
    add_window_layer(t, filled(10, 8, 1, 1, 1, 1));
    // The 4 x 4 layer at (8, -2) covers base columns 8..11 and rows -2..1. Clipped to the 10 x 8
    // base, that leaves columns 8..9 and rows 0..1.
    add_window_layer(t, filled(4, 4, 200, 100, 50, 25), 8, -2);  // overlaps columns 8..9, rows 0..1
    t.select_id = t.order_ids[2];
    t.active_id = t.order_ids[1];
    const Rect changed = copy_select_into_active(t);
    // The changed rectangle is {left, top, right, bottom}, with right and bottom exclusive:
    // columns 8..9 and rows 0..1 give {8, 0, 10, 2}.
    EXPECT_EQ(changed, (Rect{8, 0, 10, 2}));
    const RgbaBuffer& base = t.layer_at(1)->pixels;
    EXPECT_EQ(px(base, 8, 0), (std::array<int, 4>{200, 100, 50, 25}));
    EXPECT_EQ(px(base, 9, 1), (std::array<int, 4>{200, 100, 50, 25}));
    EXPECT_EQ(px(base, 7, 0), (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_EQ(px(base, 8, 2), (std::array<int, 4>{1, 1, 1, 1}));

    // Moved to x = 20, the select layer lies right of the base's 10 columns, so no pixel is
    // written and the rectangle comes back empty.
    t.layer_at(2)->origin_x = 20;  // no overlap: nothing changes
    EXPECT_TRUE(copy_select_into_active(t).empty());
}

TEST(LayerCopy, RangeLayerTakesTheSourceAndTheColourBeyondIt) {
    LayerTable t;
    add_window_layer(t, filled(10, 8, 5, 6, 7, 8));
    // Range {8, 6, 12, 9} on the 10 x 8 source makes a 4 x 3 layer at (8, 6). Pixel (1, 1) reads
    // source (9, 7), inside. Pixels (2, 1) and (0, 2) read (10, 7) and (8, 8), outside, so they
    // take the given colour with alpha 60.
    const int id = layer_from_range(t, t.order_ids[1], {8, 6, 12, 9}, {90, 80, 70}, 60);
    ASSERT_GE(id, 0);
    EXPECT_EQ(t.select_id, id);
    const CLayer2& made = *t.find_layer_record(id);
    EXPECT_FALSE(made.has_window());
    EXPECT_EQ(made.origin_x, 8);
    EXPECT_EQ(made.origin_y, 6);
    EXPECT_EQ(made.pixels.width, 4);
    EXPECT_EQ(made.pixels.height, 3);
    EXPECT_EQ(px(made.pixels, 1, 1), (std::array<int, 4>{5, 6, 7, 8}));
    EXPECT_EQ(px(made.pixels, 2, 1), (std::array<int, 4>{90, 80, 70, 60}));
    EXPECT_EQ(px(made.pixels, 0, 2), (std::array<int, 4>{90, 80, 70, 60}));

    for (int i = 0; i < 6; ++i) add_window_layer(t, filled(2, 2, 0, 0, 0, 0));
    // The base, the range layer and six more make eight layers, so a ninth is refused with -1.
    EXPECT_EQ(layer_from_range(t, t.order_ids[1], {0, 0, 2, 2}, {}, 0), -1);  // eight layers
}

TEST(LayerCopy, CompleteTakesTheCompositeOnlyWhileCompositing) {
    LayerTable t;
    add_window_layer(t, filled(4, 3, 1, 2, 3, 4));
    ensure_composite_buffer(t);
    t.composite.bytes.assign(t.composite.bytes.size(), 77);
    // With compositing off, complete_composite returns false. With it on, it writes the
    // composite's bytes into the layer, as the pixel check shows.
    EXPECT_FALSE(complete_composite(t));
    t.composite_on = 1;
    EXPECT_TRUE(complete_composite(t));
    EXPECT_EQ(px(t.layer_at(1)->pixels, 3, 2), (std::array<int, 4>{77, 77, 77, 77}));
}

// A press on the preview square centres the active window on the point it shows: a composite
// point while compositing with more than one layer, else a point of the window's own layer.
TEST(LayerPanel, PreviewPressesFindTheWindowPoint) {
    // While compositing with two layers, a press maps to a composite point, then the origin is
    // subtracted: preview offset (10, 10) times steps (2, 3) is (20, 30), minus (5, -3) gives (15,
    // 33). With no compositing, or with only one layer, the point stays (20, 30) in the layer's
    // own space.
    const struct {
        int layers;
        bool compositing;
        Point origin, press, expected;
    } cases[] = {
        {2, false, {5, -3}, {preview_x + 10, preview_y + 10}, {20, 30}},
        {2, true, {5, -3}, {preview_x + 10, preview_y + 10}, {15, 33}},
        {1, true, {5, -3}, {preview_x + 10, preview_y + 10}, {20, 30}},
        {2, true, {0, 0}, {preview_x, preview_y + 39}, {0, 117}},
    };
    for (const auto& c : cases) {
        LayerTable t = table_of(c.layers, 0, 1);
        t.composite_on = c.compositing ? 1 : 0;
        t.thumb_step_x = 2;
        t.thumb_step_y = 3;
        EXPECT_EQ(preview_point_in_window(t, c.press.x, c.press.y, c.origin), c.expected)
            << c.layers << " layers, compositing " << c.compositing;
    }
}

// The panel's pictures are opaque: a thumbnail shows its colour or its alpha as grey, a paper
// swatch every fourth texel of its texture.
TEST(LayerPanel, ThumbnailFacesAndPaperSwatches) {
    RgbaBuffer thumb(2, 1);
    // Two pixels: one with alpha 40, one with alpha 0. The faces make every pixel opaque, and the
    // alpha face shows the alpha as equal red, green and blue.
    const std::uint8_t bytes[]{10, 20, 30, 40, 250, 0, 5, 0};
    thumb.bytes.assign(std::begin(bytes), std::end(bytes));
    const RgbaBuffer colour = thumbnail_face(thumb, false), alpha = thumbnail_face(thumb, true);
    ASSERT_EQ(colour.width, 2);
    ASSERT_EQ(alpha.height, 1);
    EXPECT_EQ(px(colour, 0, 0), (std::array<int, 4>{10, 20, 30, 255}));
    EXPECT_EQ(px(colour, 1, 0), (std::array<int, 4>{250, 0, 5, 255}));
    EXPECT_EQ(px(alpha, 0, 0), (std::array<int, 4>{40, 40, 40, 255}));
    EXPECT_EQ(px(alpha, 1, 0), (std::array<int, 4>{0, 0, 0, 255}));

    DataTables data;
    const auto texel = [&](int texture, int x, int y) -> std::uint8_t& {
        // Each texture is texture_pitch bytes, stored row by row, texture_side bytes to a row.
        return data.textures[texture * DataTables::texture_pitch + y * DataTables::texture_side + x];
    };
    // Swatch pixel (x, y) reads texel (4x, 4y), so (20, 8) lands at (5, 2); the texels at 21 and
    // row 9 are skipped.
    texel(1, 20, 8) = 200;   // swatch (5, 2)
    texel(1, 21, 8) = 99;    // between sampled texels
    texel(1, 20, 9) = 98;    // between sampled rows
    texel(0, 20, 8) = 17;    // another texture
    texel(1, 124, 124) = 3;  // the last sample
    const RgbaBuffer swatch = paper_swatch(data, 1);
    ASSERT_EQ(swatch.width, paper_swatch_side);
    ASSERT_EQ(swatch.height, paper_swatch_side);
    const struct { int x, y, grey; } cases[] = {{5, 2, 200}, {6, 2, 0}, {5, 3, 0}, {31, 31, 3}, {0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(px(swatch, c.x, c.y), (std::array<int, 4>{c.grey, c.grey, c.grey, 255}))
            << c.x << "," << c.y;
    // Texture 0 gives its own swatch, so the value 17 set in texture 0 does not leak into texture
    // 1.
    EXPECT_EQ(px(paper_swatch(data, 0), 5, 2), (std::array<int, 4>{17, 17, 17, 255}));
}

}  // namespace
}  // namespace tav
