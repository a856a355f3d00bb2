/*
 * Builds DrafterCopy objects that find, for each canvas pixel of a destination, the colour to take
 * from the select layer's picture, in one of four ways: a straight duplicate that may be scaled,
 * flipped or turned by quarter turns, a rotation about an anchor, a transform onto a drawn
 * quadrilateral, or a reverse transform that reads the quadrilateral back into a rectangle. Each
 * factory normalises the copy source range and works out its scales, per-column and per-row
 * offsets or mapping matrices once. canvas_pixel then switches on the kind for every pixel and
 * samples through SourceSampler, mixing four neighbours when interpolating. drafter_copy_for_run
 * picks the factory from the drafter state, and update_rotation moves the transform corners and
 * readout as the pointer drags.
 */
#include "drafter/copy_mapping_drafter.hpp"

#include <algorithm>
#include <cmath>

#include "drafter/line_geometry.hpp"
#include "drafter/transform_corners.hpp"

namespace tav {

namespace {

// Used only to turn the rotation angle into degrees for the readout.
constexpr double pi = 3.1415926;
// Unit-square positions this far past an edge still count as on it (rounding of the mapping).
constexpr double unit_slack = 1e-9;

// a + (b - a) * w, held between a and b, truncated.
int mix(int a, int b, double w) {
    // Equal ends or a zero weight give a unchanged, without the clamp.
    if (w == 0 || a == b) return a;
    const double v =
        std::clamp(a + (b - a) * w, static_cast<double>(std::min(a, b)), static_cast<double>(std::max(a, b)));
    // Truncation, e.g. mix(10, 20, 0.35) = 13.5 gives 13 and mix(20, 10, 0.35) = 16.5 gives 16.
    return static_cast<int>(v);
}

Rgba read(const CopySourcePicture& p, int cx, int cy) {
    const std::uint8_t* s = p.at(cx, cy);
    return {s[0], s[1], s[2], s[3]};
}

// Mixes along x in the top and bottom rows, then along y between the two results; each stage
// truncates, so small losses add up.
Rgba mix4(const Rgba& c00, const Rgba& c10, const Rgba& c01, const Rgba& c11, double wx, double wy) {
    return {mix(mix(c00.r, c10.r, wx), mix(c01.r, c11.r, wx), wy),
            mix(mix(c00.g, c10.g, wx), mix(c01.g, c11.g, wx), wy),
            mix(mix(c00.b, c10.b, wx), mix(c01.b, c11.b, wx), wy),
            mix(mix(c00.a, c10.a, wx), mix(c01.a, c11.a, wx), wy)};
}

// The z part of the 2D cross product; its sign tells on which side of a direction a vector lies.
double cross(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

// Whether v is a usable coordinate: finite and well inside the int range.
bool usable(double v) {
    // Keeps later casts of the coordinate to int inside the int range.
    return std::isfinite(v) && std::abs(v) < 1e7;
}

// A source position within rounding of a whole pixel is that pixel: truncating 8.9999999 would
// read the wrong one.
double snapped(double v) {
    const double r = std::round(v);
    return std::abs(v - r) < 1e-6 ? r : v;
}

// The source range with start < end; false when it is empty.
bool normalised_source(Point a, Point b, Point& start, Point& end) {
    // E.g. a = (5, 8), b = (2, 3) gives start (2, 3) and end (5, 8); the end is exclusive, so a
    // range with equal x or equal y is empty.
    start = {std::min(a.x, b.x), std::min(a.y, b.y)};
    end = {std::max(a.x, b.x), std::max(a.y, b.y)};
    return end.x > start.x && end.y > start.y;
}

// The projective map of the unit square onto quadrilateral q (TL, TR, BR, BL), as a 3 x 3 matrix
// taking (u, v, 1) to homogeneous canvas coordinates.
bool square_to_quad(const std::array<double, 8>& q, std::array<double, 9>& m) {
    // With sx and sy both zero the quadrilateral is a parallelogram and g = h = 0. E.g. corners
    // (0,0), (4,0), (4,2), (0,2) give m = {4, 0, 0, 0, 2, 0, 0, 0, 1}, taking (u, v) to (4u, 2v).
    const double x0 = q[0], y0 = q[1], x1 = q[2], y1 = q[3], x2 = q[4], y2 = q[5], x3 = q[6], y3 = q[7];
    const double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
    double g = 0, h = 0;
    if (sx != 0 || sy != 0) {
        const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
        const double den = dx1 * dy2 - dx2 * dy1;
        // A zero den means the two edges meeting at corner 2 are parallel; no map is built.
        if (den == 0) return false;
        g = (sx * dy2 - dx2 * sy) / den;
        h = (dx1 * sy - sx * dy1) / den;
    }
    m = {x1 - x0 + g * x1, x3 - x0 + h * x3, x0, y1 - y0 + g * y1, y3 - y0 + h * y3, y0, g, h, 1};
    return true;
}

bool invert3(const std::array<double, 9>& m, std::array<double, 9>& r) {
    // The inverse by cofactors over the determinant; a determinant that is not finite or is near
    // zero fails.
    const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7], i = m[8];
    const double co0 = e * i - f * h, co1 = f * g - d * i, co2 = d * h - e * g;
    const double det = a * co0 + b * co1 + c * co2;
    if (!std::isfinite(det) || std::abs(det) < 1e-12) return false;
    r = {co0 / det, (c * h - b * i) / det, (b * f - c * e) / det,
         co1 / det, (a * i - c * g) / det, (c * d - a * f) / det,
         co2 / det, (b * g - a * h) / det, (a * e - b * d) / det};
    return true;
}

bool apply3(const std::array<double, 9>& m, double x, double y, double& ox, double& oy) {
    const double w = m[6] * x + m[7] * y + m[8];
    // A near-zero w sends the point to infinity; the result must also be usable.
    if (std::abs(w) < 1e-12) return false;
    ox = (m[0] * x + m[1] * y + m[2]) / w;
    oy = (m[3] * x + m[4] * y + m[5]) / w;
    return usable(ox) && usable(oy);
}

}  // namespace

CopySourcePicture select_layer_picture(const LayerTable& table) {
    // No select layer or an empty one gives an empty picture; otherwise coordinates carry the
    // layer's origin.
    const CLayer2* layer = table.layer_at(table.find_layer(table.select_id));
    if (!layer || layer->pixels.empty()) return {};
    return {layer->pixels.bytes.data(), layer->pixels.width, layer->pixels.height, layer->origin_x,
            layer->origin_y};
}

bool SourceSampler::sample(int ix, int iy, bool interpolate, double wx, double wy, Rgba& out) const {
    ix = std::clamp(ix, 0, width() - 1);
    iy = std::clamp(iy, 0, height() - 1);
    // ix, iy are offsets inside the range, clamped to it; a negative mirror reads from the end
    // backwards. E.g. start.x = 10, end.x = 20, ix = 3: 13 with mirror +1, 16 with mirror -1.
    const int sx = mirror_x > 0 ? start.x + ix : end.x - 1 - ix;
    const int sy = mirror_y > 0 ? start.y + iy : end.y - 1 - iy;
    // False when the mapped point lies outside the picture.
    if (!picture.inside(sx, sy)) return false;
    if (!interpolate) {
        out = read(picture, sx, sy);
        return true;
    }
    // The neighbours one step along the mirror factors, held at the range's edge.
    const int nx = std::clamp(sx + mirror_x, start.x, end.x - 1);
    const int ny = std::clamp(sy + mirror_y, start.y, end.y - 1);
    if (!picture.inside(nx, ny)) return false;
    out = mix4(read(picture, sx, sy), read(picture, nx, sy), read(picture, sx, ny), read(picture, nx, ny), wx,
               wy);
    return true;
}

// Gives 0 for a degenerate or not axis-aligned set of corners, otherwise 1 to 8 by where TR and BL
// lie from TL. E.g. (0,0), (10,0), (10,5), (0,5): across +1, down +1, so 1; with TR left of TL and
// BL below, 5. Even values mean the source's top edge runs vertically.
int corner_orientation(const std::array<Point, 4>& c) {
    const auto sign = [](int v) { return v > 0 ? 1 : -1; };
    // These equalities rule out zero-length edges, so the signs below never see zero.
    if (c[0] == c[1] || c[0] == c[3]) return 0;
    if (c[0].y == c[1].y && c[3].y == c[2].y && c[0].x == c[3].x && c[1].x == c[2].x) {
        const int across = sign(c[1].x - c[0].x), down = sign(c[3].y - c[0].y);
        if (across > 0) return down > 0 ? 1 : 7;
        return down > 0 ? 5 : 3;
    }
    if (c[0].x == c[1].x && c[3].x == c[2].x && c[0].y == c[3].y && c[1].y == c[2].y) {
        // The source's top edge runs up or down the destination.
        const int along = sign(c[1].y - c[0].y), side = sign(c[3].x - c[0].x);
        if (along > 0) return side > 0 ? 8 : 2;
        return side > 0 ? 4 : 6;
    }
    return 0;
}

// Takes a destination offset (u, v) in a w by h box to the offset in the source-scaled grid; even
// orientations swap the axes. E.g. orientation 2, w = 4: (0, 1) goes to (1, 3).
Point orient_offset(int orientation, int u, int v, int w, int h) {
    switch (orientation) {
        case 2:
            return {v, w - u - 1};
        case 3:
            return {w - u - 1, h - v - 1};
        case 4:
            return {h - v - 1, u};
        case 5:
            return {w - u - 1, v};
        case 6:
            return {h - v - 1, w - u - 1};
        case 7:
            return {u, h - v - 1};
        case 8:
            return {v, u};
        default:
            return {u, v};
    }
}

DrafterCopy DrafterCopy::duplicate(const CopySourcePicture& picture, Point source_start, Point source_end,
                                   Rect dest, int orientation, int mirror_x, int mirror_y, Point image_origin,
                                   bool nearest) {
    DrafterCopy c;
    // An empty source or destination leaves kind none, so canvas_pixel always returns false.
    if (!normalised_source(source_start, source_end, c.source_.start, c.source_.end) || dest.empty())
        return c;
    c.kind_ = Kind::duplicate;
    c.source_.picture = picture;
    c.source_.mirror_x = mirror_x < 0 ? -1 : 1;
    c.source_.mirror_y = mirror_y < 0 ? -1 : 1;
    c.image_origin_ = image_origin;
    c.dest_ = dest;
    c.orientation_ = std::clamp(orientation, 0, 8);
    c.dest_w_ = dest.x1 - dest.x0;
    c.dest_h_ = dest.y1 - dest.y0;
    // Even orientations swap axes, so the source's width spans the destination's height and the
    // offset tables are sized to match.
    const bool turned = c.orientation_ % 2 == 0 && c.orientation_ > 0;
    const int w = turned ? c.dest_h_ : c.dest_w_, h = turned ? c.dest_w_ : c.dest_h_;
    c.scale_x_ = static_cast<double>(c.source_.width()) / w;
    c.scale_y_ = static_cast<double>(c.source_.height()) / h;
    // Interpolation only when the size changes and nearest was not asked for.
    c.interpolate_ = !nearest && (c.scale_x_ != 1 || c.scale_y_ != 1);
    // Source position n * source / destination, exact: a product in floating point could land a
    // hair below a whole pixel. The weight is its fraction over the source step 1 / scale.
    const auto steps = [](int n, int source, double scale, std::vector<int>& offset,
                          std::vector<double>& weight) {
        offset.resize(n);
        weight.resize(n);
        for (int k = 0; k < n; ++k) {
            // Integer products keep offsets exact. E.g. source 2 over n = 4 (scale 0.5): k = 1
            // gives p = 2, offset 0, weight 0.5 x 0.5 = 0.25; k = 2 gives offset 1, weight 0.
            const std::int64_t p = static_cast<std::int64_t>(k) * source;
            offset[k] = static_cast<int>(p / n);
            weight[k] = static_cast<double>(p % n) / n * scale;
        }
    };
    steps(w, c.source_.width(), c.scale_x_, c.column_offset_, c.column_weight_);
    steps(h, c.source_.height(), c.scale_y_, c.row_offset_, c.row_weight_);
    return c;
}

DrafterCopy DrafterCopy::rotation(const CopySourcePicture& picture, Point source_start, Point source_end,
                                  Point anchor, Point end, int mirror_x, int mirror_y, Point image_origin) {
    DrafterCopy c;
    if (!normalised_source(source_start, source_end, c.source_.start, c.source_.end)) return c;
    // The destination diagonal runs from the anchor to end; a zero-length drag leaves kind none.
    const double ddx = end.x - anchor.x, ddy = end.y - anchor.y;
    const double dest_length = std::hypot(ddx, ddy);
    if (dest_length == 0) return c;
    c.kind_ = Kind::rotation;
    c.source_.picture = picture;
    c.source_.mirror_x = mirror_x < 0 ? -1 : 1;
    c.source_.mirror_y = mirror_y < 0 ? -1 : 1;
    c.image_origin_ = image_origin;
    c.anchor_ = anchor;
    const double sdx = c.source_.width(), sdy = c.source_.height();
    // Angles from the y axis, as the readout shows them.
    const double theta = std::atan2(ddx, ddy) - std::atan2(sdx, sdy);
    c.cos_ = std::cos(theta);
    c.sin_ = std::sin(theta);
    // One scale for both axes: source diagonal over destination diagonal, e.g. 14.14 over 28.28
    // gives 0.5.
    c.scale_x_ = c.scale_y_ = std::hypot(sdx, sdy) / dest_length;
    c.interpolate_ = c.scale_x_ != 1;
    return c;
}

DrafterCopy DrafterCopy::transform(const CopySourcePicture& picture, Point source_start, Point source_end,
                                   const std::array<Point, 4>& corners, bool perspective, bool reverse,
                                   Rect dest, int mirror_x, int mirror_y, Point image_origin) {
    DrafterCopy c;
    if (!normalised_source(source_start, source_end, c.source_.start, c.source_.end)) return c;
    if (reverse && dest.empty()) return c;
    double area2 = 0;
    // Shoelace sum: twice the signed area. Coinciding neighbours or a zero area (all corners on a
    // line) leave kind none.
    for (int k = 0; k < 4; ++k) {
        const Point a = corners[k], b = corners[(k + 1) % 4];
        if (a == b) return c;
        area2 += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        c.quad_[2 * k] = a.x;
        c.quad_[2 * k + 1] = a.y;
    }
    if (area2 == 0) return c;
    const Point tl = corners[0], tr = corners[1], br = corners[2], bl = corners[3];
    // The meeting points of the left and right edges and of the top and bottom edges; to_unit and
    // from_unit aim through them when valid and run parallel to the edges otherwise.
    const ExactHit vv = line_intersection_exact(tl, bl, tr, br);
    const ExactHit vh = line_intersection_exact(bl, br, tl, tr);
    c.vv_valid_ = vv.valid, c.vv_x_ = vv.x, c.vv_y_ = vv.y;
    c.vh_valid_ = vh.valid, c.vh_x_ = vh.x, c.vh_y_ = vh.y;
    c.perspective_ = perspective;
    // Perspective needs both the forward map and its inverse; failure of either leaves kind none.
    if (perspective && (!square_to_quad(c.quad_, c.forward_) || !invert3(c.forward_, c.inverse_))) return c;
    c.kind_ = reverse ? Kind::reverse_transform : Kind::transform;
    c.source_.picture = picture;
    c.source_.mirror_x = mirror_x < 0 ? -1 : 1;
    c.source_.mirror_y = mirror_y < 0 ? -1 : 1;
    c.image_origin_ = image_origin;
    c.dest_ = dest;
    c.dest_w_ = dest.x1 - dest.x0;
    c.dest_h_ = dest.y1 - dest.y0;
    const auto length = [](Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); };
    // The longer of each pair of opposite edges sets the scale; width - 1 makes it source steps
    // per destination pixel with both ends counted.
    const double w = std::max(length(tl, tr), length(bl, br)), h = std::max(length(tl, bl), length(tr, br));
    c.scale_x_ = (c.source_.width() - 1) / w;
    c.scale_y_ = (c.source_.height() - 1) / h;
    c.interpolate_ = true;
    return c;
}

