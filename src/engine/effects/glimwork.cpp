/*
 * Computes glimwork's effects on an RGBA layer and the preview that shows them. glim_open builds a
 * GlimTool from the remembered choices, the brush and the layer, and loads table 0; glim_run then
 * gets one colour per pixel from glim_effect_colour, dispatched by the chosen kind, and hands it
 * to RunTarget::put, which blends it through glim_combine into `result`, or for a trial run into
 * the `trial` preview only. Kind 9 instead goes through hole_run, which traces lines out from a
 * centre. `before` holds the state a run starts from: a full run first copies `result` into it on
 * the plane in use, glim_undo copies it back and glim_fix sets it to `result`.
 */
#include "effects/glimwork.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/blend.hpp"

namespace tav {

namespace {

using Entry = GlimTable::Entry;
constexpr double pi = std::numbers::pi;

// Typed parameters may be anything: a value that is not a number counts as 0 and the rest are
// held to a range where every formula stays finite.
double usable(double v) {
    // NaN and infinities count as 0; 1e9 is held at 1e6.
    if (!std::isfinite(v)) return 0;
    return std::clamp(v, -1e6, 1e6);
}

int truncated(double v) {
    // Truncates toward zero: -2.7 gives -2.
    return static_cast<int>(usable(v));
}

// A sample coordinate held inside 0 .. side - 1 and truncated.
int clamped_coordinate(double v, int side) {
    // The negated test also sends NaN to 0; v = side gives side - 1.
    if (!(v > 0)) return 0;
    if (v >= side - 1) return side - 1;
    return static_cast<int>(v);
}

long long positive_mod(long long v, long long m) {
    // The % operator keeps the sign of v, so -3 mod 256 is first -3 and then 253.
    const long long r = v % m;
    return r < 0 ? r + m : r;
}

// floor(32 t) mod 32 as a weight, and the integer step between two entries weighted by it.
int step32(int a, int b, int f) {
    // f runs 0..31: a = 0, b = 64, f = 16 gives 32, and a = 64, b = 0, f = 1 gives 62 since the
    // division truncates toward zero.
    return a + (b - a) * f / 32;
}

Entry interpolate(const Entry& a, const Entry& b, int f) {
    Entry out{};
    for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>(step32(a[c], b[c], f));
    return out;
}

Entry pixel_of(const RgbaBuffer& image, int x, int y) {
    const std::uint8_t* p = image.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// The range in image pixels with its corners in order.
GlimRange ordered(const GlimRange& r) {
    // The range's corners may come in either order.
    return {std::min(r.x0, r.x1), std::min(r.y0, r.y1), std::max(r.x0, r.x1), std::max(r.y0, r.y1)};
}

// Whether the light kinds measure against the range.
bool uses_range(const GlimTool& tool) {
    if (!tool.range) return false;
    const int kind = tool.choices.kind;
    // With a range set, range_reference or param 1 exactly 1 picks it for every kind; kinds 3..6
    // also use it when the centre follows the range.
    if (tool.range_reference || usable(tool.choices.params[0]) == 1) return true;
    return kind >= 3 && kind <= 6 && tool.centre_follows;
}

// The factors (p, q, bx, by) that make a rotation follow the range's ellipse.
std::array<double, 4> ellipse_factors(const GlimTool& tool) {
    if (!tool.range_reference || !tool.range) return {1, 1, 1, 1};
    const GlimRange r = ordered(*tool.range);
    const double wr = r.x1 - r.x0 + 1, hr = r.y1 - r.y0 + 1;
    // The shorter side is stretched to the longer: a range 100 wide and 200 high gives {2, 1, 0.5,
    // 1}, and p times bx is 1 so mapping back lands on the same pixel.
    if (wr < hr) return {hr / wr, 1, wr / hr, 1};
    return {1, wr / hr, 1, hr / wr};
}

// The circle colour at a position along the table, the index held within the table.
Entry circle_at(const GlimTable& table, double position) {
    if (!(position > 0)) position = 0;
    const int k = static_cast<int>(std::min(position, 255.0));
    // The fraction in 32nds: position 10.5 gives k 10 and f 16, halfway between entries 1034 and
    // 1035; positions from 255 on give the last entry.
    const int f = static_cast<int>(std::fmod(std::floor(32 * std::min(position, 256.0)), 32.0));
    const int next = std::min(k + 1, 255);
    return interpolate(table.first[GlimTable::circle_first + k], table.first[GlimTable::circle_first + next],
                       f);
}

// Kind 1 returns the focus-line colour, kind 2 the circle colour; kinds 5 and 6 take the focus or
// circle RGB with the product of both alphas, kinds 3 and 4 mix both. Param 4 scales the circle
// distance and its sign reads the circle table backwards.
Entry light_colour(const GlimTool& tool, const GlimTable& table, int x, int y) {
    const int kind = tool.choices.kind;
    const double p4 = usable(tool.choices.params[3]);
    Entry focus{}, circle{};
    if (kind == 1 || (kind >= 3 && kind <= 6)) {
        const GlimRect rect = glim_reference_rect(tool);
        focus = glim_focus_colour(table, glim_focus_position(rect, tool.centre.x, tool.centre.y, x, y));
        if (kind == 1) return focus;
    }
    const double d = glim_circle_distance(tool, x, y) * std::abs(p4);
    circle = glim_circle_colour(table, d, p4 < 0);
    if (kind == 2) return circle;
    if (kind == 5 || kind == 6) {
        Entry out = kind == 5 ? focus : circle;
        // Alphas multiply: 200 and 128 give 100.
        out[3] = static_cast<std::uint8_t>(focus[3] * circle[3] / 255);
        return out;
    }
    // Kinds 3 and 4: the focus lines and the circle, with the centre's glow and the streaks'
    // strength falling off with the distance.
    const bool inside = d >= 0 && d < 255;
    // Outside the circle table's span both weights are 0; glim_falloff returns 0..255, so at d = 0
    // with param 2 = 1 the centre weight is 255.
    const int w_centre = inside ? 255 - glim_falloff(usable(tool.choices.params[1]), d) : 0;
    const int w_streak = inside ? 255 - glim_falloff(usable(tool.choices.params[2]), d) : 0;
    Entry out{};
    for (int c = 0; c < 3; ++c)
        out[c] = static_cast<std::uint8_t>(kind == 3 ? blend_toward(focus[c], circle[c], circle[3])
                                                     : blend_toward(circle[c], focus[c], circle[3]));
    // The focus alpha is weakened by the streak weight, then the circle alpha is added on top: a =
    // 100 with circle alpha 128 gives 100 + 155 * 128 / 255 = 177.
    int a = blend_toward(focus[3], 0, 255 - w_streak);
    a = a + (255 - a) * circle[3] / 255;
    out[3] = static_cast<std::uint8_t>(a);
    for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>(blend_toward(out[c], 255, w_centre));
    return out;
}

// Param 1 picks the path (0 horizontal, 1 vertical, 2 along the angle in param 2 degrees, 3 toward
// the centre, 4 round the centre, 5 round it and along the radius), param 3 the strength and param
// 4 how far the pixel's alpha drives the offsets; the result is the truncated mean of the samples
// from `before`.
Entry blur_colour(const GlimTool& tool, int x, int y) {
    const RgbaBuffer& image = tool.before;
    const int w = image.width, h = image.height;
    const auto& p = tool.choices.params;
    // Strength beyond a few hundred only costs time: every sample already lies at the border.
    const double c = std::min(std::max(usable(p[2]), 0.0), 200.0);
    const int n = truncated(p[0]);
    const double theta = usable(p[1]);
    const double k = usable(p[3]);
    const int alpha = image.at(x, y)[3];
    // With k > 0 the offsets grow with the pixel's transparency, with k < 0 with its opacity and
    // in the other direction; k = 0 leaves them as they are.
    const auto af = [k, alpha](double v) {
        if (k > 0) return v * (255 - alpha) / 255 * k;
        if (k < 0) return v * alpha / 255 * k;
        return v;
    };
    if (n < 0 || n > 5) return pixel_of(image, x, y);
    const double cx = tool.centre.x, cy = tool.centre.y;
    // Integer halves squared: a 200 by 100 image gives 100 * 100 + 50 * 50 = 12500, and the value
    // is at least 1.
    const double dg =
        std::max(1.0, static_cast<double>(w / 2) * (w / 2) + static_cast<double>(h / 2) * (h / 2));
    const auto [fp, fq, bx, by] = ellipse_factors(tool);
    const double u = (cx - x) * fp, v = (cy - y) * fq;
    // Measured from the y axis to match the sin and cos below: with turn 0 the rotation path
    // returns exactly to (x, y), since fp * bx and fq * by are 1.
    const double phi = std::atan2(u, v);
    const double rho0 = std::sqrt(u * u + v * v);
    // Degrees to radians, halved, and spread over 2000 units of f * g.
    const double turn = af(theta * 2 * pi / 360 / 2000);

    long long sum[4] = {0, 0, 0, 0};
    long long count = 0;
    double g = c;
    // With strength c, f runs from c / 2 to below 2c while g grows by one per sample, so offsets
    // grow faster than linearly; c = 10 gives 15 values of f and 30 samples, and c = 0 gives none,
    // which keeps the pixel.
    for (double f = c / 2; f < 2 * c; f += 1) {
        for (int side = -1; side <= 1; side += 2) {
            const double t = side * f * g / 50;
            double sx = x, sy = y;
            switch (n) {
                case 0:
                    sx += af(t * k);
                    break;
                case 1:
                    sy += af(t * k);
                    break;
                case 2:
                    sx += af(t * std::cos(theta * pi / 180));
                    sy += af(t * std::sin(theta * pi / 180));
                    break;
                case 3: {
                    // The shift grows with the square of f * g and points along the vector to the
                    // centre, scaled down by the squared half-diagonal.
                    const double s = af(2 * (f * g) * (f * g) * k);
                    sx += s * side * (cx - x) / (50 * dg);
                    sy += s * side * (cy - y) / (50 * dg);
                    break;
                }
                default: {
                    const double rho = n == 5 ? rho0 + t * k : rho0;
                    const double a = turn * f * g * side + phi;
                    sx = cx - std::sin(a) * rho * bx;
                    // A point on the rotated ellipse round the centre, with the factors from
                    // ellipse_factors.
                    sy = cy - std::cos(a) * rho * by;
                    break;
                }
            }
            // Samples past the border read the edge pixel.
            const std::uint8_t* s = image.at(clamped_coordinate(sx, w), clamped_coordinate(sy, h));
            for (int ch = 0; ch < 4; ++ch) sum[ch] += s[ch];
            ++count;
            g += 1;
        }
    }
    if (count == 0) return pixel_of(image, x, y);
    Entry out{};
    for (int ch = 0; ch < 4; ++ch) out[ch] = static_cast<std::uint8_t>(sum[ch] / count);
    return out;
}

// Param 1 picks the mode, param 2 the radius (at least 1), param 3 the twist; pixels farther than
// the radius from the centre keep their own colour, the others read `before` at a rotated,
// possibly moved point.
Entry swirl_colour(const GlimTool& tool, int x, int y) {
    const RgbaBuffer& image = tool.before;
    const auto& p = tool.choices.params;
    const double radius = std::max(1.0, usable(p[1]));
    const double twist = usable(p[2]);
    const int mode = truncated(p[0]);
    const double dx = x - tool.centre.x, dy = y - tool.centre.y;
    const double r = std::sqrt(dx * dx + dy * dy);
    if (r > radius) return pixel_of(image, x, y);
    double rotation = 0, from = r;
    if (mode == 0) {
        // The twist falls to 0 at the radius: radius 100, twist 1 and r 90 give 10³ * 91 * 1e-6 =
        // 0.091 radians.
        rotation = std::pow(radius - r, 3) * (r * twist + twist) * 1e-6;
    } else {
        // Inside the black hole's radius nothing is left.
        if (mode > 0 && r < mode) return {0, 0, 0, 0};
        // A positive mode is the hole's radius; the ring between it and the radius is pulled
        // inward: r = mode reads the centre, r = radius reads itself.
        const double scaled = (radius - r) * radius / (radius - mode);
        rotation = std::pow(scaled, 3) * twist * 1e-5;
        // A negative mode pushes samples outward instead: with mode -20 and radius 100, r = 0
        // reads 20 from the centre, r = 50 reads 60, r = 100 reads 100.
        from = mode > 0 ? radius - scaled : (radius + mode) * r / radius - mode;
    }
    const double angle = std::atan2(dy, dx) + rotation;
    const double sx = tool.centre.x + std::cos(angle) * from;
    const double sy = tool.centre.y + std::sin(angle) * from;
    return pixel_of(image, clamped_coordinate(sx, image.width), clamped_coordinate(sy, image.height));
}

// Kind 10 runs the phase down the rows and shifts along them, kind 11 the other way round; params
// 1..4 are the wavelength, the amplitude and the two offsets.
Entry wave_colour(const GlimTool& tool, const GlimTable& table, int x, int y) {
    const RgbaBuffer& image = tool.before;
    const auto& p = tool.choices.params;
    const bool across = tool.choices.kind == 10;  // "横波": the phase runs down the rows
    const double p1 = usable(p[0]);
    // A quarter wavelength of at least 1: param 1 = 40 gives h 10 and a wavelength of 40.
    const int h = std::max(1, truncated(p1) / 4);
    const long long wavelength = 4LL * h;
    const double amplitude = truncated(p[1]);
    const int ox = glim_wave_offset(truncated(p[2]), image.width);
    const int oy = glim_wave_offset(truncated(p[3]), image.height);
    const long long m = across ? y - oy : x - ox;
    const long long o = across ? x - ox : y - oy;
    // The phase lies in 0 .. wavelength - 1 even for pixels before the offset.
    const double r = static_cast<double>(positive_mod(m, wavelength));
    const double hh = h;
    double u = 0;
    // Four quarter-circle arcs make one period: u falls from h to 0, on to -h, back to 0 and up to
    // h, meeting at each joint.
    if (r < hh)
        u = std::sqrt(hh * hh - r * r);
    else if (r < 2 * hh)
        u = -std::sqrt(std::max(0.0, hh * hh - (2 * hh - r) * (2 * hh - r)));
    else if (r < 3 * hh)
        u = -std::sqrt(std::max(0.0, hh * hh - (r - 2 * hh) * (r - 2 * hh)));
    else
        u = std::sqrt(std::max(0.0, hh * hh - (4 * hh - r) * (4 * hh - r)));
    // A wavelength under one pixel would make the displacement unbounded.
    const long long w = static_cast<long long>(o + 2 * amplitude * u / std::max(p1, 1.0));
    // Run mode 0 paints a table colour instead of moving pixels: entries 0..255 for kind 10,
    // 256..511 for kind 11, indexed by the displacement mod 256.
    if (tool.choices.run_mode == 0) {
        const int block = across ? 0 : 1;
        return table.first[block * 256 + positive_mod(w, 256)];
    }
    // Otherwise the pixel reads the shifted point, wrapping round the image's edges; param 1 = 40,
    // amplitude 10 and u = 10 shift it by 2 * 10 * 10 / 40 = 5.
    const long long sx = across ? w : m, sy = across ? m : w;
    return pixel_of(image, static_cast<int>(positive_mod(sx, image.width)),
                    static_cast<int>(positive_mod(sy, image.height)));
}

// The run's pixels: the area in image pixels and, for a trial run, the preview grid.
struct RunArea {
    // The default is empty (x1 < x0), which runs nothing.
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive
    bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

RunArea run_area(const GlimTool& tool, bool whole, bool trial) {
    const int w = tool.before.width, h = tool.before.height;
    RunArea a{0, 0, w - 1, h - 1};
    if (!whole) {
        // A range run without a range has nothing to do.
        if (!tool.range) return {};
        const GlimRange r = ordered(*tool.range);
        a = {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, w - 1), std::min(r.y1, h - 1)};
    }
    // A trial only computes the image pixels the preview shows: scroll times magnification up to
    // one short of (scroll + side) times magnification.
    if (trial) {
        const int mag = tool.magnification;
        a.x0 = std::max(a.x0, tool.scroll.x * mag);
        a.y0 = std::max(a.y0, tool.scroll.y * mag);
        a.x1 = std::min(a.x1, (tool.scroll.x + glim_preview_side) * mag - 1);
        a.y1 = std::min(a.y1, (tool.scroll.y + glim_preview_side) * mag - 1);
    }
    return a;
}

// Where a computed pixel goes: the result image, or the preview square of a trial run.
struct RunTarget {
    GlimTool& tool;
    const std::uint8_t* paper;
    bool trial;

    // A full run blends straight into `result`; a trial blends into a copy of the result pixel,
    // shows it opaque in `trial` (as grey from alpha on the alpha plane) and leaves `result`
    // untouched.
    void put(int x, int y, const Entry& effect) {
        const std::uint8_t* before = tool.before.at(x, y);
        std::uint8_t* own = tool.result.at(x, y);
        if (!trial) {
            glim_combine(tool, paper, x, y, effect, before, own[3], own);
            return;
        }
        const int mag = tool.magnification;
        // Only pixels on the magnification grid have a preview pixel.
        if (x % mag != 0 || y % mag != 0) return;
        const int px = x / mag - tool.scroll.x, py = y / mag - tool.scroll.y;
        if (!tool.trial.contains(px, py)) return;
        std::uint8_t out[4] = {own[0], own[1], own[2], own[3]};
        glim_combine(tool, paper, x, y, effect, before, own[3], out);
        std::uint8_t* shown = tool.trial.at(px, py);
        if (tool.plane == GlimPlane::alpha) {
            shown[0] = shown[1] = shown[2] = out[3];
            shown[3] = 255;
        } else {
            shown[0] = out[0];
            shown[1] = out[1];
            shown[2] = out[2];
            shown[3] = 255;
        }
    }
};

// The hole: lines from the centre to every point of a circle, each pixel computed once.
void hole_run(GlimTool& tool, const GlimTable& table, RunArea area, RunTarget& target,
              const WorkProgress& progress) {
    RgbaBuffer& image = tool.before;
    const int w = image.width, h = image.height;
    const auto& p = tool.choices.params;
    const double p4 = usable(p[3]);
    // Nonzero param 2 reads colours from the image unrolled round the centre instead of from the
    // circle table; param 3 shifts the columns, param 4 scales the distance and its sign turns the
    // rows over.
    const bool wrap = usable(p[1]) != 0;
    const double column_shift = truncated(p[2]);
    double cx = 0, cy = 0, base = 0;
    // Centre and base come from the range when it is used, otherwise from (scroll + 128) times the
    // magnification and the image's longer side.
    if (tool.range && (tool.range_reference || usable(p[0]) == 1)) {
        const GlimRange r = ordered(*tool.range);
        cx = (r.x0 + r.x1) / 2;
        cy = (r.y0 + r.y1) / 2;
        base = std::max(r.x1 - r.x0 + 1, r.y1 - r.y0 + 1) / 2;
    } else {
        cx = (tool.scroll.x + 128) * tool.magnification;
        cy = (tool.scroll.y + 128) * tool.magnification;
        base = std::max(w, h);
    }
    // Past this the lines only repeat pixels already computed, and the trace would take minutes.
    const int radius = static_cast<int>(std::clamp(tool.size * base / 128, 0.0, 8192.0));
    // Plain copies: lambdas below use them, and structured bindings cannot be captured everywhere.
    const std::array<double, 4> factors = ellipse_factors(tool);
    const double bx = factors[2], by = factors[3];
    // Bit 0 of each alpha in `before` marks a pixel as computed; clearing it first lets every
    // pixel be written once in this run, with both centres sharing the marks. The set bits stay in
    // `before` and in the colours read from it.
    for (std::size_t i = 3; i < image.bytes.size(); i += 4) image.bytes[i] &= 0xfe;

    const auto colour_at = [&](int x, int y, double centre_x, double length) -> Entry {
        const double dx = x - centre_x, dy = y - cy;
        const double rho = std::sqrt(dx * dx + dy * dy) * std::abs(p4);
        // The point's fraction of the line's length, 0 for a line shorter than a pixel.
        const double share = length >= 1 ? rho / length : 0;
        if (!wrap) return circle_at(table, 256 * share);
        double row = h * share;
        if (p4 < 0) row = h - row;
        const double alpha_dir = std::atan2(dx, dy);
        // The angle from the y axis sets the column: straight down (dx 0, dy > 0) gives w + shift,
        // which wraps to column shift.
        const double column = w / 2.0 * alpha_dir / pi + w + column_shift;
        const double row_floor = std::floor(row), column_floor = std::floor(column);
        // Bilinear interpolation in 32nds, wrapping at the image's edges.
        const int fr = static_cast<int>((row - row_floor) * 32),
                  fc = static_cast<int>((column - column_floor) * 32);
        const int r0 = static_cast<int>(positive_mod(static_cast<long long>(row_floor), h));
        const int c0 = static_cast<int>(positive_mod(static_cast<long long>(column_floor), w));
        const int r1 = (r0 + 1) % h, c1 = (c0 + 1) % w;
        const Entry top = interpolate(pixel_of(image, c0, r0), pixel_of(image, c1, r0), fc);
        const Entry bottom = interpolate(pixel_of(image, c0, r1), pixel_of(image, c1, r1), fc);
        return interpolate(top, bottom, fr);
    };

    const auto line_to = [&](double centre_x, int ox, int oy) {
        const double ex = ox * bx, ey = oy * by;
        const double length = std::sqrt(ex * ex + ey * ey);
        // One step per pixel along the longer axis.
        const int steps = static_cast<int>(std::max(std::abs(ex), std::abs(ey)));
        // Only the part of the line over the area is walked.
        double lo = 0, hi = steps;
        const auto clip = [&](double start, double delta, int a0, int a1) {
            if (steps == 0) return;
            const double per = delta / steps;
            if (per == 0) {
                // A coordinate that does not change and lies outside the area by more than a pixel
                // leaves the line empty (hi = -1).
                if (start < a0 - 1 || start > a1 + 1) hi = -1;
                return;
            }
            // The range of steps over which this coordinate stays within the area, one pixel of
            // margin each side.
            double t0 = (a0 - 1 - start) / per, t1 = (a1 + 1 - start) / per;
            if (t0 > t1) std::swap(t0, t1);
            lo = std::max(lo, t0);
            hi = std::min(hi, t1);
        };
        clip(centre_x, ex, area.x0, area.x1);
        clip(cy, ey, area.y0, area.y1);
        for (int i = std::max(0, static_cast<int>(lo)); i <= static_cast<int>(std::min<double>(hi, steps));
             ++i) {
            // A zero-length line is the centre point alone.
            const double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
            const int x = static_cast<int>(std::lround(centre_x + ex * t));
            const int y = static_cast<int>(std::lround(cy + ey * t));
            if (!area.contains(x, y)) continue;
            std::uint8_t* b = image.at(x, y);
            // Already computed from an earlier line or from the other centre.
            if (b[3] & 1) continue;
            target.put(x, y, colour_at(x, y, centre_x, length));
            b[3] |= 1;
        }
    };

    // An octant has about radius / sqrt(2) steps; each centre is half the work.
    const double octant_steps = std::max(1.0, radius * 0.7072);
    int centre_pass = 0;
    // Two centres one pixel apart; the second only writes pixels the first left unmarked.
    for (const double centre_x : {cx, cx + 1}) {
        // Midpoint circle, one octant mirrored eight ways.
        int ox = radius, oy = 0, err = 1 - radius;
        while (ox >= oy) {
            const int pts[8][2] = {{ox, oy},   {oy, ox},   {-oy, ox}, {-ox, oy},
                                   {-ox, -oy}, {-oy, -ox}, {oy, -ox}, {ox, -oy}};
            for (const auto& pt : pts) line_to(centre_x, pt[0], pt[1]);
            ++oy;
            if (progress && oy % rows_per_progress_report == 0)
                progress((centre_pass + std::min(1.0, oy / octant_steps)) / 2);
            if (err < 0) {
                err += 2 * oy + 1;
            } else {
                --ox;
                err += 2 * (oy - ox) + 1;
            }
        }
        ++centre_pass;
    }
    if (progress) progress(1);
}

}  // namespace

// The range when uses_range says so, otherwise the preview's square in image pixels.
GlimRect glim_reference_rect(const GlimTool& tool) {
    if (uses_range(tool)) {
        const GlimRange r = ordered(*tool.range);
        return {static_cast<double>(r.x0), static_cast<double>(r.y0), static_cast<double>(r.x1),
                static_cast<double>(r.y1)};
    }
    const double side = static_cast<double>(glim_preview_side) * tool.magnification;
    const double left = static_cast<double>(tool.scroll.x) * tool.magnification;
    const double top = static_cast<double>(tool.scroll.y) * tool.magnification;
    return {left, top, left + side, top + side};
}

double glim_focus_position(GlimRect rect, double cx, double cy, double x, double y) {
    double dx = x - cx, dy = y - cy;
    // The centre itself looks straight up.
    if (dx == 0 && dy == 0) dy = -1;
    const double width = std::max(rect.right - rect.left, 1.0);
    const double height = std::max(rect.bottom - rect.top, 1.0);
    const double inf = std::numeric_limits<double>::infinity();
    // Ray parameters to reach the vertical and the horizontal side ahead; infinite along an axis
    // the ray does not move on.
    const double sx = dx > 0 ? (rect.right - cx) / dx : dx < 0 ? (rect.left - cx) / dx : inf;
    const double sy = dy > 0 ? (rect.bottom - cy) / dy : dy < 0 ? (rect.top - cy) / dy : inf;
    // Through a corner the ray counts as hitting the top or bottom side.
    if (sy <= sx) {
        const double hx = cx + sy * dx;
        if (dy < 0) return 256 * (hx - rect.left) / width;
        return 512 + 256 * (rect.right - hx) / width;
    }
    const double hy = cy + sx * dy;
    if (dx > 0) return 256 + 256 * (hy - rect.top) / height;
    return 768 + 256 * (rect.bottom - hy) / height;
}

GlimTable::Entry glim_focus_colour(const GlimTable& table, double t) {
    // Anything outside 0..1024, NaN included, is transparent black.
    if (!(t >= 0 && t < GlimTable::focus_entries)) return {0, 0, 0, 0};
    const int i = static_cast<int>(t);
    const int f = static_cast<int>(static_cast<long long>(std::floor(32 * t)) % 32);
    // Entry 1023 interpolates toward entry 0.
    return interpolate(table.first[i], table.first[(i + 1) % GlimTable::focus_entries], f);
}

GlimTable::Entry glim_circle_colour(const GlimTable& table, double d, bool reversed) {
    constexpr int base = GlimTable::circle_first;
    // Outside 0..255, NaN included, the last circle entry, or the first when reversed.
    if (!(d >= 0 && d < 255)) return table.first[base + (reversed ? 0 : 255)];
    const int whole = static_cast<int>(d);
    const int f = static_cast<int>(static_cast<long long>(std::floor(32 * d)) % 32);
    // Reversed reads from the end backward: d = 10.25 gives k 245, next 244 and f 8.
    const int k = reversed ? std::max(255 - whole, 0) : whole;
    const int next = reversed ? std::max(k - 1, 0) : std::min(k + 1, 255);
    return interpolate(table.first[base + k], table.first[base + next], f);
}

// Distance in circle table units, divided by size + 1. With the range it is measured on the
// range's ellipse: width 100, dx 50, dy 0 and size 127 give 128 * 256 / 128 = 256; without it, 64
// pixels at size 127 give 64 * 20 / 128 = 10.
double glim_circle_distance(const GlimTool& tool, int x, int y) {
    const double dx = std::abs(x - tool.centre.x), dy = std::abs(y - tool.centre.y);
    const double size = std::max(tool.size, 0) + 1;
    if (uses_range(tool)) {
        const GlimRange r = ordered(*tool.range);
        double width = r.x1 - r.x0 + 1, height = r.y1 - r.y0 + 1;
        // "正方形" makes a circle of the range's ellipse: the shorter side counts as the longer.
        if (tool.square && tool.centre_follows) width = height = std::max(width, height);
        const double ex = 256 * dx / width, ey = 256 * dy / height;
        return std::sqrt(ex * ex + ey * ey) * 256 / size;
    }
    return std::sqrt(dx * dx + dy * dy) * 20 / size;
}

// A weight of 0..255 from distance d and shape s. Negative s gives 255 everywhere; s up to 1 rises
// linearly to 255 at d = 255 s (s = 0.5, d = 51 gives 102); above 1 it stays 0 up to 255 (s - 1),
// then rises to 255 at d = 255 (s = 1.2, d = 153 gives 127); from s = 2 on it is 0.
int glim_falloff(double s, double d) {
    double v = 0;
    if (s < 0) {
        v = 255;
    } else if (s <= 1) {
        if (d > 255 * s)
            v = 255;
        else
            v = s > 0 ? 255 * d / (255 * s) : 0;
    } else {
        const double inner = 255 * (s - 1);
        const double span = 255 - inner;
        v = d < inner || span <= 0 ? 0 : 255 * (d - inner) / span;
    }
    // Negative and NaN become 0, and the weight is capped at 255.
    if (!(v > 0)) return 0;
    return static_cast<int>(std::min(v, 255.0));
}

// Positive offsets become offset % size - size, in -size..-1: offset 30 on 100 pixels gives -70;
// zero or negative offsets stay.
int glim_wave_offset(int offset, int size) {
    if (offset <= 0 || size <= 0) return offset;
    return offset % size - size;
}

std::optional<GlimTable::Entry> glim_effect_colour(const GlimTool& tool, const GlimTable& table, int x,
                                                   int y) {
    // Kind 0 is the pen colour; kind 9 gives nothing because hole_run draws it, and unknown kinds
    // give nothing, which leaves the pixel as it was.
    switch (tool.choices.kind) {
        case 0:
            return tool.fill;
        case 7:
            return blur_colour(tool, x, y);
        case 8:
            return swirl_colour(tool, x, y);
        case 9:
            return std::nullopt;
        case 10:
        case 11:
            return wave_colour(tool, table, x, y);
        default:
            if (tool.choices.kind >= 1 && tool.choices.kind <= 6) return light_colour(tool, table, x, y);
            return std::nullopt;
    }
}

void glim_combine(const GlimTool& tool, const std::uint8_t* paper, int x, int y,
                  const GlimTable::Entry& effect, const std::uint8_t* before, int own_alpha,
                  std::uint8_t* out) {
    const int mode = tool.choices.run_mode;
    int m = std::clamp(tool.amount, 0, 255);
    const int paper_density = std::clamp(tool.paper_density, 0, 255);
    // Paper is a 128 by 128 tile repeated over the image; density 255 or no paper skips it.
    if (paper && paper_density != 255) {
        const int t = paper[(y & 127) * 128 + (x & 127)];
        m = blend_toward(0, m, blend_toward(t, 255, paper_density));
    }
    const int a = tool.choices.kind == 0 ? own_alpha : effect[3];
    // Strength scaled by the effect's alpha, or the pixel's own for kind 0: m 200 and alpha 128
    // give 100.
    const int m_alpha = a == 255 ? m : m * a / 255;
    const int ea = effect[3];
    int v[4] = {0, 0, 0, 0};
    for (int c = 0; c < 4; ++c) {
        const int e = effect[c], pc = before[c];
        // Mode 0 takes the effect unchanged, modes 1 and 2 take its alpha and pass its colour
        // through blend_toward from 0 or 255; modes 3..8 start from the `before` pixel, odd modes
        // weighted by m and even ones by m scaled by alpha.
        switch (mode) {
            case 0:
                v[c] = c < 3 ? e : ea;
                break;
            case 1:
                v[c] = c < 3 ? blend_toward(0, e, ea) : ea;
                break;
            case 2:
                v[c] = c < 3 ? blend_toward(255, e, ea) : ea;
                break;
            case 3:
            case 4:
                v[c] = blend_toward(pc, e, mode == 3 ? m : m_alpha);
                break;
            case 5:
            case 6:
                v[c] = blend_toward(pc, blend_toward(pc, 255, e), mode == 5 ? m : m_alpha);
                break;
            case 7:
            case 8:
                v[c] = blend_toward(pc, blend_toward(pc, 0, 255 - e), mode == 7 ? m : m_alpha);
                break;
            default:
                return;  // no such mode: the pixel keeps its value
        }
    }
    // Only the plane in use is written, except that mode 0 writes all four channels.
    if (tool.plane == GlimPlane::rgb || mode == 0)
        for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(v[c]);
    if (tool.plane == GlimPlane::alpha || mode == 0) out[3] = static_cast<std::uint8_t>(v[3]);
}

void glim_run(GlimTool& tool, const GlimTable& table, const std::uint8_t* paper, bool whole, bool trial,
              const WorkProgress& progress) {
    // Nothing runs on an empty layer.
    if (tool.before.empty() || tool.result.empty()) return;
    if (trial) {
        // The preview is rebuilt from the result, so the trial draws over the current pixels.
        tool.trial = glim_preview(tool.result, tool.magnification, tool.scroll, tool.plane);
    } else {
        // The run reads what the runs before it made, on the plane in use.
        for (std::size_t i = 0; i < tool.result.bytes.size(); i += 4) {
            if (tool.plane == GlimPlane::rgb)
                std::copy_n(&tool.result.bytes[i], 3, &tool.before.bytes[i]);
            else
                tool.before.bytes[i + 3] = tool.result.bytes[i + 3];
        }
    }
    const RunArea area = run_area(tool, whole, trial);
    RunTarget target{tool, paper, trial};
    if (tool.choices.kind == 9) {
        hole_run(tool, table, area, target, progress);
        return;
    }
    // A trial computes one pixel per preview pixel; first rounds up to that grid, so step 3 turns
    // 10 into 12.
    const int step = trial ? std::max(tool.magnification, 1) : 1;
    const auto first = [step](int v) { return (v + step - 1) / step * step; };
    if (area.x1 < area.x0 || area.y1 < area.y0) return;
    const int y0 = first(area.y0), rows = (area.y1 - y0) / step + 1;
    for (int y = y0; y <= area.y1; y += step) {
        for (int x = first(area.x0); x <= area.x1; x += step) {
            const std::optional<Entry> e = glim_effect_colour(tool, table, x, y);
            if (e) target.put(x, y, *e);
        }
        // Progress is reported after each row.
        report_rows(progress, (y - y0) / step + 1, rows);
    }
}

void glim_execute(GlimTool& tool, const GlimTable& table, const std::uint8_t* paper,
                  const WorkProgress& progress) {
    // Without a range the run covers the whole image.
    glim_run(tool, table, paper, !tool.range.has_value(), false, progress);
}

void glim_undo(GlimTool& tool) {
    // Buffers of different sizes are left alone.
    if (tool.before.bytes.size() != tool.result.bytes.size()) return;
    for (std::size_t i = 0; i < tool.result.bytes.size(); i += 4) {
        // Only the plane in use goes back.
        if (tool.plane == GlimPlane::rgb)
            std::copy_n(&tool.before.bytes[i], 3, &tool.result.bytes[i]);
        else
            tool.result.bytes[i + 3] = tool.before.bytes[i + 3];
    }
}

void glim_fix(GlimTool& tool) {
    // The next undo returns to this state.
    tool.before = tool.result;
}

// Each preview pixel shows the image pixel at (scroll + preview position) times the magnification;
// pixels off the image are opaque grey 64, and the alpha plane is shown as grey.
RgbaBuffer glim_preview(const RgbaBuffer& source, int magnification, Point scroll, GlimPlane plane) {
    RgbaBuffer out(glim_preview_side, glim_preview_side);
    const int mag = std::max(magnification, 1);
    for (int py = 0; py < glim_preview_side; ++py)
        for (int px = 0; px < glim_preview_side; ++px) {
            std::uint8_t* o = out.at(px, py);
            const long long x = static_cast<long long>(px + scroll.x) * mag;
            const long long y = static_cast<long long>(py + scroll.y) * mag;
            o[3] = 255;
            if (x < 0 || y < 0 || x >= source.width || y >= source.height) {
                o[0] = o[1] = o[2] = 64;
                continue;
            }
            const std::uint8_t* s = source.at(static_cast<int>(x), static_cast<int>(y));
            if (plane == GlimPlane::alpha) {
                o[0] = o[1] = o[2] = s[3];
            } else {
                o[0] = s[0];
                o[1] = s[1];
                o[2] = s[2];
            }
        }
    return out;
}

int glim_start_magnification(int width, int height) {
    if (width <= glim_preview_side && height <= glim_preview_side) return 1;
    // An image exactly twice the preview side across gets 3; the value stays within 1..8.
    return std::clamp(1 + std::max(width, height) / glim_preview_side, 1, 8);
}

void glim_change_magnification(GlimTool& tool, int step) {
    const int w = tool.before.width, h = tool.before.height;
    const int old = tool.magnification;
    // Not past the step where both sides fall below 128 preview pixels.
    if (step > 0 && w / old < 128 && h / old < 128) return;
    const int mag = std::clamp(old + step, 1, 8);
    if (mag == old) return;
    // An image narrower than the preview at the new magnification is centred with a negative
    // scroll; otherwise the image point at the preview's middle stays there.
    const auto recentre = [mag, old](int scroll, int side) {
        if (side / mag < glim_preview_side) return -(glim_preview_side - side / mag) / 2;
        return (scroll + glim_preview_side / 2) * old / mag - glim_preview_side / 2;
    };
    tool.scroll = {recentre(tool.scroll.x, w), recentre(tool.scroll.y, h)};
    tool.magnification = mag;
}

Point glim_preview_point(const GlimTool& tool, int x, int y) {
    // Dialog coordinates to image pixels, the preview starting 20 pixels in.
    return {(x + tool.scroll.x - 20) * tool.magnification, (y + tool.scroll.y - 20) * tool.magnification};
}

void glim_scroll_by(GlimTool& tool, int dx, int dy) {
    // Some of the picture stays in view.
    const int mag = std::max(tool.magnification, 1);
    // Dragging right (dx > 0) lowers the scroll.
    tool.scroll.x =
        std::clamp(tool.scroll.x - dx, -glim_preview_side + 1, std::max(tool.before.width / mag - 1, 0));
    tool.scroll.y =
        std::clamp(tool.scroll.y - dy, -glim_preview_side + 1, std::max(tool.before.height / mag - 1, 0));
}

GlimTool glim_open(GlimworkState& state, const RgbaBuffer& layer, const BrushSettings& brush,
                   const std::string& data_path) {
    GlimTool tool;
    // Choices come from the last close; brush values are clamped into bytes, and the size is four
    // times the brush size.
    tool.choices = state.remembered;
    tool.fill = {static_cast<std::uint8_t>(std::clamp(brush.red, 0, 255)),
                 static_cast<std::uint8_t>(std::clamp(brush.green, 0, 255)),
                 static_cast<std::uint8_t>(std::clamp(brush.blue, 0, 255)),
                 static_cast<std::uint8_t>(std::clamp(brush.alpha_density, 0, 255))};
    tool.amount = std::clamp(brush.density, 0, 255);
    tool.paper_density = std::clamp(brush.texture_strength, 0, 255);
    tool.size = 4 * std::max(brush.size, 0);
    tool.layer = layer;
    tool.before = layer;
    tool.result = layer;
    // The centre starts in the middle of the layer.
    tool.centre = {layer.width / 2, layer.height / 2};
    tool.magnification = glim_start_magnification(layer.width, layer.height);
    // Table 0 fills both copies; if it cannot be read, a table from an earlier open stays, and
    // only a first open falls back to the ramps.
    if (!read_glim_table(data_path + glim_table_file_name(0), state.table, true) && !state.table_ready)
        fill_glim_ramps(state.table);
    state.table_ready = true;
    return tool;
}

bool glim_close(GlimworkState& state, const GlimTool& tool, const std::string& data_path) {
    state.remembered = tool.choices;
    // The result tells whether table 0 could be replaced; the choices are kept either way.
    return write_glim_table(data_path + glim_table_file_name(0), state.table);
}

void glim_apply_preset(GlimTool& tool, GlimTable& table, int n, const std::string& data_path) {
    struct Preset {
        int run_mode, kind;
        double p2, p3;
    };
    static constexpr Preset presets[5] = {
        {1, 3, 0.3, 0.7}, {1, 3, 1.2, 1.5}, {1, 4, 1.3, 0.8}, {1, 5, 1, 1}, {2, 5, 1, 1}};
    // Numbers outside 1..5 do nothing.
    if (n < 1 || n > 5) return;
    const Preset& p = presets[n - 1];
    tool.choices.params = {1.0, p.p2, p.p3, 1.0};
    tool.choices.run_mode = p.run_mode;
    tool.choices.kind = p.kind;
    // Only the first copies take the preset's table, so UNDO still returns to the table before it;
    // a missing file keeps the current one.
    read_glim_table(data_path + glim_table_file_name(n), table, false);
    tool.edit_mode = 7;
    tool.centre_follows = true;
    tool.square = true;
    tool.size = 127;
}

}  // namespace tav
