/*
 * Checks blend_pixel_reference against hand-worked results for each composite mode, layer mask,
 * base mask and density, then checks the row compositor against that reference. A row goes through
 * the same three kernel calls as in compositing. It is loaded into a 16-bit work row with weights,
 * the layer is blended over a span, and the row is stored back. The result must match the
 * reference byte for byte, alpha included. One test runs the best kernels on the table cases;
 * another runs every build this processor can run on random rows.
 */
#include "layers/pixel_blend.hpp"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "layers/composite_rows.hpp"

namespace tav {

namespace {

// Each row gives the layer pixel, its mask and composite modes, its density and the base mask. It
// also gives the alpha of the composite pixel, which the base mask reads, and the resulting RGB.
struct BlendCase {
    const char* what;
    CompositeMode composite_mode;
    MaskMode mask_mode;
    int density;
    std::array<int, 4> layer;  // R, G, B, A
    BaseMask base;
    int composite_alpha;
    std::array<int, 3> expected;
};

constexpr std::array<int, 4> L = {200, 50, 0, 128};
// The BaseMask fields as used here are: on, inverted, and the base density out of 255.
constexpr BaseMask no_base{0, 0, 255};
constexpr BaseMask base_mask{1, 0, 255};
constexpr BaseMask base_inverted{1, 1, 255};
constexpr BaseMask base_half_density{1, 0, 128};

// Composite (100, 150, 200) under the layer pixel L unless a case says otherwise.
using C = CompositeMode;
using M = MaskMode;

// Worked example for the alpha composite: alpha 128 moves each channel about halfway to the layer,
// as in R = 100 + (200 - 100) * 128 / 255, about 150. The inverted mask uses 255 - 128 = 127,
// hence 149, 101, 101. Black subtract without a mask matches scaling by the layer: 100 * 200 / 255
// is 78.4 against the expected 79. The base mask passes the layer where the composite alpha is
// low, so 255 hides it and 0 shows it; inverted does the opposite.
const BlendCase cases[] = {
    {"alpha composite", C::alpha, M::alpha, 255, L, no_base, 255, {150, 100, 100}},
    {"inverted alpha mask", C::alpha, M::inverted, 255, L, no_base, 255, {149, 101, 101}},
    {"no mask with alpha composite is invisible", C::alpha, M::none, 255, L, no_base, 255, {100, 150, 200}},
    {"density scales alpha", C::alpha, M::alpha, 128, L, no_base, 255, {125, 125, 150}},
    {"black subtract", C::black_subtract, M::alpha, 255, L, no_base, 255, {90, 90, 100}},
    {"black subtract without mask ignores alpha",
     C::black_subtract,
     M::none,
     255,
     {200, 50, 0, 0},
     no_base,
     255,
     {79, 30, 0}},
    {"white add", C::white_add, M::alpha, 255, L, no_base, 255, {160, 160, 200}},
    {"white add without mask ignores alpha",
     C::white_add,
     M::none,
     255,
     {200, 50, 0, 0},
     no_base,
     255,
     {221, 170, 200}},
    {"black-cut", C::black_cut, M::alpha, 255, L, no_base, 255, {130, 120, 139}},
    {"black-cut of pure black", C::black_cut, M::none, 255, {0, 0, 0, 255}, no_base, 255, {100, 150, 200}},
    {"white-cut with a full cut", C::white_cut, M::alpha, 255, L, no_base, 255, {150, 100, 100}},
    {"white-cut", C::white_cut, M::alpha, 255, {200, 50, 30, 128}, no_base, 255, {138, 112, 135}},
    {"white-cut of pure white",
     C::white_cut,
     M::none,
     255,
     {255, 255, 255, 255},
     no_base,
     255,
     {100, 150, 200}},
    {"base mask hides where the base is opaque", C::alpha, M::alpha, 255, L, base_mask, 255, {100, 150, 200}},
    {"base mask shows where the base is clear", C::alpha, M::alpha, 255, L, base_mask, 0, {150, 100, 100}},
    {"base mask in between", C::alpha, M::alpha, 255, L, base_mask, 100, {130, 120, 140}},
    {"inverted base mask", C::alpha, M::alpha, 255, L, base_inverted, 100, {119, 131, 161}},
    {"inverted base mask hides where the base is clear",
     C::alpha,
     M::alpha,
     255,
     L,
     base_inverted,
     0,
     {100, 150, 200}},
    {"base density", C::alpha, M::alpha, 255, L, base_half_density, 100, {140, 110, 120}},
    {"layer density also weakens the base mask", C::alpha, M::alpha, 128, L, base_mask, 100, {107, 143, 186}},
    {"base mask applies without a layer mask",
     C::black_subtract,
     M::none,
     255,
     L,
     base_mask,
     255,
     {100, 150, 200}},
    {"no mask with alpha composite stays invisible under a base mask",
     C::alpha,
     M::none,
     255,
     L,
     base_mask,
     0,
     {100, 150, 200}},
};

// A composite row through the row compositor's steps: into a work row, blend the layer over
// pixels from .. to - 1, back.
void blend_row_through_work(std::vector<std::uint8_t>& row, const std::vector<std::uint8_t>& layer,
                            const LayerBlend& blend, const BaseMask& base, const RowKernels& kernels,
                            int from = 0, int to = -1) {
    // Pixels are 4 bytes, so count is the pixel count. A negative to means up to the end of the
    // row.
    const int count = static_cast<int>(row.size() / 4);
    if (to < 0) to = count;
    // The work and weight rows are sized by work_row_size and weight_row_size from the pixel
    // count.
    std::vector<std::uint16_t> work(work_row_size(count)), weights(weight_row_size(count));
    kernels.load_work_row(row.data(), work.data(), weights.data(), count, base);
    // Layer bytes are passed from pixel from onward, so row pixel i meets layer pixel i. Pixels
    // outside from to to - 1 only go through load and store.
    kernels.blend_layer_row(work.data(), weights.data(), from, to, &layer[4 * from], &layer[4 * from],
                            row_blend_for(blend, base, false));
    kernels.store_work_row(work.data(), row.data(), count);
}

}  // namespace

TEST(BlendPixel, ModesMasksBaseMaskAndDensity) {
    for (const BlendCase& c : cases) {
        // The composite alpha is what the base mask reads, and the blend must leave it unchanged.
        std::uint8_t d[4] = {100, 150, 200, static_cast<std::uint8_t>(c.composite_alpha)};
        const std::uint8_t l[4] = {
            static_cast<std::uint8_t>(c.layer[0]), static_cast<std::uint8_t>(c.layer[1]),
            static_cast<std::uint8_t>(c.layer[2]), static_cast<std::uint8_t>(c.layer[3])};
        const LayerBlend blend{to_int(c.mask_mode), to_int(c.composite_mode), 0, c.density};
        blend_pixel_reference(d, l, blend, c.base, identity_correction);
        EXPECT_EQ((std::array<int, 3>{d[0], d[1], d[2]}), c.expected) << c.what;
        EXPECT_EQ(d[3], c.composite_alpha) << c.what << ": the composite keeps the base alpha";

        // The row blend must agree, wherever the pixel falls in a row.
        if (!layer_contributes(blend)) continue;
        // Every pixel of each row must equal the single-pixel result d, wherever it sits and
        // however long the row is.
        for (int count : {1, 5, 33, 70}) {
            std::vector<std::uint8_t> row(4 * count), layer(4 * count);
            for (int i = 0; i < count; ++i) {
                std::copy(std::begin(l), std::end(l), &layer[4 * i]);
                row[4 * i] = 100, row[4 * i + 1] = 150, row[4 * i + 2] = 200;
                row[4 * i + 3] = static_cast<std::uint8_t>(c.composite_alpha);
            }
            blend_row_through_work(row, layer, blend, c.base, best_row_kernels());
            for (int i = 0; i < count; ++i)
                ASSERT_EQ((std::array<int, 4>{row[4 * i], row[4 * i + 1], row[4 * i + 2], row[4 * i + 3]}),
                          (std::array<int, 4>{d[0], d[1], d[2], d[3]}))
                    << c.what << ", row of " << count << ", pixel " << i;
        }
    }
}

TEST(BlendPixel, ColourCorrectionGoesThroughBothTables) {
    // The density table sends every alpha to 255. The colour table maps value i to 255 - i for
    // red, i / 2 for green and 7 for blue.
    CompositeCorrection inverting;
    for (int i = 0; i < 256; ++i) {
        inverting.density[i] = 255;
        inverting.colour[i] = {static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i / 2), 7};
    }
    std::uint8_t d[4] = {100, 150, 200, 255};
    const std::uint8_t l[4] = {200, 50, 0, 0};
    // The layer's alpha of 0 still covers fully because the density table lifts it to 255. Red 200
    // becomes 55, green 50 becomes 25, and blue becomes 7.
    blend_pixel_reference(d, l, {1, 0, 1, 255}, no_base, inverting);
    EXPECT_EQ((std::array<int, 3>{d[0], d[1], d[2]}), (std::array<int, 3>{55, 25, 7}));
}

