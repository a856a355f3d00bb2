// The kind dabs' row passes against the rules they replace: every build against the plain build,
// which is the per-pixel rule written from the dab's constants, and whole dabs through the row
// passes against the normal routine's per-pixel path, on random pictures, masks and settings.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "brush/kind_dab_rows.hpp"
#include "brush/normal_brush.hpp"
#include "brush/smudge_brush.hpp"
#include "kinds_fixture.hpp"

namespace tav {
namespace {

// Takes the low byte of each draw; with the fixed seeds below every run draws the same cases, so a
// failing round repeats.
std::vector<std::uint8_t> random_bytes(std::mt19937& rng, std::size_t n) {
    std::vector<std::uint8_t> v(n);
    for (auto& b : v) b = static_cast<std::uint8_t>(rng());
    return v;
}

// Bytes that often sit on the edges of the arithmetic: 0, 255 and their neighbours.
int edgy_byte(std::mt19937& rng) {
    // One call in three picks from this table, the rest are uniform over 0 to 255.
    const int edges[] = {0, 1, 127, 128, 249, 250, 254, 255};
    return rng() % 3 == 0 ? edges[rng() % 8] : static_cast<int>(rng() % 256);
}

// At most one of gate_or and stamp_or is 0, since stamping is drawn only when gating is off, and
// stamp_alpha and a zero alpha_keep come only with stamping. mask_xor is 0 only for an inverted
// mask, and alpha_only only with the mask on. Exactly one tone_keeps entry is false: channel 2
// gives {true, false, true}. Each half of write_bytes is set three times in four, so it is
// sometimes 0, while stamp_new_bytes is either all four bytes or the colour bytes.
KindPaintConstants random_paint_constants(std::mt19937& rng) {
    KindPaintConstants k;
    const bool gate = rng() % 3 == 0, stamp = !gate && rng() % 3 == 0;
    k.gate_or = gate ? 0 : 255;
    k.stamp_or = stamp ? 0 : 255;
    k.alpha_keep = stamp ? 0 : 255;
    k.stamp_alpha = stamp ? static_cast<std::uint8_t>(edgy_byte(rng)) : 0;
    const bool mask_on = rng() % 2, invert = rng() % 2;
    k.mask_and = mask_on ? 255 : 0;
    k.mask_xor = mask_on && invert ? 0 : 255;
    k.alpha_only = mask_on && rng() % 4 == 0;
    k.extended_tone = rng() % 3 == 0;
    const int channel = 1 + static_cast<int>(rng() % 3);
    for (int c = 0; c < 3; ++c) k.tone_keeps[c] = channel != c + 1;
    k.write_bytes = (rng() % 4 ? 0x00ffffffu : 0u) | (rng() % 4 ? 0xff000000u : 0u);
    k.stamp_new_bytes = rng() % 2 ? 0xffffffffu : 0x00ffffffu;
    return k;
}

// Rows of every length up to the widest, no multiple of any vector.
TEST(KindRowBuilds, EveryBuildMatchesThePlainBuild) {
    std::mt19937 rng(23);
    // The last build is the plain one; the loop also checks it against itself.
    const std::vector<KindRowBuild> builds = runnable_kind_row_builds();
    const KindRowLoops& plain = *builds.back().loops;
    for (const KindRowBuild& build : builds)
        for (int round = 0; round < 3000; ++round) {
            // From 1 to kind_row_room inclusive, so the widest row is covered as well as one-pixel
            // rows.
            const int count = 1 + static_cast<int>(rng() % kind_row_room);
            std::vector<std::int32_t> mask(count);
            for (auto& v : mask) v = rng() % 4 == 0 ? 0 : edgy_byte(rng);
            const auto room = static_cast<std::size_t>(kind_row_room);
            // Buffers span the full room and start at zero, and the assertions compare whole
            // vectors, so bytes past count must agree as well as those inside it.
            std::vector<std::uint8_t> values(room);
            for (int x = 0; x < count; ++x) values[x] = static_cast<std::uint8_t>(mask[x]);
            std::vector<std::uint8_t> want(room), got(room);

            // Each of the four tip shapes comes round every fourth round.
            const int shape = round % 4;
            plain.shape(values.data(), shape, want.data(), count);
            build.loops->shape(values.data(), shape, got.data(), count);
            ASSERT_EQ(got, want) << build.name << " shape " << shape;

            // The mask shaped by the tip shape, or shaped values given; the textures read from
            // anywhere, wrapping at their edges.
            RowStrengthConstants s;
            s.strength = edgy_byte(rng);
            s.tip_shape = shape;
            s.paper_density = rng() % 3 ? edgy_byte(rng) : 255;
            s.texture_strength = rng() % 3 ? edgy_byte(rng) : 255;
            s.tone_or = rng() % 3 ? 255 : 0;
            const std::vector<std::uint8_t> given = random_bytes(rng, room);
            const std::vector<std::uint8_t> grain = random_bytes(rng, 128 * 128),
                                            paper = random_bytes(rng, 128 * 128);
            TipStrengthRows rows;
            rows.mask = mask.data();
            rows.shaped = rng() % 3 == 0 ? given.data() : nullptr;
            rows.grain = rng() % 4 ? grain.data() : nullptr;
            rows.paper = rng() % 4 ? paper.data() : nullptr;
            // Offsets from -100 to 199 put the row's start on either side of the 128 x 128
            // textures, so reads wrap.
            rows.x = static_cast<int>(rng() % 300) - 100;
            rows.y = static_cast<int>(rng() % 300) - 100;
            rows.count = count;
            rows.rows = 1;
            std::vector<std::uint8_t> want_mask(room), got_mask(room);
            rows.mask_out = want_mask.data();
            rows.out = want.data();
            // Both passes write into the same TipStrengthRows, with the outputs pointed at fresh
            // buffers before each.
            plain.strength(s, rows);
            rows.mask_out = got_mask.data();
            rows.out = got.data();
            build.loops->strength(s, rows);
            ASSERT_EQ(got_mask, want_mask) << build.name;
            // The plain build's mask_out must hold the mask's bytes as cast into values, zeros
            // past count included.
            ASSERT_EQ(want_mask, values) << build.name;
            ASSERT_EQ(got, want) << build.name << " strength " << s.strength;
            // The strength row the plain build made feeds the paint passes, so each build paints
            // from the same strengths.
            const std::vector<std::uint8_t> strength = want;

            const KindPaintConstants k = random_paint_constants(rng);
            std::vector<std::uint8_t> colour = random_bytes(rng, 4 * count);
            // White colours switch extended tone off; make some.
            for (int x = 0; x < count; ++x)
                if (rng() % 5 == 0) colour[4 * x] = colour[4 * x + 1] = colour[4 * x + 2] = 255;
            const std::vector<std::uint8_t> pixels = random_bytes(rng, 4 * count),
                                            stamp = random_bytes(rng, 4 * count);
            // Each of the seven blend passes starts from fresh copies of the same pixels and
            // stamp.
            for (int blend = 0; blend < 7; ++blend) {
                std::vector<std::uint8_t> want_pixels = pixels, want_stamp = stamp;
                std::vector<std::uint8_t> got_pixels = pixels, got_stamp = stamp;
                plain.paint[blend](k, {values.data(), strength.data(), colour.data(), want_pixels.data(),
                                       want_stamp.data(), count});
                build.loops->paint[blend](k, {values.data(), strength.data(), colour.data(),
                                              got_pixels.data(), got_stamp.data(), count});
                ASSERT_EQ(got_pixels, want_pixels) << build.name << " blend " << blend << " round " << round;
                ASSERT_EQ(got_stamp, want_stamp) << build.name << " blend " << blend << " round " << round;
            }
        }
}

// The drag smudge kinds' rows, with weights of 0 and more where the mask is set and where it is
// not.
TEST(KindRowBuilds, EveryBuildSmudgesLikeThePlainBuild) {
    // Each test has its own seed, so its cases do not shift when another test draws more.
    std::mt19937 rng(37);
    const std::vector<KindRowBuild> builds = runnable_kind_row_builds();
    const KindRowLoops& plain = *builds.back().loops;
    for (const KindRowBuild& build : builds)
        for (int round = 0; round < 3000; ++round) {
            const int count = 1 + static_cast<int>(rng() % kind_row_room);
            SmudgeRowConstants k;
            const bool mask_on = rng() % 2;
            k.mask_and = mask_on ? 255 : 0;
            // An inverted mask is drawn only in half of the rounds with the mask on; with the mask
            // off mask_xor stays 255.
            k.mask_xor = mask_on && rng() % 2 ? 0 : 255;
            k.colour = {edgy_byte(rng), edgy_byte(rng), edgy_byte(rng), 255};
            // Keep, tone-keep and write masks are each either empty or whole colour or alpha
            // halves, with keeping drawn rarely and writing often.
            k.tone_keep_bytes = rng() % 3 == 0 ? 0xff00ffu : 0u;
            k.keep_bytes = (rng() % 4 == 0 ? 0x00ffffffu : 0u) | (rng() % 4 == 0 ? 0xff000000u : 0u);
            k.write_bytes = (rng() % 4 ? 0x00ffffffu : 0u) | (rng() % 4 ? 0xff000000u : 0u);
            std::vector<std::uint8_t> mask(count), weight(count), strength(count);
            for (int x = 0; x < count; ++x) {
                // A set mask value is 1 to 255, so zero weights and strengths are met where the
                // mask is set as well as where it is not.
                mask[x] = static_cast<std::uint8_t>(rng() % 4 == 0 ? 0 : 1 + rng() % 255);
                weight[x] = static_cast<std::uint8_t>(rng() % 4 == 0 ? 0 : edgy_byte(rng));
                strength[x] = static_cast<std::uint8_t>(edgy_byte(rng));
            }
            std::vector<std::uint8_t> pixels = random_bytes(rng, 4 * count);
            for (int x = 0; x < count; ++x)
                if (rng() % 4 == 0) pixels[4 * x + 3] = 0;  // transparent pixels take no shade
            const std::vector<std::uint8_t> carried = random_bytes(rng, 4 * count),
                                            stamp = random_bytes(rng, 4 * count);
            for (int kind = 0; kind < 4; ++kind) {
                // Each run works on copies and returns pixels, carried and stamp joined, so one
                // comparison covers all three outputs.
                const auto run = [&](const KindRowLoops& loops) {
                    std::vector<std::uint8_t> p = pixels, c = carried, s = stamp;
                    loops.smudge[kind](k, {mask.data(), weight.data(), strength.data(), c.data(), p.data(),
                                           s.data(), count});
                    p.insert(p.end(), c.begin(), c.end());
                    p.insert(p.end(), s.begin(), s.end());
                    return p;
                };
                ASSERT_EQ(run(*build.loops), run(plain))
                    << build.name << " kind " << kind << " round " << round;
            }
        }
}

// The lens over random boxes, one row up to the widest; its sums and strengths over random rows.
TEST(KindRowBuilds, EveryBuildPaintsTheLensLikeThePlainBuild) {
    std::mt19937 rng(41);
    const std::vector<KindRowBuild> builds = runnable_kind_row_builds();
    const KindRowLoops& plain = *builds.back().loops;
    const auto room = static_cast<std::size_t>(kind_row_room);
    for (const KindRowBuild& build : builds)
        for (int round = 0; round < 1000; ++round) {
            KindPaintConstants k = random_paint_constants(rng);
            // The lens is tested with gating and stamping off whatever random_paint_constants
            // drew.
            k.gate_or = k.stamp_or = k.alpha_keep = 255;
            k.stamp_alpha = 0;
            const int count = 1 + static_cast<int>(rng() % kind_row_room),
                      rows = 1 + static_cast<int>(rng() % 20);
            const int in_row = 1 + static_cast<int>(rng() % 3);

            // Two pixels beyond count, with data() + 4 passed, leave one pixel before and one
            // after the row, so reads at either neighbour stay in the buffers.
            const std::vector<std::uint8_t> row = random_bytes(rng, 4 * (count + 2)),
                                            below = random_bytes(rng, 4 * (count + 2));
            std::vector<std::int32_t> want_sums(4 * room), got_sums(4 * room);
            // A quarter of the rounds have no row below.
            const std::uint8_t* below_row = rng() % 4 ? below.data() + 4 : nullptr;
            plain.lens_sums(row.data() + 4, below_row, count, in_row, want_sums.data());
            build.loops->lens_sums(row.data() + 4, below_row, count, in_row, got_sums.data());
            ASSERT_EQ(got_sums, want_sums) << build.name << " round " << round;
            const std::vector<std::uint8_t> strength = random_bytes(rng, room);
            std::vector<std::uint8_t> want(4 * room), got(4 * room);
            plain.lens_strengths(k, row.data(), strength.data(), count, want.data());
            build.loops->lens_strengths(k, row.data(), strength.data(), count, got.data());
            ASSERT_EQ(got, want) << build.name << " round " << round;

            // A box of rows inside a wider layer. The sums leave room for the row above and the
            // left pixel, so that each mean stays a byte.
            const int step = count + 3;
            // Masks are 0 one time in five, else 1; strengths hold four bytes a pixel.
            std::vector<std::uint8_t> masks(room * rows), strengths = random_bytes(rng, 4 * room * rows);
            for (auto& v : masks) v = static_cast<std::uint8_t>(rng() % 5 == 0 ? 0 : 1);
            std::vector<std::int32_t> sums(4 * room * rows);
            // Sums run from 0 to 2 * 255, within the room the comment above leaves.
            for (auto& v : sums) v = static_cast<std::int32_t>(rng() % (2 * 255 + 1));
            const std::vector<std::uint8_t> pixels =
                random_bytes(rng, 4 * static_cast<std::size_t>(step) * rows);
            const std::vector<std::uint8_t> stamp =
                random_bytes(rng, 4 * static_cast<std::size_t>(count) * rows);
            const auto run = [&](const KindRowLoops& loops) {
                std::vector<std::uint8_t> p = pixels, s = stamp;
                LensDab d;
                // Starting one pixel in gives each row a left neighbour; pixel_step is in bytes,
                // four a pixel, while the stamp is packed count pixels wide.
                d.pixels = p.data() + 4;
                d.pixel_step = 4 * step;
                d.stamp = s.data();
                d.stamp_step = 4 * count;
                d.masks = masks.data();
                d.strengths = strengths.data();
                d.sums = sums.data();
                d.count = count;
                d.rows = rows;
                loops.lens(k, d);
                p.insert(p.end(), s.begin(), s.end());
                return p;
            };
            ASSERT_EQ(run(*build.loops), run(plain)) << build.name << " round " << round;
        }
}

// The filter brushes' colour from the responses, with responses far past a byte either way, and
// their weighted sums over rows of every length.
TEST(KindRowBuilds, EveryBuildFiltersLikeThePlainBuild) {
    std::mt19937 rng(29);
    const std::vector<KindRowBuild> builds = runnable_kind_row_builds();
    const KindRowLoops& plain = *builds.back().loops;
    const auto room = static_cast<std::size_t>(kind_row_room);
    for (const KindRowBuild& build : builds)
        for (int round = 0; round < 3000; ++round) {
            const int count = 1 + static_cast<int>(rng() % kind_row_room);
            FilterFinishConstants k;
            k.invert = rng() % 2, k.grey = rng() % 2, k.own_base = rng() % 3 == 0, k.paper = rng() % 2;
            k.fold = rng() % 2;
            for (int& b : k.base) b = edgy_byte(rng);
            k.density = edgy_byte(rng);
            std::array<std::vector<std::int32_t>, 4> responses;
            std::array<const std::int32_t*, 4> rows{};
            // Every third round responses reach plus or minus 2^28, far past a byte; the rest stay
            // within 600.
            const int reach = round % 3 == 0 ? 1 << 28 : 600;
            for (int c = 0; c < 4; ++c) {
                responses[c].resize(count);
                for (auto& v : responses[c]) v = static_cast<int>(rng() % (2 * reach + 1)) - reach;
                rows[c] = responses[c].data();
            }
            // The paper and the alpha give every channel the same response.
            if (rng() % 3 == 0) rows = {rows[3], rows[3], rows[3], rows[3]};
            const std::vector<std::uint8_t> pixels = random_bytes(rng, 4 * count);
            std::vector<std::uint8_t> want(4 * count), got(4 * count);
            plain.filter_colour(k, pixels.data(), rows, want.data(), count);
            build.loops->filter_colour(k, pixels.data(), rows, got.data(), count);
            ASSERT_EQ(got, want) << build.name << " round " << round;

            FilterResponseRow row;
            // Three sample rows of count + 2 bytes each, read with nine weights.
            const std::vector<std::uint8_t> samples = random_bytes(rng, 3 * (count + 2));
            for (int r = 0; r < 3; ++r) row.rows[r] = samples.data() + r * (count + 2);
            // The panel's small weights often sum in 16 bits; others reach 2^19.
            const bool small = rng() % 2;
            std::array<int, 9> weights{};
            for (int& w : weights)
                w = small ? static_cast<int>(rng() % 31) - 15
                          : static_cast<int>(rng() % (1 << 20)) - (1 << 19);
            row.weights = &weights;
            // A divisor of 1 comes one time in three; the rest include negative and large
            // divisors.
            const int divisors[] = {1, 1, 1, 2, 3, 7, -5, 255, 100000};
            row.divisor = divisors[rng() % 9];
            row.count = count;
            std::vector<std::int32_t> want_sums(count), got_sums(count);
            row.out = want_sums.data();
            plain.response(row);
            row.out = got_sums.data();
            build.loops->response(row);
            ASSERT_EQ(got_sums, want_sums) << build.name << " divisor " << row.divisor;

            std::array<std::vector<std::uint8_t>, 4> want_planes, got_planes;
            // Zeroed planes of the full room, so any write past count shows as a difference.
            for (auto& p : want_planes) p.assign(room, 0);
            for (auto& p : got_planes) p.assign(room, 0);
            plain.planes(
                pixels.data(), count,
                {want_planes[0].data(), want_planes[1].data(), want_planes[2].data(), want_planes[3].data()});
            build.loops->planes(
                pixels.data(), count,
                {got_planes[0].data(), got_planes[1].data(), got_planes[2].data(), got_planes[3].data()});
            ASSERT_EQ(got_planes, want_planes) << build.name;
        }
}

// Whole dabs on a 40 x 30 window: every dab is painted twice from the same start, pixel by pixel
// and through the row passes, and the layers and the stamp must come out the same. Dabs reach
// past the picture's edges, and copies read the painted layer itself (rows already painted, and
// the painted row) as well as another.
class KindRowDabs : public ::testing::Test, public testing::KindsFixture {
protected:
    static constexpr int width = 40, height = 30;
    // A seeded member generator, so the random dabs repeat from run to run.
    std::mt19937 rng{31};
    CLayer2* other = nullptr;

