#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "brush/copy_mapping.hpp"
#include "common/point.hpp"
#include "common/rect.hpp"
#include "drafter/draft_state.hpp"

namespace tav {

// The select layer as the drafter's copies read it, by canvas point.
struct CopySourcePicture {
    const std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    int origin_x = 0, origin_y = 0;  // canvas point of the layer's pixel (0, 0)

    bool inside(int cx, int cy) const {
        const int x = cx - origin_x, y = cy - origin_y;
        return pixels && x >= 0 && y >= 0 && x < width && y < height;
    }
    const std::uint8_t* at(int cx, int cy) const {
        return pixels + 4 * (static_cast<std::ptrdiff_t>(cy - origin_y) * width + (cx - origin_x));
    }
};

// The select layer of the table; empty when there is none.
CopySourcePicture select_layer_picture(const LayerTable& table);

// The copy source range as the copies sample it: whole source offsets (counted from the range's
// start, mirrored per axis) and, when the copy scales, the mix of four samples.
struct SourceSampler {
    CopySourcePicture picture;
    Point start, end;  // canvas, start < end on both axes
    int mirror_x = 1, mirror_y = 1;

    int width() const { return end.x - start.x; }
    int height() const { return end.y - start.y; }
    // The colour at source offset (ix, iy), inside the range. With interpolate, the neighbours one
    // step along each mirror factor (held inside the range) are mixed in with the weights wx, wy
    // (each mix held between its two values). False when a sample lies outside the select layer.
    bool sample(int ix, int iy, bool interpolate, double wx, double wy, Rgba& out) const;
};

// The eight turns and mirrors of a copy, from the transform corners (top-left, top-right,
// bottom-right, bottom-left) when they form an upright rectangle: 1..8, or 0.
int corner_orientation(const std::array<Point, 4>& corners);

// Offset (u, v) of a destination W x H turned by an orientation: the offset inside the source
// picture before scaling (whose extents are H x W for 2, 4, 6 and 8).
Point orient_offset(int orientation, int u, int v, int w, int h);

// The rotation copy's readout "対角 回角": the destination diagonal's length and its angle to the
// source diagonal, whole degrees.
struct RotationReadout {
    int diagonal = 0;
    int angle = 0;
};

// The drafter's copies of a run, set up once; per pixel only the mapping runs.
class DrafterCopy final : public CopyMapping {
public:
    enum class Kind { none, duplicate, rotation, transform, reverse_transform };

    DrafterCopy() = default;

    Kind kind() const { return kind_; }
    int orientation() const { return orientation_; }
    double scale_x() const { return scale_x_; }
    double scale_y() const { return scale_y_; }

    // x, y: image point of the painting window, whose (0, 0) is image_origin on the canvas.
    bool source_pixel(int x, int y, Rgba& out) const override;
    // The same for a canvas point.
    bool canvas_pixel(int cx, int cy, Rgba& out) const;

    // The duplicate copy of the copy source range onto dest (canvas), turned by orientation 0..8.
    // A scaled copy mixes neighbours unless nearest asks for the nearest sample below.
    static DrafterCopy duplicate(const CopySourcePicture& picture, Point source_start, Point source_end,
                                 Rect dest, int orientation, int mirror_x, int mirror_y, Point image_origin,
                                 bool nearest = false);
    // The rotation copy: the source's start corner on anchor, its diagonal along anchor..end.
    static DrafterCopy rotation(const CopySourcePicture& picture, Point source_start, Point source_end,
                                Point anchor, Point end, int mirror_x, int mirror_y, Point image_origin);
    // The transform copy onto the quadrilateral of corners (top-left, top-right, bottom-right,
    // bottom-left). perspective: foreshortened (1212); reverse: from the quadrilateral of the
    // select layer into dest (1310). A quadrilateral with a zero edge or no area copies nothing.
    static DrafterCopy transform(const CopySourcePicture& picture, Point source_start, Point source_end,
                                 const std::array<Point, 4>& corners, bool perspective, bool reverse,
                                 Rect dest, int mirror_x, int mirror_y, Point image_origin);

private:
    bool duplicate_pixel(int cx, int cy, Rgba& out) const;
    bool rotation_pixel(int cx, int cy, Rgba& out) const;
    bool transform_pixel(int cx, int cy, Rgba& out) const;
    bool reverse_pixel(int cx, int cy, Rgba& out) const;
    // Unit-square position (u, v) of canvas point (px, py) in the quadrilateral, and back.
    bool to_unit(double px, double py, double& u, double& v) const;
    bool from_unit(double u, double v, double& px, double& py) const;
    bool sample_exact(double sx, double sy, Rgba& out) const;

    Kind kind_ = Kind::none;
    SourceSampler source_;
    Point image_origin_;
    Rect dest_;
    int orientation_ = 0;
    int dest_w_ = 0, dest_h_ = 0;  // the destination extents the orientation turns
    double scale_x_ = 1, scale_y_ = 1;
    bool interpolate_ = false;
    // Duplicate: the whole source offset and the mixing weight of each turned destination column
    // and row, found once per run.
    std::vector<int> column_offset_, row_offset_;
    std::vector<double> column_weight_, row_weight_;
    // Rotation.
    Point anchor_;
    double cos_ = 1, sin_ = 0;
    // Transform: the corners, the vanishing points of the two edge pairs (or none) and, for the
    // foreshortened variant, the projective map of the unit square onto the corners and back.
    std::array<double, 8> quad_{};  // TL, TR, BR, BL as x, y
    double vv_x_ = 0, vv_y_ = 0, vh_x_ = 0, vh_y_ = 0;
    bool vv_valid_ = false, vh_valid_ = false;
    bool perspective_ = false;
    std::array<double, 9> forward_{}, inverse_{};
};

// The copy the drafter runs for a BOXFILL with a copy brush and "複写", from the drafter's
// options; Kind::none without "複写" (the copy brush's own offset copy applies). image_origin is
// the canvas point of image point (0, 0) of the window painted.
DrafterCopy drafter_copy_for_run(const DraftState& state, Point image_origin);

// One face of the perspective box as a transform copy (never turned, never reversed).
DrafterCopy face_copy(const DraftState& state, const std::array<Point, 4>& corners, Point image_origin);

// Updates the rotation copy from the dragged point: the destination diagonal, the transform
// corners (the turned copy source, for the range on release) and the readout.
RotationReadout update_rotation(DraftState& state, Point pointer);

}  // namespace tav
