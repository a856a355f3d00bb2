/*
 * Paints the plain dab over its clip box and chooses which build's row loop paints it. plain_rows
 * walks the box one row at a time, moving the mask, pixel and stamp pointers each by its own step.
 * plain_row shapes the strength by the tip and applies plain_dab_pixel to every pixel whose mask
 * value is nonzero. plain_dab_loop takes the front build of runnable_plain_dab_builds, the fastest
 * one, and asks it for each dab's loop.
 */
#include "brush/plain_dab_rows.hpp"

#include <cstring>

#include "brush/normal_pixel.hpp"
#include "brush/plain_dab_rows_builds.hpp"
#include "brush/tip_shape.hpp"

namespace tav {

namespace plain_dab_builds {

namespace {

void plain_row(const PlainDabConstants& k, const PlainDabRows& row) {
    for (int x = 0; x < row.count; ++x) {
        const int v = row.mask[x];
        if (v == 0) continue;
        std::uint8_t* p = row.pixels + 4 * x;
        const Rgba t{p[0], p[1], p[2], p[3]};
        const int s2 = tip_strength(k.scale_by_tip, shape_mask_value(v, k.tip_shape), k.strength);
        const Rgba n = plain_dab_pixel(k, t, k.colour, s2);
        if (k.write_rgb) {
            p[0] = static_cast<std::uint8_t>(n.r);
            p[1] = static_cast<std::uint8_t>(n.g);
            p[2] = static_cast<std::uint8_t>(n.b);
        }
        if (k.write_alpha) p[3] = static_cast<std::uint8_t>(n.a);
        // The stamp always takes the new RGB, even when the layer's RGB is not written. Its alpha
        // is the new one only with show_new_alpha; otherwise it keeps the layer's old alpha.
        std::uint8_t* s = row.stamp + 4 * x;
        s[0] = static_cast<std::uint8_t>(n.r);
        s[1] = static_cast<std::uint8_t>(n.g);
        s[2] = static_cast<std::uint8_t>(n.b);
        s[3] = static_cast<std::uint8_t>(k.show_new_alpha ? n.a : t.a);
    }
}

void plain_rows(const PlainDabConstants& k, const PlainDabRows& rows) {
    // A copy, so the pointers can advance without changing the caller's rows.
    PlainDabRows row = rows;
    for (int y = 0; y < rows.rows; ++y) {
        plain_row(k, row);
        row.mask += rows.mask_step;
        row.pixels += rows.pixel_step;
        row.stamp += rows.stamp_step;
    }
}

}  // namespace

// One loop serves every set of constants, so the argument goes unused.
PlainDabRowLoop plain_loop(const PlainDabConstants&) {
    return &plain_rows;
}

}  // namespace plain_dab_builds

std::vector<PlainDabBuild> runnable_plain_dab_builds() {
    std::vector<PlainDabBuild> builds;
#ifdef TAV_PLAIN_DAB_X86
    // The AVX-512 build is listed ahead of the plain one only when the processor reports both BW
    // and VL.
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl"))
        builds.push_back({"AVX-512BW", &plain_dab_builds::avx512_loop});
#endif
    builds.push_back({"plain", &plain_dab_builds::plain_loop});
    return builds;
}

PlainDabRowLoop plain_dab_loop(const PlainDabConstants& k) {
    // The list is built once, on the first call; each later dab reuses the chosen pick.
    static const auto pick = runnable_plain_dab_builds().front().pick;
    return pick(k);
}

}  // namespace tav
