// The kind dabs' row loops for any processor, pixel by pixel: the rule the vector builds are
// checked against.
#include <algorithm>
#include <array>

#include "brush/kind_dab_rows_builds.hpp"
#include "brush/tip_shape.hpp"
#include "filter/filter_pixel.hpp"

namespace tav::kind_row_builds {

namespace {

// The sums as filter_response makes them: every weight is within +-2^19, so nine weighted bytes
// sum in 32 bits, and the division truncates.
void response_row(const FilterResponseRow& row) {
    // Each output is a 3x3 kernel sum: tap t reads source row t / 3 at column x + t % 3, so each
    // source row needs count + 2 readable values. For example, tap 5 reads rows[1][x + 2]. A
    // divisor of 1 skips the division; any other divisor truncates toward zero, negative sums
    // included.
    for (int x = 0; x < row.count; ++x) {
        int sum = 0;
        for (int tap = 0; tap < 9; ++tap) sum += (*row.weights)[tap] * row.rows[tap / 3][x + tap % 3];
        row.out[x] = row.divisor == 1 ? sum : sum / row.divisor;
    }
}

// Splits interleaved four-byte pixels into one plane per byte, so pixel 2's second byte,
// pixels[9], lands in out[1][2].
void split_planes(const std::uint8_t* pixels, int count, const std::array<std::uint8_t*, 4>& out) {
    for (int x = 0; x < count; ++x)
        for (int c = 0; c < 4; ++c) out[c][x] = pixels[4 * x + c];
}

void filter_colour_row(const FilterFinishConstants& k, const std::uint8_t* pixels,
                       const std::array<const std::int32_t*, 4>& responses, std::uint8_t* out, int count) {
    // The per-pixel rule is built once per row from the constants; only fold stays outside it,
    // because it goes to finish_filter_channel, which turns channel's precomputed response at x
    // and the base into that channel's value.
    FilterPixelRule rule;
    rule.invert = k.invert;
    rule.grey = k.grey;
    rule.own_base = k.own_base;
    rule.paper = k.paper;
    rule.base = k.base;
    rule.density = k.density;
    const bool fold = k.fold;
    for (int x = 0; x < count; ++x) {
        const std::uint8_t* p = pixels + 4 * x;
        const Rgba c = filter_pixel_with(rule, Rgba{p[0], p[1], p[2], p[3]}, [&](int channel, int base) {
            return finish_filter_channel(responses[channel][x], base, fold);
        });
        std::uint8_t* o = out + 4 * x;
        // Each channel is narrowed to a byte by a plain cast.
        o[0] = static_cast<std::uint8_t>(c.r);
        o[1] = static_cast<std::uint8_t>(c.g);
        o[2] = static_cast<std::uint8_t>(c.b);
        o[3] = static_cast<std::uint8_t>(c.a);
    }
}

void shape_row(const std::uint8_t* values, int tip_shape, std::uint8_t* out, int count) {
    for (int x = 0; x < count; ++x)
        out[x] = static_cast<std::uint8_t>(shape_mask_value(values[x], tip_shape));
}

// The paper's steps of paper_strength, each at its level, then the tip.
void strength_rows(const RowStrengthConstants& k, const TipStrengthRows& rows) {
    for (int r = 0; r < rows.rows; ++r) {
        const TextureRow grain =
            rows.grain ? texture_row(rows.grain, rows.x, rows.y + r) : full_texture_row();
        const TextureRow paper =
            rows.paper ? texture_row(rows.paper, rows.x, rows.y + r) : full_texture_row();
        const std::int32_t* mask = rows.mask + r * rows.mask_step;
        const std::uint8_t* shaped = rows.shaped ? rows.shaped + r * rows.shaped_step : nullptr;
        for (int x = 0; x < rows.count; ++x) {
            // Outputs use the fixed pitch kind_row_room per row, while the mask and shaped inputs
            // advance by their own steps, so the caller's rows need not be packed.
            const int i = r * kind_row_room + x;
            const int v = mask[x];
            rows.mask_out[i] = static_cast<std::uint8_t>(v);
            // A null shaped row means the tip shape is worked out here from each mask value.
            const int tip = shaped ? shaped[x] : shape_mask_value(v, k.tip_shape);
            // Textures wrap every 128 columns: from 120 at x = 10 reads entry 130 & 127 = 2.
            const int g = grain.row[(grain.from + x) & 127], p = paper.row[(paper.from + x) & 127];
            // The strength goes through blend_toward three times: with the grain's density, then
            // with the paper's texture strength, then with the paper value OR tone_or; the result
            // feeds tip_strength with the tip value.
            int d = blend_toward(0, k.strength, blend_toward(g, 255, k.paper_density));
            d = blend_toward(0, d, blend_toward(p, 255, k.texture_strength));
            d = blend_toward(0, d, p | k.tone_or);
            rows.out[i] = static_cast<std::uint8_t>(tip_strength(true, tip, d));
        }
    }
}

// Byte c of bytes picks between the two sources for channel c: a nonzero byte takes fresh and a
// zero byte keeps old. So 0x000000ff takes only the first channel from fresh.
void put_bytes(std::uint8_t* out, std::uint32_t bytes, const Rgba& fresh, const Rgba& old) {
    const int f[4] = {fresh.r, fresh.g, fresh.b, fresh.a}, o[4] = {old.r, old.g, old.b, old.a};
    for (int c = 0; c < 4; ++c)
        out[c] = static_cast<std::uint8_t>((bytes >> (8 * c) & 255) != 0 ? f[c] : o[c]);
}

// One pixel of the blend pass: target t, colour pixel q, strength s.
template <KindBlend Blend>
Rgba paint_pixel_with(const KindPaintConstants& k, const Rgba& t, const std::uint8_t* q, int s) {
    // An OR value of 255 makes the colour's alpha no longer limit the strength, since q[3] | 255
    // is always 255.
    s = blend_toward(0, s, q[3] | k.gate_or);
    s = blend_toward(0, s, q[3] | k.stamp_or);
    const Rgba c{q[0], q[1], q[2], (q[3] & k.alpha_keep) | k.stamp_alpha};
    // pre holds the strength before the target-alpha mask, so an alpha-only pass ignores that
    // mask.
    const int pre = s;
    s = blend_toward(0, s, (t.a & k.mask_and) ^ k.mask_xor);
    if (k.alpha_only) return {t.r, t.g, t.b, blend_toward(t.a, c.a, pre)};
    Rgba n = blend_colour(Blend, t, c, s);
    n.a = blend_toward(t.a, c.a, s);
    if (k.extended_tone && !(c.r == 255 && c.g == 255 && c.b == 255)) {
        if (k.tone_keeps[0]) n.r = t.r;
        if (k.tone_keeps[1]) n.g = t.g;
        if (k.tone_keeps[2]) n.b = t.b;
    }
    return n;
}

template <KindBlend Blend>
void paint_row(const KindPaintConstants& k, const KindPaintRow& row) {
    for (int x = 0; x < row.count; ++x) {
        // Pixels outside the mask leave both the target and the stamp untouched.
        if (row.mask[x] == 0) continue;
        std::uint8_t* p = row.pixels + 4 * x;
        const Rgba t{p[0], p[1], p[2], p[3]};
        const Rgba n = paint_pixel_with<Blend>(k, t, row.colour + 4 * x, row.strength[x]);
        put_bytes(p, k.write_bytes, n, t);
        // The stamp gets the new value in the bytes set in stamp_new_bytes and the target's former
        // value in the rest.
        put_bytes(row.stamp + 4 * x, k.stamp_new_bytes, n, t);
    }
}

void lens_sums(const std::uint8_t* row, const std::uint8_t* below, int count, int in_row,
               std::int32_t* sums) {
    for (int b = 0; b < 4 * count; ++b) {
        // The neighbours on the right and, for those above or below that clamp into the row, at
        // the pixel; the left one only where it clamps to the pixel itself.
        sums[b] = in_row * row[b + 4] + (in_row - 1) * row[b] + (b < 4 ? in_row * row[b] : 0);
        // Only the untouched pixels to the right and below go into these sums; the left and upper
        // neighbours are added later as painted.
        if (below) sums[b] += below[b - 4] + below[b] + below[b + 4];
    }
}

void lens_strengths(const KindPaintConstants& k, const std::uint8_t* pixels, const std::uint8_t* strength,
                    int count, std::uint8_t* out) {
    for (int x = 0; x < count; ++x) {
        const int s = blend_toward(0, strength[x], (pixels[4 * x + 3] & k.mask_and) ^ k.mask_xor);
        // In alpha-only mode the colour channels get strength 0, and the alpha channel gets the
        // strength before the target-alpha mask, as in paint_pixel_with.
        const auto colour = static_cast<std::uint8_t>(k.alpha_only ? 0 : s);
        out[4 * x] = out[4 * x + 1] = out[4 * x + 2] = colour;
        out[4 * x + 3] = static_cast<std::uint8_t>(k.alpha_only ? strength[x] : s);
    }
}

// Row by row, pixel by pixel, reading the neighbours above and on the left as painted.
void lens_dab(const KindPaintConstants& k, const LensDab& d) {
    for (int r = 0; r < d.rows; ++r) {
        std::uint8_t* row = d.pixels + r * d.pixel_step;
        // The weight for the left and same-row neighbours; sums was built with the same value.
        const int m = d.in_row(r);
        for (int x = 0; x < d.count; ++x) {
            const int i = r * kind_row_room + x;
            if (d.masks[i] == 0) continue;
            std::uint8_t* p = row + 4 * x;
            const std::uint8_t* s = d.strengths + 4 * i;
            int mean[4];
            for (int c = 0; c < 4; ++c) {
                int sum = d.sums[4 * i + c];
                // The left pixel is read after it was painted in this pass, so the lens spreads
                // along the row.
                if (x > 0) sum += m * p[c - 4];
                if (r > 0) {
                    const std::uint8_t* up = row - d.pixel_step;
                    // The row above is already painted because rows go in order; its indices clamp
                    // at both ends of the row.
                    sum += up[4 * std::max(x - 1, 0) + c] + up[4 * x + c] +
                           up[4 * std::min(x + 1, d.count - 1) + c];
                }
                // Truncating division: a sum of 1023 gives 127.
                mean[c] = sum / 8;
            }
            const Rgba t{p[0], p[1], p[2], p[3]};
            Rgba fresh{blend_toward(t.r, mean[0], s[0]), blend_toward(t.g, mean[1], s[1]),
                       blend_toward(t.b, mean[2], s[2]), blend_toward(t.a, mean[3], s[3])};
            // Extended tone leaves the other channels alone, except under a white colour.
            if (k.extended_tone && !k.alpha_only && !(mean[0] == 255 && mean[1] == 255 && mean[2] == 255)) {
                if (k.tone_keeps[0]) fresh.r = t.r;
                if (k.tone_keeps[1]) fresh.g = t.g;
                if (k.tone_keeps[2]) fresh.b = t.b;
            }
            put_bytes(p, k.write_bytes, fresh, t);
            put_bytes(d.stamp + r * d.stamp_step + 4 * x, k.stamp_new_bytes, fresh, t);
        }
    }
}

inline Rgba load_pixel(const std::uint8_t* p) {
    return {p[0], p[1], p[2], p[3]};
}

// Kind 20 darkens and 21 lightens each channel by its own former value, 11 moves toward the
// current colour; all three raise the alpha.
template <SmudgeRowKind Kind>
void shade_where_opaque(const SmudgeRowConstants& k, Rgba& n, const Rgba& t, int q) {
    int* c[3] = {&n.r, &n.g, &n.b};
    const int c0[3] = {t.r, t.g, t.b};
    const int colour[3] = {k.colour.r, k.colour.g, k.colour.b};
    for (int ch = 0; ch < 3; ++ch) {
        int& v = *c[ch];
        // The inner blend pulls toward 0 by 255 minus the former channel value, so darker channels
        // pull harder; spread_light pulls toward 255 the same way, and the colour kind pulls
        // toward the colour by 255 minus its value.
        if constexpr (Kind == SmudgeRowKind::spread_dark)
            v = blend_toward(v, blend_toward(v, 0, 255 - c0[ch]), q);
        else if constexpr (Kind == SmudgeRowKind::spread_light)
            v = blend_toward(v, blend_toward(v, 255, 255 - c0[ch]), q);
        else
            v = blend_toward(v, blend_toward(v, colour[ch], 255 - colour[ch]), q);
    }
    n.a = blend_toward(n.a, blend_toward(n.a, 255, t.a), q);
}

template <SmudgeRowKind Kind>
void smudge_row(const SmudgeRowConstants& k, const SmudgeRow& row) {
    // Bytes in either keep mask take the target's value over the smudged one.
    const std::uint32_t keep = k.tone_keep_bytes | k.keep_bytes;
    for (int x = 0; x < row.count; ++x) {
        std::uint8_t* p = row.pixels + 4 * x;
        std::uint8_t* carried = row.carried + 4 * x;
        const Rgba t = load_pixel(p), c = load_pixel(carried);
        // The weight counts only under the mask, so masked-out pixels are never painted.
        const int w = row.mask[x] != 0 ? row.weight[x] : 0;
        if (w != 0) {
            int s = blend_toward(0, row.strength[x], (t.a & k.mask_and) ^ k.mask_xor);
            int a = blend_toward(t.a, c.a, s);
            int opacity = t.a;
            if constexpr (Kind == SmudgeRowKind::smudge_colour) {
                // Colour smudge blends the alpha toward the carried colour twice, and scales the
                // shading opacity by the weight instead of the strength.
                a = blend_toward(a, c.a, s);
                opacity = blend_toward(0, t.a, w);
            } else {
                s = blend_toward(0, s, w);
            }
            Rgba n{blend_toward(t.r, c.r, s), blend_toward(t.g, c.g, s), blend_toward(t.b, c.b, s), a};
            // The shading amount is a fifth of the opacity, so 255 gives 51. Plain smudge and
            // fully transparent targets skip it.
            if (Kind != SmudgeRowKind::smudge && t.a != 0) shade_where_opaque<Kind>(k, n, t, opacity / 5);
            Rgba kept;
            std::uint8_t bytes[4];
            put_bytes(bytes, keep, t, n);
            kept = load_pixel(bytes);
            put_bytes(p, k.write_bytes, kept, t);
            put_bytes(row.stamp + 4 * x, 0xffffffffu, kept, t);
        } else if (row.mask[x] != 0) {
            // A masked pixel with zero weight still records its unchanged value in the stamp.
            put_bytes(row.stamp + 4 * x, 0xffffffffu, t, t);
        }
        // Each pixel's carried entry becomes the target as it was before this pass, whether or not
        // it was painted.
        put_bytes(carried, 0xffffffffu, t, t);
    }
}

}  // namespace

// KindRowLoops is filled by position, and so are the paint and smudge arrays, so the order here
// must match the order of the struct's members and of the indices its users pick by.
const KindRowLoops plain = {
    shape_row,
    strength_rows,
    {paint_row<KindBlend::normal>, paint_row<KindBlend::lighten>, paint_row<KindBlend::darken>,
     paint_row<KindBlend::maximum>, paint_row<KindBlend::minimum>, paint_row<KindBlend::white_out>,
     paint_row<KindBlend::black_out>},
    {smudge_row<SmudgeRowKind::smudge>, smudge_row<SmudgeRowKind::smudge_colour>,
     smudge_row<SmudgeRowKind::spread_dark>, smudge_row<SmudgeRowKind::spread_light>},
    lens_dab,
    lens_sums,
    lens_strengths,
    response_row,
    split_planes,
    filter_colour_row};

}  // namespace tav::kind_row_builds