    void SetUp() override {
        make_composite_window(width, height);
        // The second layer, added with the next free id, is the other source and destination the
        // settings choose between.
        other = add_layer(width, height, app.layer_table.next_layer_id++, 0, 0);
    }

    // Fills both layers, the textures and the paper with new bytes, so each round starts from new
    // pictures.
    void randomise_pictures() {
        layer->pixels.bytes = random_bytes(rng, layer->pixels.bytes.size());
        other->pixels.bytes = random_bytes(rng, other->pixels.bytes.size());
        for (auto& b : app.data.textures) b = static_cast<std::uint8_t>(rng());
        for (auto& b : app.paper.current) b = static_cast<std::uint8_t>(rng());
    }

    void randomise_filter() {
        FilterSettings& f = app.filter;
        // Weights past the panel's range come one round in eight: -2^20 to 2^20 - 1 instead of -4
        // to 4.
        const bool huge = rng() % 8 == 0;  // beyond the panel's weights: the per-pixel path
        for (int& w : f.weights)
            w = huge ? static_cast<int>(rng() % (1 << 21)) - (1 << 20) : static_cast<int>(rng() % 9) - 4;
        // Includes 0 as well as negative divisors.
        const int divisors[] = {0, 1, 1, 2, 3, 7, -3, 9};
        f.divisor = divisors[rng() % 8];
        for (int& b : f.base) b = edgy_byte(rng);
        f.invert = rng() % 3 == 0;
        f.fold = rng() % 2;
        f.double_samples = rng() % 3 == 0;
        f.grey = rng() % 3 == 0;
        f.own_base = rng() % 3 == 0;
        f.alpha_ref = rng() % 3 == 0;
    }