// Every build of the row blend this processor runs against the reference, on random pixels, for
// every option combination, with the layer over a random part of rows of every remainder.
TEST(BlendRow, EveryBuildMatchesTheReference) {
    // A fixed seed gives every run the same rows, so a failure can be repeated.
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> byte(0, 255), end(0, 3);
    // A quarter of the bytes are 0, a quarter are 255 and half are uniform, so the end values turn
    // up often.
    auto random_byte = [&] {
        const int e = end(rng);
        return static_cast<std::uint8_t>(e == 0 ? 0 : e == 1 ? 255 : byte(rng));
    };
    // Besides the three named bases, there is a partial density both plain and inverted.
    const BaseMask bases[] = {no_base, base_mask, base_inverted, {1, 0, 91}, {1, 1, 200}};
    for (const RowKernelBuild& build : runnable_row_kernels())
        for (int mode = 0; mode < composite_mode_count; ++mode)
            for (int mask = 0; mask < mask_mode_count; ++mask)
                for (int density : {255, 0, 1, 128, 254})
                    for (const BaseMask& base : bases)
                        for (int count : {1, 2, 7, 8, 9, 31, 32, 33, 40, 63, 64, 65, 97}) {
                            const LayerBlend blend{mask, mode, 0, density};
                            if (!layer_contributes(blend)) continue;
                            std::vector<std::uint8_t> layer(4 * count), expected(4 * count);
                            for (auto& v : layer) v = random_byte();
                            for (auto& v : expected) v = random_byte();
                            std::vector<std::uint8_t> row = expected;
                            // from is at most count - 1 and to is at least from + 1, so at least
                            // one pixel is blended, anywhere in the row.
                            const int from = std::uniform_int_distribution<int>(0, count - 1)(rng);
                            const int to = std::uniform_int_distribution<int>(from + 1, count)(rng);
                            // Only the blended span gets the reference result. The rest of
                            // expected keeps its random bytes, so the round trip must return
                            // untouched pixels exactly.
                            for (int i = from; i < to; ++i)
                                blend_pixel_reference(&expected[4 * i], &layer[4 * i], blend, base,
                                                      identity_correction);
                            blend_row_through_work(row, layer, blend, base, *build.kernels, from, to);
                            ASSERT_EQ(row, expected)
                                << build.name << " mode " << mode << " mask " << mask << " density "
                                << density << " pixels " << from << ".." << to << " of " << count;
                        }
}

}  // namespace tav
