#include "drafter/box_operations.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "../progress_record.hpp"
#include "brush/paper_strength.hpp"
#include "brush/stroke_state.hpp"
#include "image/window_render.hpp"
#include "layers/pixel_access.hpp"

namespace tav {
namespace {

// One image window whose layer is the only one, origin (0, 0).
struct BoxFixture : ::testing::Test {
    DraftState app;
    CBitmapDoc doc;
    CBitmapView view;
    CLayer2* layer = nullptr;
    StrokeState stroke;
    PenTablet tablet;

    void make_window(int w, int h) {
        doc.dib.create(w, h, Background::white, {});
        view.document = &doc;
        view.width = w;
        view.height = h;
        view.window_id = app.layer_table.next_layer_id++;
        LayerTable& t = app.layer_table;
        t.layers.push_back(std::make_unique<CLayer2>(w, h, view.window_id));
        t.order_ids[0] = 1;
        t.order_ids[1] = view.window_id;
        layer = t.layers.back().get();
        layer->window = &view;
        t.select_id = view.window_id;
        // No paper: the box operations' crayon would otherwise grain the strength.
        app.brush.density = 255;
        app.brush.set_paper_levels(255);
        app.brush.size = 1;
    }
    void fill(int seed) {
        for (int y = 0; y < layer->pixels.height; ++y)
            for (int x = 0; x < layer->pixels.width; ++x) {
                std::uint8_t* p = layer->pixels.at(x, y);
                p[0] = static_cast<std::uint8_t>(x * 7 + y * 13 + seed);
                p[1] = static_cast<std::uint8_t>(x * 31 + y * 3);
                p[2] = static_cast<std::uint8_t>(x * y + seed * 5);
                p[3] = static_cast<std::uint8_t>(seed + x + y);
            }
    }
    void range(int x0, int y0, int x1, int y1) {
        DrafterState& d = app.drafter;
        d.range_start = d.last_range_start = d.drawn_start = {x0, y0};
        d.range_end = d.last_range_end = d.drawn_end = {x1, y1};
    }
    Rect run(DraftOperation op) {
        app.drafter.operation = op;
        return run_draft_operation(app, view, layer, stroke, tablet);
    }
    Rgba at(int x, int y) const {
        const std::uint8_t* p = layer->pixels.at(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(BoxFixture, BoxfillPaintsTheRangeOnlyAndRestoresTheBrush) {
    make_window(20, 20);
    app.brush.red = 200, app.brush.green = 100, app.brush.blue = 50;
    app.brush.size = 3;
    range(2, 3, 6, 5);
    const Rect changed = run(DraftOperation::boxfill);
    EXPECT_EQ(changed, (Rect{-1, 0, 9, 8}));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool in = x >= 2 && x < 6 && y >= 3 && y < 5;
            EXPECT_EQ(at(x, y), (in ? Rgba{200, 100, 50, 0} : Rgba{})) << x << "," << y;
        }
    // The window shows what was written.
    EXPECT_EQ(doc.dib.get_pixel(2, 3).red, 200);
    EXPECT_EQ(app.brush.kind, BrushKind::normal);
    EXPECT_EQ(app.drafter.executing, 0);
}

TEST_F(BoxFixture, EmptyOrOutsideRangesPaintNothing) {
    make_window(10, 10);
    fill(1);
    const RgbaBuffer before = layer->pixels;
    const Rect ranges[] = {{5, 5, 5, 9}, {2, 7, 8, 7}, {-50, -50, -10, -10}, {30, 2, 40, 8}};
    for (const DraftOperation op : {DraftOperation::boxfill, DraftOperation::grabox, DraftOperation::fog,
                                    DraftOperation::bump, DraftOperation::filter}) {
        for (const Rect& r : ranges) {
            range(r.x0, r.y0, r.x1, r.y1);
            run(op);
            EXPECT_EQ(layer->pixels.bytes, before.bytes) << static_cast<int>(op);
        }
    }
}

TEST_F(BoxFixture, RangePartlyOutsideIsCut) {
    make_window(10, 10);
    app.brush.red = app.brush.green = app.brush.blue = 9;
    range(-5, -5, 2, 3);
    run(DraftOperation::boxfill);
    EXPECT_EQ(at(1, 2), (Rgba{9, 9, 9, 0}));
    EXPECT_EQ(at(2, 2), Rgba{});
    EXPECT_EQ(at(1, 3), Rgba{});
}

TEST_F(BoxFixture, GraboxOfOneRowTakesTheBottomColour) {
    make_window(12, 4);
    Palette& p = app.palette;
    p.corner_colour = {0x1e140a, 0x1e140a, 0x3264c8, 0x3264c8};  // top (10, 20, 30), bottom (200, 100, 50)
    range(1, 1, 11, 2);
    run(DraftOperation::grabox);
    for (int x = 1; x < 11; ++x) EXPECT_EQ(at(x, 1), (Rgba{200, 100, 50, 0})) << x;
    EXPECT_EQ(at(0, 1), Rgba{});
}

TEST_F(BoxFixture, GraboxRampsAcrossAndDown) {
    make_window(4, 4);
    // Top-left black, top-right (255, 0, 0); bottom both black.
    app.palette.corner_colour = {0, 0xff, 0, 0};
    range(0, 0, 4, 4);
    run(DraftOperation::grabox);
    // Right edge row 0: 255 - 255 / 4 = 191.25 -> 191; row 0 across: one step of 191 / 4 each.
    EXPECT_EQ(at(3, 0).r, 191);
    EXPECT_EQ(at(0, 0).r, 47);
    EXPECT_EQ(at(3, 3).r, 0);
}

TEST_F(BoxFixture, FogOfSizeOneIsTheMeanOfTwoByTwo) {
    make_window(6, 6);
    fill(3);
    const Rgba a = at(1, 0), b = at(2, 0), c = at(1, 1), d = at(2, 1);
    const Rgba mean{(a.r + b.r + c.r + d.r) / 4, (a.g + b.g + c.g + d.g) / 4, (a.b + b.b + c.b + d.b) / 4,
                    c.a};
    range(1, 1, 3, 3);
    run(DraftOperation::fog);
    EXPECT_EQ(at(1, 1), mean);
}

// The running means against the mean taken pixel by pixel, for windows smaller and larger than
// the picture, and the move toward them at full, part and no density.
TEST_F(BoxFixture, FogMatchesABruteForceMean) {
    make_window(17, 13);
    for (const int r : {1, 3, 40, 127})
        for (const int density : {255, 100, 0}) {
            fill(5 + r);
            const RgbaBuffer before = layer->pixels;
            app.brush.size = r;
            app.brush.density = density;
            range(2, 1, 15, 12);
            run(DraftOperation::fog);
            // FOG paints with the crayon, whose strength the paper grains below full density.
            app.brush.kind = BrushKind::crayon;
            const PaperPlan paper = plan_paper(app, false);
            app.brush.kind = BrushKind::normal;
            const int count = 4 * r * r;
            for (int y = 1; y < 12; ++y)
                for (int x = 2; x < 15; ++x) {
                    int s[4] = {0, 0, 0, 0};
                    for (int j = y - r; j < y + r; ++j)
                        for (int i = x - r + 1; i <= x + r; ++i) {
                            const std::uint8_t* p = before.at(std::clamp(i, 0, 16), std::clamp(j, 0, 12));
                            for (int k = 0; k < 4; ++k) s[k] += p[k];
                        }
                    const std::uint8_t* was = before.at(x, y);
                    const int f = paper.any() ? paper_strength(paper, x, y, density) : density;
                    // RGB painting leaves the layer's alpha as it was.
                    const Rgba want{blend_toward(was[0], s[0] / count, f),
                                    blend_toward(was[1], s[1] / count, f),
                                    blend_toward(was[2], s[2] / count, f), was[3]};
                    ASSERT_EQ(at(x, y), want) << x << "," << y << " size " << r << " density " << density;
                }
        }
}

// A picture large enough for the rows to be split between two threads: the seam gives the same
// means as one pass.
TEST_F(BoxFixture, FogOfALargeRangeMatchesTheMeanAcrossTheSeam) {
    make_window(640, 420);
    fill(9);
    const RgbaBuffer before = layer->pixels;
    const int r = 4;
    app.brush.size = r;
    range(0, 0, 640, 420);
    run(DraftOperation::fog);
    for (const int y : {0, 1, 208, 209, 210, 211, 212, 419})
        for (int x = 0; x < 640; x += 7) {
            int s[3] = {0, 0, 0};
            for (int j = y - r; j < y + r; ++j)
                for (int i = x - r + 1; i <= x + r; ++i) {
                    const std::uint8_t* p = before.at(std::clamp(i, 0, 639), std::clamp(j, 0, 419));
                    for (int k = 0; k < 3; ++k) s[k] += p[k];
                }
            const Rgba want{s[0] / 64, s[1] / 64, s[2] / 64, before.at(x, y)[3]};
            ASSERT_EQ(at(x, y), want) << x << "," << y;
        }
}

TEST_F(BoxFixture, BumpOnConstantAlphaChangesNothing) {
    make_window(9, 9);
    fill(0);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) layer->pixels.at(x, y)[3] = 200;
    const RgbaBuffer before = layer->pixels;
    app.brush.size = 20;
    range(0, 0, 9, 9);
    run(DraftOperation::bump);
    EXPECT_EQ(layer->pixels.bytes, before.bytes);
}

TEST_F(BoxFixture, BumpShiftsAlongTheAlphaSlope) {
    make_window(9, 3);
    fill(0);
    // Alpha rises to the right by 10 a column: gx = -20, scaled by 255 / 128 and 64 / 64.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 9; ++x) layer->pixels.at(x, y)[3] = static_cast<std::uint8_t>(10 + 10 * x);
    const RgbaBuffer before = layer->pixels;
    app.brush.size = 64;
    range(4, 1, 5, 2);
    run(DraftOperation::bump);
    // -20 * 255 / 128 = -39.8: the colour comes from 39 columns right, clamped to the last.
    const std::uint8_t* from = before.at(8, 1);
    EXPECT_EQ(at(4, 1), (Rgba{from[0], from[1], from[2], 50}));
}

TEST_F(BoxFixture, CircleFlareLeavesTheCornersAndFillsTheCentre) {
    make_window(40, 40);
    app.brush.red = 250;
    app.drafter.circle_flare = true;
    range(0, 0, 40, 40);
    run(DraftOperation::boxfill);
    EXPECT_EQ(at(0, 0), Rgba{});
    EXPECT_EQ(at(39, 0), Rgba{});
    EXPECT_EQ(at(20, 20).r, 250);
    EXPECT_GT(at(10, 20).r, 0);
    EXPECT_LT(at(10, 20).r, 250);
}

TEST_F(BoxFixture, AlphaFlareFollowsTheMeanAlpha) {
    make_window(8, 8);
    // Alpha only in the left half.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) layer->pixels.at(x, y)[3] = 255;
    app.brush.red = 255;
    app.brush.alpha_density = 255;
    app.drafter.alpha_flare = true;
    range(0, 0, 8, 8);
    run(DraftOperation::boxfill);
    EXPECT_EQ(at(1, 4).r, 255);  // all of its 2 x 2 window is opaque
    EXPECT_EQ(at(6, 4).r, 0);    // none of it is
    EXPECT_EQ(at(3, 4).r, 127);  // half: 255 * 127 / 255
}

TEST_F(BoxFixture, TransformKeepsToTheQuadrilateral) {
    make_window(30, 30);
    app.brush.red = 99;
    app.drafter.transform = true;
    app.drafter.transform_corners = {{{15, 2}, {28, 15}, {15, 28}, {2, 15}}};
    range(2, 2, 29, 29);
    run(DraftOperation::boxfill);
    EXPECT_EQ(at(15, 15).r, 99);
    EXPECT_EQ(at(3, 3), Rgba{});
    EXPECT_EQ(at(27, 27), Rgba{});
    // The corners are as they were.
    EXPECT_EQ(app.drafter.transform_corners[0], (Point{15, 2}));
}

TEST_F(BoxFixture, FilterWithQuadrilateralLeavesTheOutsideAlone) {
    make_window(30, 30);
    fill(7);
    const RgbaBuffer before = layer->pixels;
    app.filter.weights = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    app.drafter.transform = true;
    app.drafter.transform_corners = {{{15, 2}, {28, 15}, {15, 28}, {2, 15}}};
    range(2, 2, 29, 29);
    run(DraftOperation::filter);
    EXPECT_EQ(at(3, 3),
              (Rgba{before.at(3, 3)[0], before.at(3, 3)[1], before.at(3, 3)[2], before.at(3, 3)[3]}));
    EXPECT_NE(layer->pixels.bytes, before.bytes);
}

TEST_F(BoxFixture, TestRunLeavesTheLayer) {
    make_window(10, 10);
    view.half_client_width = 5, view.half_client_height = 5;
    range(0, 0, 10, 10);
    app.drafter.test_run = true;
    run(DraftOperation::boxfill);
    EXPECT_EQ(at(5, 5), Rgba{});
}

TEST_F(BoxFixture, KindsWithoutAPixelRuleAreRefused) {
    make_window(10, 10);
    fill(2);
    const RgbaBuffer before = layer->pixels;
    range(0, 0, 10, 10);
    for (const BrushKind k :
         {BrushKind::smudge, BrushKind::firefly, BrushKind::eyedropper, BrushKind::filter_test}) {
        app.brush.kind = k;
        run(DraftOperation::boxfill);
        EXPECT_EQ(layer->pixels.bytes, before.bytes) << to_int(k);
        EXPECT_EQ(app.brush.kind, k);
    }
}

TEST_F(BoxFixture, LineAndLineModeBoxStroke) {
    make_window(20, 20);
    app.brush.red = 77;
    app.brush.stroke_mode = STROKE_EVERY_PIXEL;
    range(2, 10, 17, 10);
    run(DraftOperation::line);
    EXPECT_EQ(at(9, 10).r, 77);
    EXPECT_EQ(at(9, 12), Rgba{});

    set_simple_line_mode(app.stroke_switches, true);
    app.brush.red = 55;
    range(3, 3, 9, 8);
    run(DraftOperation::boxfill);
    EXPECT_EQ(at(5, 3).r, 55);  // top edge
    EXPECT_EQ(at(8, 5).r, 55);  // right edge at x1 - 1
    EXPECT_EQ(at(5, 7).r, 55);  // bottom edge at y1 - 1
    EXPECT_EQ(at(5, 5), Rgba{});
    EXPECT_EQ(app.stroke_switches.simple_line_mode, LINE_COLLECTING);
}

// BOXFILL with a copy brush and "複写": the copy source's colour lands on the range through the
// copy brush, pixel for pixel at the same size, mirrored with "X"; a window showing its colour
// keeps its alpha, as strokes do.
TEST_F(BoxFixture, BoxfillWithDuplicateCopiesTheSourceRange) {
    for (const int mirror : {1, -1}) {
        make_window(40, 30);
        fill(3);
        app.brush.kind = BrushKind::copy;
        DrafterState& d = app.drafter;
        d.duplicate = true;
        d.mirror_x = mirror;
        d.copy_source_start = {2, 2};
        d.copy_source_end = {10, 8};
        range(20, 10, 28, 16);
        const std::vector<std::uint8_t> before = layer->pixels.bytes;
        const auto source = [&](int x, int y) {
            const std::uint8_t* p = &before[layer->pixels.offset(x, y)];
            return Rgba{p[0], p[1], p[2], p[3]};
        };
        run(DraftOperation::boxfill);
        for (int v = 0; v < 6; ++v)
            for (int u = 0; u < 8; ++u) {
                const int sx = mirror > 0 ? 2 + u : 9 - u;
                Rgba want = source(sx, 2 + v);
                want.a = source(20 + u, 10 + v).a;
                EXPECT_EQ(at(20 + u, 10 + v), want) << mirror << " " << u << "," << v;
            }
        EXPECT_EQ(at(19, 10), source(19, 10));
        EXPECT_EQ(at(28, 15), source(28, 15));
        app = DraftState{};
        layer = nullptr;
    }
}

// "ﾊﾟｰｽ" with the face option: BOXFILL with "複写" and "変形" pastes the copy source onto the
// chosen face of the box and leaves the picture outside the face's bounding box alone, whatever
// the committed range (here empty).
TEST_F(BoxFixture, PerspectiveFacesTakeTheCopyInsideTheirBounds) {
    make_window(64, 48);
    fill(5);
    for (int y = 0; y < 48; ++y)  // a plain destination half, so that the paste shows
        std::memset(layer->pixels.at(0, y) + 4 * 32, 0, 4 * 32);
    app.layer_table.canvas_width = 64, app.layer_table.canvas_height = 48;
    app.brush.kind = BrushKind::copy;
    DrafterState& d = app.drafter;
    d.duplicate = d.transform = d.perspective_mode = true;
    d.copy_source_start = {0, 0};
    d.copy_source_end = {30, 40};
    PerspectiveState& p = app.perspective;
    p.paste_faces = true;
    p.bottom = {Point{36, 30}, Point{44, 44}, Point{60, 40}, Point{52, 28}};
    p.top = {Point{36, 10}, Point{44, 20}, Point{60, 16}, Point{52, 6}};
    range(10, 10, 10, 10);
    const std::vector<std::uint8_t> before = layer->pixels.bytes;
    run(DraftOperation::boxfill);
    int changed = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::size_t at = layer->pixels.offset(x, y);
            const bool moved = std::memcmp(&layer->pixels.bytes[at], &before[at], 4) != 0;
            const bool in_bounds = x >= 36 && x <= 60 && y >= 28 && y <= 44;
            if (!in_bounds) {
                EXPECT_FALSE(moved) << x << "," << y;
            }
            changed += moved;
        }
    EXPECT_GT(changed, 100);
    EXPECT_EQ(d.last_range_start, (Point{10, 10}));  // the range comes back
}

// The box operations report their rows as they go, on the calling thread (FOG over a picture
// large enough for two threads too), and paint the same pixels as without a progress.
TEST_F(BoxFixture, ProgressRisesRowByRowAndChangesNothing) {
    make_window(640, 480);
    range(0, 0, 640, 480);
    for (const DraftOperation op : {DraftOperation::fog, DraftOperation::grabox, DraftOperation::bump}) {
        fill(3);
        run(op);
        const std::vector<std::uint8_t> plain = layer->pixels.bytes;
        fill(3);
        testing::ProgressRecord progress;
        app.drafter.operation = op;
        run_draft_operation(app, view, layer, stroke, tablet, progress.callback());
        EXPECT_TRUE(progress.rose_by_bands(480)) << static_cast<int>(op);
        EXPECT_EQ(layer->pixels.bytes, plain) << static_cast<int>(op);
    }
}

}  // namespace
}  // namespace tav
