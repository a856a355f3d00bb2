/*
 * Builds the inverted-pixel preview of the drafter's range, its transform quadrilateral or the
 * perspective box. It cuts outlines into polylines for simple_line_preview and merges the results.
 * drafter_preview picks what to show from the state: the perspective box alone while perspective
 * mode is on, else the line or range outline plus the transform corners. join_previews keeps the
 * pixel list sorted by row then column with no repeats, so overlapping edges invert each pixel
 * once.
 */
#include "drafter/drafter_preview.hpp"

#include <algorithm>

#include "drafter/vanishing_box.hpp"

namespace tav {

LinePreview outline_preview(std::span<const Point> corners, bool closed, const CBitmapView& view,
                            Point layer_offset, int client_width, int client_height) {
    LinePreview all;
    if (corners.size() < 2) return all;
    // The line preview draws a polyline of up to eight points; longer outlines go in pieces.
    const std::size_t n = corners.size() + (closed ? 1 : 0);
    // Each piece starts at the previous piece's last point, so the start steps by max_points - 1
    // and consecutive pieces join without a gap.
    for (std::size_t from = 0; from + 1 < n; from += LinePoints::max_points - 1) {
        LinePoints piece;
        const std::size_t count = std::min<std::size_t>(LinePoints::max_points, n - from);
        // The modulo wraps the extra closing point of a closed outline back to the first corner.
        for (std::size_t i = 0; i < count; ++i) piece.points[i] = corners[(from + i) % corners.size()];
        // piece.count is set one below the number of points stored.
        piece.count = static_cast<int>(count) - 1;
        join_previews(all, simple_line_preview(piece, 0, view, layer_offset, client_width, client_height));
    }
    return all;
}

void join_previews(LinePreview& into, const LinePreview& more) {
    if (more.pixels.empty()) return;
    into.pixels.insert(into.pixels.end(), more.pixels.begin(), more.pixels.end());
    auto& px = into.pixels;
    // Sorting by row then column puts equal points side by side so that unique can drop the
    // repeats. The bounds become the union of both rectangles.
    std::sort(px.begin(), px.end(), [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    px.erase(std::unique(px.begin(), px.end()), px.end());
    into.bounds = rect_union(into.bounds, more.bounds);
}

namespace {

// The box's edges as far as the clicks have placed its corners.
LinePreview box_preview(const DraftState& s, const CBitmapView& view, Point offset, int cw, int ch) {
    const PerspectiveState& p = s.perspective;
    LinePreview preview;
    for (const OutlineStroke& edge : box_outline_strokes(p, false)) {
        const Point line[2] = {edge.from, edge.to};
        join_previews(preview, outline_preview(line, false, view, offset, cw, ch));
    }
    return preview;
}

}  // namespace

LinePreview drafter_preview(const DraftState& s, const CBitmapView& view, Point layer_offset,
                            int client_width, int client_height) {
    const DrafterState& d = s.drafter;
    if (d.perspective_mode) return box_preview(s, view, layer_offset, client_width, client_height);
    const Point a = d.dragging ? d.range_start : d.last_range_start;
    const Point b = d.dragging ? d.range_end : d.last_range_end;
    LinePreview preview;
    if (d.operation == DraftOperation::line) {
        // a and b only decide whether anything shows. The line itself is drawn from range_start to
        // range_end, whether or not a drag is under way.
        if (a == b) return preview;
        const Point line[2] = {d.range_start, d.range_end};
        return outline_preview(line, false, view, layer_offset, client_width, client_height);
    }
    // The range's last row and column are inside it: the outline runs along them.
    const Point box[4] = {a, {b.x - 1, a.y}, {b.x - 1, b.y - 1}, {a.x, b.y - 1}};
    // A range with zero width or height gets no box outline, but the transform corners below are
    // still drawn.
    if (a.x != b.x && a.y != b.y)
        preview = outline_preview(box, true, view, layer_offset, client_width, client_height);
    if (d.transform) {
        const auto& c = d.transform_corners;
        join_previews(preview, outline_preview(c, true, view, layer_offset, client_width, client_height));
    }
    return preview;
}

}  // namespace tav
