#include "layers/correction_rows.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "layers/pixel_blend.hpp"

namespace tav {
namespace {

// Every build of the corrected row against the per-pixel rule, on random pixels and tables, for
// row lengths around the vector width, several densities, and in place as the base row runs it.
TEST(CorrectionRows, EveryBuildMatchesThePixelRule) {
    std::mt19937 random(5);
    CompositeCorrection correction;
    for (int v = 0; v < 256; ++v) {
        correction.density[v] = static_cast<std::uint8_t>(random());
        for (auto& c : correction.colour[v]) c = static_cast<std::uint8_t>(random());
    }
    const CorrectionLanes lanes = correction_lanes(correction);
    for (const CorrectRowBuild& build : runnable_correct_rows())
        for (const int count : {0, 1, 15, 16, 17, 63, 100})
            for (const int density : {0, 1, 128, 254, 255}) {
                std::vector<std::uint8_t> in(4 * count + 64);
                for (auto& b : in) b = static_cast<std::uint8_t>(random());
                std::vector<std::uint8_t> expected = in, out = in, in_place = in;
                for (int i = 0; i < count; ++i)
                    correct_pixel(&in[4 * i], &expected[4 * i], density, correction);
                build.run(in.data(), out.data(), count, density, lanes);
                build.run(in_place.data(), in_place.data(), count, density, lanes);
                EXPECT_EQ(out, expected) << build.name << " count " << count << " density " << density;
                EXPECT_EQ(in_place, expected) << build.name << " in place, count " << count;
            }
}

}  // namespace
}  // namespace tav
