/*
 * Applies the composite correction tables to rows of RGBA pixels, using a vector build when the
 * processor has one. correction_lanes lays the tables out once per composite; correct_row then
 * maps R, G, B through the colour table and the density-scaled alpha through the density table.
 */
#include "layers/correction_rows.hpp"

namespace tav {

#if defined(__x86_64__) || defined(__i386__)
namespace correct_row_builds {
bool vbmi_available();
void vbmi(const std::uint8_t* in, std::uint8_t* out, int count, int density, const CorrectionLanes& lanes);
}  // namespace correct_row_builds
#endif

namespace {

void plain_row(const std::uint8_t* in, std::uint8_t* out, int count, int density,
               const CorrectionLanes& lanes) {
    for (int i = 0; i < count; ++i, in += 4, out += 4) {
        // Example: alpha 200 with density 128 gives 200 * 128 / 255 = 100, which is then looked up
        // in table 3.
        const int alpha = in[3] * density / 255;
        // Alpha is read first and each channel reads its own byte before writing it, so in and out
        // may be the same row.
        for (int c = 0; c < 3; ++c) out[c] = lanes.tables[c][in[c]];
        out[3] = lanes.tables[3][alpha];
    }
}

}  // namespace

CorrectionLanes correction_lanes(const CompositeCorrection& correction) {
    CorrectionLanes lanes;
    for (int v = 0; v < 256; ++v) {
        for (int c = 0; c < 3; ++c) lanes.tables[c][v] = correction.colour[v][c];
        lanes.tables[3][v] = correction.density[v];
    }
    return lanes;
}

std::vector<CorrectRowBuild> runnable_correct_rows() {
    std::vector<CorrectRowBuild> builds;
#if defined(__x86_64__) || defined(__i386__)
    if (correct_row_builds::vbmi_available()) builds.push_back({"AVX-512VBMI", &correct_row_builds::vbmi});
#endif
    builds.push_back({"plain", &plain_row});
    return builds;
}

void correct_row(const std::uint8_t* in, std::uint8_t* out, int count, int density,
                 const CorrectionLanes& lanes) {
    // The build is picked once, on the first call; plain is always listed, so front() exists.
    static const CorrectRowFn best = runnable_correct_rows().front().run;
    best(in, out, count, density, lanes);
}

}  // namespace tav