    void randomise_settings() {
        const BrushKind kinds[] = {BrushKind::normal,
                                   BrushKind::crayon,
                                   BrushKind::airbrush,
                                   BrushKind::copy,
                                   BrushKind::lens,
                                   BrushKind::relief,
                                   BrushKind::lighten,
                                   BrushKind::darken,
                                   BrushKind::copy_alpha,
                                   BrushKind::copy_lighten,
                                   BrushKind::copy_darken,
                                   BrushKind::copy_white_out,
                                   BrushKind::copy_black_out,
                                   BrushKind::copy_alpha_lighten,
                                   BrushKind::copy_alpha_darken,
                                   BrushKind::copy_alpha_white_out,
                                   BrushKind::copy_alpha_black_out,
                                   BrushKind::filter_test};
        BrushSettings& b = app.brush;
        b.kind = kinds[rng() % std::size(kinds)];
        b.red = edgy_byte(rng), b.green = edgy_byte(rng), b.blue = edgy_byte(rng);
        if (rng() % 5 == 0) b.red = b.green = b.blue = 255;
        b.alpha_density = edgy_byte(rng);
        b.density = rng() % 4 == 0 ? 255 : edgy_byte(rng);
        b.paper_density = rng() % 4 == 0 ? 255 : edgy_byte(rng);
        b.texture_strength = rng() % 4 == 0 ? 255 : edgy_byte(rng);
        // Tip shapes 0 to 5, including the scaled-tip shapes 4 and 5 that randomise_tips feeds.
        b.tip_shape = static_cast<int>(rng() % 6);
        app.masks.mask_on = rng() % 2;
        app.masks.mask_invert = rng() % 2;
        app.masks.mask_draw = rng() % 4 == 0;
        app.layer_table.rgb_paint = rng() % 4 != 0;
        app.layer_table.alpha_paint = rng() % 4 != 0;
        view.display_channel = rng() % 3 == 0 ? 2 : 1;
        app.stroke_switches.stamp_mode = rng() % 10 == 0;
        tools.tone_paint = rng() % 4 == 0;
        tools.extended_tone = rng() % 4 == 0;
        tools.tone_channel = 1 + static_cast<int>(rng() % 3);
        tools.drafter_box_operation =
            rng() % 5 == 0 ? ToolActivity::fog_operation : ToolActivity::no_box_operation;
        // With compositing the dab paints the select layer, else the window's own.
        app.layer_table.composite_on = rng() % 4 != 0;
        app.layer_table.select_id = rng() % 2 ? layer->layer_id : other->layer_id;
        // Small shifts copy from the dab's own rows, the painted layer's as well.
        app.copy_source.move_value = {static_cast<int>(rng() % 11) - 5, static_cast<int>(rng() % 5) - 2};
        randomise_filter();
    }