bool DrafterCopy::source_pixel(int x, int y, Rgba& out) const {
    // Image coordinates shifted by the image origin into canvas coordinates.
    return canvas_pixel(x + image_origin_.x, y + image_origin_.y, out);
}

bool DrafterCopy::canvas_pixel(int cx, int cy, Rgba& out) const {
    switch (kind_) {
        case Kind::duplicate:
            return duplicate_pixel(cx, cy, out);
        case Kind::rotation:
            return rotation_pixel(cx, cy, out);
        case Kind::transform:
            return transform_pixel(cx, cy, out);
        case Kind::reverse_transform:
            return reverse_pixel(cx, cy, out);
        case Kind::none:
            break;
    }
    return false;
}

bool DrafterCopy::duplicate_pixel(int cx, int cy, Rgba& out) const {
    const int u = cx - dest_.x0, v = cy - dest_.y0;
    // Pixels outside the destination take nothing.
    if (u < 0 || v < 0 || u >= dest_w_ || v >= dest_h_) return false;
    const Point o = orient_offset(orientation_, u, v, dest_w_, dest_h_);
    return source_.sample(column_offset_[o.x], row_offset_[o.y], interpolate_, column_weight_[o.x],
                          row_weight_[o.y], out);
}

bool DrafterCopy::rotation_pixel(int cx, int cy, Rgba& out) const {
    const double e = cx - anchor_.x, f = cy - anchor_.y;
    // A turn by a right angle gives whole offsets only up to rounding: nudge them onto the pixel.
    const double ex = (cos_ * e - sin_ * f) * scale_x_ + 1e-9, ey = (sin_ * e + cos_ * f) * scale_y_ + 1e-9;
    // The range's corners outside the turned source take nothing.
    if (!(ex >= 0 && ey >= 0 && ex < source_.width() && ey < source_.height())) return false;
    // ex and ey are non-negative here, so truncation is the floor; the weight is the fraction
    // times the scale.
    const int ix = static_cast<int>(ex), iy = static_cast<int>(ey);
    return source_.sample(ix, iy, interpolate_, (ex - ix) * scale_x_, (ey - iy) * scale_y_, out);
}

