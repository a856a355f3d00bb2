/*
 * Applies the random, rough and stamp modes to a dab. ModeJitter lives for one dab: its
 * constructor saves and then perturbs the stamp spreads and the brush colour, and its destructor
 * puts them back. random_dab and rough_dab paint several plain dabs from one point and add each
 * changed box to `changed`. Every choice draws bytes from the stroke's shared RandomBytes, so the
 * order of the next() calls fixes the sequence of values.
 */
#include "brush/random_modes.hpp"

#include <algorithm>

#include "brush/stamp.hpp"
#include "brush/stroke_context.hpp"
#include "common/blend.hpp"

namespace tav {

namespace {

constexpr int spread_count = 4;  // p1..p4 colour and alpha spreads

int channel(int v) {
    return std::clamp(v, 0, 255);
}

void lower_spreads(RandomParams& params, const std::array<int, 4>& from, RandomBytes& random) {
    // Each of p1..p4 is moved toward 0 by a fraction set by one random byte, so the spreads can
    // only shrink.
    for (int n = 0; n < spread_count; ++n) params.p[n] = blend_toward(channel(from[n]), 0, random.next());
}

}  // namespace

ModeJitter::ModeJitter(StrokeContext& ctx) : ctx_(ctx) {
    const StrokeSwitches& sw = ctx.switches();
    RandomParams& params = ctx.state.random_params;
    RandomBytes& random = ctx.state.random;
    stamp_ = sw.stamp_mode;
    scatter_ = sw.random_mode || sw.rough_mode;
    if (stamp_) {
        // The spreads are saved before they are lowered, so the destructor can restore them.
        std::copy_n(params.p.begin(), spread_count, spreads_.begin());
        lower_spreads(params, spreads_, random);
    }
    if (scatter_) {
        BrushSettings& b = ctx.state.brush;
        // The colour is saved, then each channel moves toward a random byte by its own spread,
        // p1..p4.
        colour_ = {b.red, b.green, b.blue, b.alpha_density};
        b.red = blend_toward(channel(b.red), random.next(), channel(params.p[0]));
        b.green = blend_toward(channel(b.green), random.next(), channel(params.p[1]));
        b.blue = blend_toward(channel(b.blue), random.next(), channel(params.p[2]));
        b.alpha_density = blend_toward(channel(b.alpha_density), random.next(), channel(params.p[3]));
    }
}

ModeJitter::~ModeJitter() {
    if (scatter_) {
        BrushSettings& b = ctx_.state.brush;
        b.red = colour_[0], b.green = colour_[1], b.blue = colour_[2], b.alpha_density = colour_[3];
    }
    if (stamp_) std::copy(spreads_.begin(), spreads_.end(), ctx_.state.random_params.p.begin());
}

int scatter_radius(int p6) {
    // For p6 = 200: 50, then 66, then 132, then 396. For p6 = 64 the radius is 16, and for p6
    // below 8 it is 1.
    int r = std::max(1, p6 / 4);
    if (p6 > 64) r = r * 4 / 3;
    if (p6 > 128) r *= 2;
    if (p6 > 192) r *= 3;
    return r;
}

int jitter_size(int size, int p7, RandomBytes& random) {
    const int h = blend_toward(channel(size / 2), 0, 255 - channel(p7));
    const int down = h;
    // The upward step is cut so that the size does not pass 64. Size 60 with h = 20 can grow only
    // by 4.
    const int up = size + h > 64 ? 64 - size : h;
    // The byte modulo 3 chooses: 0 keeps the size, 1 shrinks it, 2 grows it.
    const int k = random.next() % 3;
    const int jittered = k == 1 ? size - down : k == 2 ? size + up : size;
    return std::max(1, jittered);
}

int jitter_density(int d, int p5, RandomBytes& random) {
    d = channel(d);
    const int b = random.next(), c = random.next();
    // The remainder 0 keeps d. Otherwise a tenth of d is pushed toward 0 or toward 255 by (c % 25)
    // * 10, which is 0..240, then shrunk according to p5 and added.
    if (b % 3 == 0) return d;
    const int toward = b % 3 == 1 ? 0 : 255;
    const int e = blend_toward(blend_toward(d / 10, toward, (c % 25) * 10), 0, 255 - channel(p5));
    return std::clamp(d + e, 0, 255);
}

void random_dab(StrokeContext& ctx, KindRoutine routine, Point p, int density, Rect& changed) {
    BrushSettings& b = ctx.state.brush;
    RandomParams& params = ctx.state.random_params;
    RandomBytes& random = ctx.state.random;
    const int saved_size = b.size;
    std::array<int, 4> saved_spreads{};
    std::copy_n(params.p.begin(), spread_count, saved_spreads.begin());

    const int p6 = channel(params.p[5]);
    const int r = scatter_radius(p6);
    // Every dab takes its own size, density, spreads and offset. The default p6 of 64 gives four
    // dabs.
    const int dabs = p6 > 13 ? 4 : p6 > 9 ? 3 : p6 > 5 ? 2 : 1;
    // The scattered dabs mirror one random offset into the four quarters around the point.
    constexpr int signs[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (int n = 0; n < dabs; ++n) {
        b.size = jitter_size(saved_size, params.p[6], random);
        const int d = jitter_density(density, params.p[4], random);
        lower_spreads(params, saved_spreads, random);
        // Each offset is in 0..r-1, and r is at least 1. Dab n takes the nth sign pair, so four
        // dabs fall one in each quarter around p.
        const int o1 = random.next() % r, o2 = random.next() % r;
        const Point q{p.x + signs[n][0] * o1, p.y + signs[n][1] * o2};
        if (ctx.switches().rough_mode)
            rough_dab(ctx, routine, q, d, changed);
        else
            changed = rect_union(changed, plain_dab(ctx, routine, q.x, q.y, d, true));
    }
    // Size and spreads go back to their saved values, so the dabs that follow see the brush
    // unchanged.
    b.size = saved_size;
    std::copy(saved_spreads.begin(), saved_spreads.end(), params.p.begin());
}

void rough_dab(StrokeContext& ctx, KindRoutine routine, Point p, int density, Rect& changed) {
    const RandomParams& params = ctx.state.random_params;
    RandomBytes& random = ctx.state.random;
    // Size 20 gives a step of 6; a size of 0 or less gives 1.
    const int step = std::max(1, ctx.state.brush.size) / 4 + 1;
    const int p6 = channel(params.p[5]), p7 = channel(params.p[6]);
    // The default p6 of 64 gives 35 legs, each with 0..2 dabs.
    const int walks = p6 / 2 + 3;
    const Point moves[8] = {{step, 0},    {-step, 0},     {0, step},     {0, -step},
                            {step, step}, {-step, -step}, {-step, step}, {step, -step}};
    Point q = p;
    int fade = 1;
    int d = channel(density);
    for (int i = 0; i < walks; ++i) {
        const Point move = moves[random.next() % 8];
        const int n = random.next() % (p6 / 50 + 2);
        for (int m = 0; m < n; ++m) {
            changed = rect_union(changed, plain_dab(ctx, routine, q.x, q.y, d, true));
            q = {q.x + move.x, q.y + move.y};
        }
        // fade grows by (255 - p7) / walks on every leg, up to 255, so the density falls faster
        // toward the end of the walk.
        fade = std::min(255, (255 - p7) / walks + fade);
        d = blend_toward(d, 0, fade);
    }
}

}  // namespace tav