    // The scaled tip picture of shapes 4 and 5, or none at all.
    void randomise_tips(int size) {
        std::vector<std::uint8_t>& tip = app.brush_scratch.scaled_tip;
        tip.clear();
        // Three times in four a random size x size tip; otherwise the tip is left empty.
        if (rng() % 4 != 0) tip = random_bytes(rng, static_cast<std::size_t>(size) * size);
    }
    // Paints one dab through the per-pixel routine and through the row loops, from the same
    // layers, and compares the layers and what `run` returns (the stamp, the carried pixels).
    void expect_same_both_ways(const std::function<std::vector<std::uint8_t>(DabLoops)>& run, int round) {
        const std::vector<std::uint8_t> layer_before = layer->pixels.bytes,
                                        other_before = other->pixels.bytes;
        // The per-pixel run goes first; both layers are then set back so the row run starts from
        // the same bytes.
        const std::vector<std::uint8_t> want = run(DabLoops::per_pixel);
        const std::vector<std::uint8_t> want_layer = layer->pixels.bytes, want_other = other->pixels.bytes;
        layer->pixels.bytes = layer_before;
        other->pixels.bytes = other_before;
        const std::vector<std::uint8_t> got = run(DabLoops::rows);
        // The kind is read after both runs, for the failure messages.
        const int kind = to_int(app.brush.kind);
        ASSERT_EQ(layer->pixels.bytes, want_layer) << "round " << round << " kind " << kind;
        ASSERT_EQ(other->pixels.bytes, want_other) << "round " << round << " kind " << kind;
        ASSERT_EQ(got, want) << "round " << round << " kind " << kind;
    }
};

TEST_F(KindRowDabs, RowPassesPaintWhatThePixelRulePaints) {
    int painted = 0;
    for (int round = 0; round < 3000; ++round) {
        randomise_pictures();
        randomise_settings();
        // Dab sides from 1 to BrushScratch::max_size.
        const int size = 1 + static_cast<int>(rng() % BrushScratch::max_size);
        randomise_tips(size);
        std::vector<std::int32_t> mask(static_cast<std::size_t>(size) * size);
        for (auto& v : mask) v = rng() % 5 == 0 ? 0 : edgy_byte(rng);
        // Positions from -10 to 10 past each far edge, so dabs hang off every side of the window.
        const int x = static_cast<int>(rng() % (width + 20)) - 10,
                  y = static_cast<int>(rng() % (height + 20)) - 10;
        Dab dab;
        dab.mask = mask.data();
        dab.density = edgy_byte(rng);
        StrokeContext c = ctx();
        // Dabs that place_dab turns down are skipped and not counted as painted.
        if (!place_dab(c, dab, x, y, size)) continue;
        ++painted;
        const std::vector<std::uint8_t> stamp_before = random_bytes(rng, 4 * mask.size());
        const auto run = [&](DabLoops loops) {
            // Each run first copies the same starting stamp into dab.stamp, so both ways begin
            // alike.
            std::copy(stamp_before.begin(), stamp_before.end(), dab.stamp);
            paint_normal_dab_using(c, dab, loops);
            return std::vector<std::uint8_t>(dab.stamp, dab.stamp + stamp_before.size());
        };
        expect_same_both_ways(run, round);
        // ASSERT in expect_same_both_ways only leaves that function, so the round loop stops here
        // after the first failure.
        if (HasFatalFailure()) return;
    }
    // More than 2000 of the 3000 rounds must really paint, so skipped dabs cannot hide a failure.
    EXPECT_GT(painted, 2000);
}

// The drag smudge kinds the same way: the carried pixels, the layers and the stamp. Rows and
// columns of the box past the picture carry its edge as the walk reads it, before or after the
// dab paints there.
TEST_F(KindRowDabs, SmudgeRowsDragWhatThePixelRuleDrags) {
    const BrushKind kinds[] = {BrushKind::smudge, BrushKind::smudge_colour, BrushKind::smudge_spread_dark,
                               BrushKind::smudge_spread_light};
    BrushScratch& scratch = app.brush_scratch;
    int painted = 0;
    for (int round = 0; round < 3000; ++round) {
        randomise_pictures();
        randomise_settings();
        app.brush.kind = kinds[rng() % std::size(kinds)];
        // The smudge dab draws its density from effective_density, drawn here on top of the random
        // settings.
        app.brush.effective_density = edgy_byte(rng);
        const int size = 1 + static_cast<int>(rng() % BrushScratch::max_size);
        randomise_tips(size);
        const std::vector<std::uint8_t> preview = random_bytes(rng, static_cast<std::size_t>(size) * size);
        // The tip preview gets size x size new bytes each round.
        std::copy(preview.begin(), preview.end(), scratch.tip_preview.begin());
        std::vector<std::int32_t> mask(static_cast<std::size_t>(size) * size);
        for (auto& v : mask) v = rng() % 5 == 0 ? 0 : edgy_byte(rng);
        const int x = static_cast<int>(rng() % (width + 20)) - 10,
                  y = static_cast<int>(rng() % (height + 20)) - 10;
        Dab dab;
        dab.mask = mask.data();
        StrokeContext c = ctx();
        if (!place_dab(c, dab, x, y, size)) continue;
        ++painted;
        const std::size_t bytes = 4 * mask.size();
        const std::vector<std::uint8_t> stamp_before = random_bytes(rng, bytes),
                                        carried_before = random_bytes(rng, bytes);
        const auto run = [&](DabLoops loops) {
            std::copy(stamp_before.begin(), stamp_before.end(), dab.stamp);
            // Carried pixels start from the same random bytes in both runs, in the smudge buffer.
            std::copy(carried_before.begin(), carried_before.end(), scratch.smudge_buffer.begin());
            paint_smudge_dab_using(c, dab, loops);
            std::vector<std::uint8_t> out(dab.stamp, dab.stamp + bytes);
            // The stamp and the carried pixels are joined so one comparison checks both.
            out.insert(out.end(), scratch.smudge_buffer.begin(), scratch.smudge_buffer.begin() + bytes);
            return out;
        };
        expect_same_both_ways(run, round);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(painted, 2000);
}

}  // namespace
}  // namespace tav