bool DrafterCopy::to_unit(double px, double py, double& u, double& v) const {
    // Perspective inverts through the matrix; otherwise the pixel is placed by the lines through
    // the vanishing points.
    if (perspective_) return apply3(inverse_, px, py, u, v);
    const double tlx = quad_[0], tly = quad_[1], brx = quad_[4], bry = quad_[5], blx = quad_[6],
                 bly = quad_[7];
    // The column through P: towards the left and right edges' vanishing point, or along them.
    const double cdx = vv_valid_ ? px - vv_x_ : tlx - blx, cdy = vv_valid_ ? py - vv_y_ : tly - bly;
    // u is where the column through P meets the bottom edge, as a fraction of it. E.g. square
    // (0,0), (10,0), (10,10), (0,10) without vanishing points, P = (3, 7): u = -30 / -100 = 0.3
    // and v = -70 / -100 = 0.7.
    const double col_den = cross(brx - blx, bry - bly, cdx, cdy);
    // The row through P: towards the top and bottom edges' vanishing point, or along them.
    const double rdx = vh_valid_ ? px - vh_x_ : brx - blx, rdy = vh_valid_ ? py - vh_y_ : bry - bly;
    const double row_den = cross(blx - tlx, bly - tly, rdx, rdy);
    if (std::abs(col_den) < 1e-12 || std::abs(row_den) < 1e-12) return false;
    u = cross(px - blx, py - bly, cdx, cdy) / col_den;
    v = cross(px - tlx, py - tly, rdx, rdy) / row_den;
    return std::isfinite(u) && std::isfinite(v);
}

