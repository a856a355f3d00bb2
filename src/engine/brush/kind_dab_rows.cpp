/*
 * Prepares what the kind row passes share and chooses the build of their loops.
 * kind_paint_constants turns a NormalPlan's switches into byte masks, so that no pixel branches on
 * them. The texture helpers hand out 128-wide rows that wrap. best_kind_row_loops takes the first
 * runnable build once and keeps it.
 */
#include "brush/kind_dab_rows.hpp"

#include <cstring>

#include "brush/kind_dab_rows_builds.hpp"

namespace tav {

const std::array<std::uint8_t, kind_row_room>& full_strength_row() {
    static constexpr std::array<std::uint8_t, kind_row_room> row = [] {
        std::array<std::uint8_t, kind_row_room> r{};
        r.fill(255);
        return r;
    }();
    return row;
}

TextureRow texture_row(const std::uint8_t* texture, int x, int y) {
    // Both coordinates wrap at 128. For example, point (130, 260) reads row 4 from entry 2.
    return {texture + (y & 127) * 128, x & 127};
}

TextureRow full_texture_row() {
    static constexpr std::array<std::uint8_t, 128> row = [] {
        std::array<std::uint8_t, 128> r{};
        r.fill(255);
        return r;
    }();
    return {row.data(), 0};
}

KindPaintConstants kind_paint_constants(const NormalPlan& p, bool write_rgb, bool write_alpha,
                                        bool show_new_alpha) {
    KindPaintConstants k;
    // An OR mask of 0 lets the alpha through as a scale. A mask of 255 makes the factor 255, which
    // leaves the strength as it is.
    k.gate_or = p.gate_by_source_alpha ? 0 : 255;
    k.stamp_or = p.stamp_weighted ? 0 : 255;
    k.alpha_keep = p.stamp_weighted ? 0 : 255;
    k.stamp_alpha = p.stamp_weighted ? static_cast<std::uint8_t>(p.colour.a) : 0;
    k.mask_and = p.mask_on ? 255 : 0;
    // The mask factor is (old alpha & mask_and) ^ mask_xor. With the mask off it is 0 ^ 255 = 255;
    // with the mask on it is 255 minus the alpha, and with the mask inverted it is the alpha
    // itself.
    k.mask_xor = p.mask_on && p.mask_invert ? 0 : 255;
    k.alpha_only = p.alpha_only;
    k.extended_tone = p.extended_tone;
    // A tone_channel of 1..3 lets only that channel move. A value of 0 keeps all three.
    for (int c = 0; c < 3; ++c) k.tone_keeps[c] = p.tone_channel != c + 1;
    k.write_bytes = (write_rgb ? 0x00ffffffu : 0u) | (write_alpha ? 0xff000000u : 0u);
    k.stamp_new_bytes = show_new_alpha ? 0xffffffffu : 0x00ffffffu;
    return k;
}

std::vector<KindRowBuild> runnable_kind_row_builds() {
    std::vector<KindRowBuild> builds;
#ifdef TAV_KIND_ROWS_X86
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
        __builtin_cpu_supports("avx512dq"))
        builds.push_back({"AVX-512BW", &kind_row_builds::avx512});
#endif
    // Pushed unconditionally and last, so the list is never empty and front() is the fastest
    // build.
    builds.push_back({"plain", &kind_row_builds::plain});
    return builds;
}

const KindRowLoops& best_kind_row_loops() {
    // Chosen on the first call only. The reference points at the build's own loops table, not into
    // the temporary vector.
    static const KindRowLoops& loops = *runnable_kind_row_builds().front().loops;
    return loops;
}

}  // namespace tav