bool DrafterCopy::from_unit(double u, double v, double& px, double& py) const {
    if (perspective_) return apply3(forward_, u, v, px, py);
    const double tlx = quad_[0], tly = quad_[1], brx = quad_[4], bry = quad_[5], blx = quad_[6],
                 bly = quad_[7];
    // Steps u along the bottom edge and v down the left edge, then meets the column line through
    // the first point with the row line through the second.
    const double bx = blx + u * (brx - blx), by = bly + u * (bry - bly);  // on the bottom edge
    const double lx = tlx + v * (blx - tlx), ly = tly + v * (bly - tly);  // on the left edge
    const double cdx = vv_valid_ ? bx - vv_x_ : tlx - blx, cdy = vv_valid_ ? by - vv_y_ : tly - bly;
    const double rdx = vh_valid_ ? lx - vh_x_ : brx - blx, rdy = vh_valid_ ? ly - vh_y_ : bry - bly;
    const double den = cross(cdx, cdy, rdx, rdy);
    if (std::abs(den) < 1e-12) return false;
    // s solves b + s cd = l + t rd by a cross product with rd, which removes t.
    const double s = cross(lx - bx, ly - by, rdx, rdy) / den;
    px = bx + s * cdx;
    py = by + s * cdy;
    return usable(px) && usable(py);
}

bool DrafterCopy::transform_pixel(int cx, int cy, Rgba& out) const {
    double u = 0, v = 0;
    if (!to_unit(cx, cy, u, v)) return false;
    // Points past the quadrilateral beyond the slack take nothing; u = 1 maps onto the last source
    // pixel, width - 1.
    if (u < -unit_slack || v < -unit_slack || u > 1 + unit_slack || v > 1 + unit_slack) return false;
    const double sx = snapped(std::clamp(u, 0.0, 1.0) * (source_.width() - 1));
    const double sy = snapped(std::clamp(v, 0.0, 1.0) * (source_.height() - 1));
    return sample_exact(sx, sy, out);
}

bool DrafterCopy::sample_exact(double sx, double sy, Rgba& out) const {
    // sx, sy are non-negative, so truncation is the floor and the remainders are the mixing
    // weights; this path always interpolates.
    const int ix = static_cast<int>(sx), iy = static_cast<int>(sy);
    return source_.sample(ix, iy, true, sx - ix, sy - iy, out);
}

bool DrafterCopy::reverse_pixel(int cx, int cy, Rgba& out) const {
    const int du = cx - dest_.x0, dv = cy - dest_.y0;
    if (du < 0 || dv < 0 || du >= dest_w_ || dv >= dest_h_) return false;
    // Both ends of the destination reach u = 0 and u = 1; a one-pixel-wide destination maps to 0.
    double u = dest_w_ > 1 ? static_cast<double>(du) / (dest_w_ - 1) : 0;
    double v = dest_h_ > 1 ? static_cast<double>(dv) / (dest_h_ - 1) : 0;
    // The mirror flips the unit position here, since this path reads the picture directly rather
    // than through sample.
    if (source_.mirror_x < 0) u = 1 - u;
    if (source_.mirror_y < 0) v = 1 - v;
    double px = 0, py = 0;
    if (!from_unit(u, v, px, py)) return false;
    px = snapped(px);
    py = snapped(py);
    // Read the quadrilateral of the select layer, mixing the four pixels around the point.
    const CopySourcePicture& p = source_.picture;
    const double fx = std::floor(px), fy = std::floor(py);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const double wx = px - fx, wy = py - fy;
    // With a zero weight the neighbour is the pixel itself, so a point exactly on the picture's
    // last column or row still reads.
    const int x1 = wx > 0 ? x0 + 1 : x0, y1 = wy > 0 ? y0 + 1 : y0;
    if (!p.inside(x0, y0) || !p.inside(x1, y1)) return false;
    out = mix4(read(p, x0, y0), read(p, x1, y0), read(p, x0, y1), read(p, x1, y1), wx, wy);
    return true;
}

DrafterCopy drafter_copy_for_run(const DraftState& state, Point image_origin) {
    const DrafterState& d = state.drafter;
    // With duplicate off the copy has kind none and gives no pixels.
    if (!d.duplicate) return {};
    const CopySourcePicture picture = select_layer_picture(state.layer_table);
    const Rect range{d.last_range_start.x, d.last_range_start.y, d.last_range_end.x, d.last_range_end.y};
    if (d.transform) {
        // Axis-aligned corners take the cheaper duplicate path with the orientation; other corners
        // take the transform, perspective or reverse as the perspective state says.
        const int orientation = corner_orientation(d.transform_corners);
        if (orientation > 0)
            return DrafterCopy::duplicate(picture, d.copy_source_start, d.copy_source_end,
                                          transform_corner_bounds(d.transform_corners), orientation,
                                          d.mirror_x, d.mirror_y, image_origin);
        const PerspectiveState& p = state.perspective;
        return DrafterCopy::transform(picture, d.copy_source_start, d.copy_source_end, d.transform_corners,
                                      p.perspective_copy, p.reverse_copy, range, d.mirror_x, d.mirror_y,
                                      image_origin);
    }
    if (d.rotate)
        return DrafterCopy::rotation(picture, d.copy_source_start, d.copy_source_end, d.transform_corners[0],
                                     state.perspective.rotation_end, d.mirror_x, d.mirror_y, image_origin);
    return DrafterCopy::duplicate(picture, d.copy_source_start, d.copy_source_end, range, 0, d.mirror_x,
                                  d.mirror_y, image_origin);
}

DrafterCopy face_copy(const DraftState& state, const std::array<Point, 4>& corners, Point image_origin) {
    const DrafterState& d = state.drafter;
    // A face is never reversed and has no destination rectangle.
    return DrafterCopy::transform(select_layer_picture(state.layer_table), d.copy_source_start,
                                  d.copy_source_end, corners, state.perspective.perspective_copy, false, {},
                                  d.mirror_x, d.mirror_y, image_origin);
}

RotationReadout update_rotation(DraftState& state, Point pointer) {
    DrafterState& d = state.drafter;
    const Point anchor = d.range_start;
    state.perspective.rotation_end = pointer;
    const double ddx = pointer.x - anchor.x, ddy = pointer.y - anchor.y;
    const double sdx = std::abs(d.copy_source_end.x - d.copy_source_start.x);
    const double sdy = std::abs(d.copy_source_end.y - d.copy_source_start.y);
    const double dest_length = std::hypot(ddx, ddy), source_length = std::hypot(sdx, sdy);
    const double theta = std::atan2(ddx, ddy) - std::atan2(sdx, sdy);
    // The copy source's corners, scaled to the diagonal and turned back onto the destination.
    const double k = source_length > 0 ? dest_length / source_length : 0;
    const double c = std::cos(theta), s = std::sin(theta);
    const std::array<std::array<double, 2>, 4> offsets{{{0, 0}, {sdx, 0}, {sdx, sdy}, {0, sdy}}};
    for (int i = 0; i < 4; ++i) {
        const double e = offsets[i][0] * k, f = offsets[i][1] * k;
        // Turns by -theta, undoing rotation_pixel's turn, so the corners trace the source placed
        // on the destination; with theta = 0 they form the scaled rectangle.
        d.transform_corners[i] = {anchor.x + to_pixel(c * e + s * f), anchor.y + to_pixel(-s * e + c * f)};
    }
    // The destination diagonal's length and the angle in degrees, through to_pixel.
    return {to_pixel(dest_length), to_pixel(theta * 180 / pi)};
}

}  // namespace tav
