/*
 * Implements the curve dialog's editing on one channel map at a time, with every change to a map
 * followed by curve_show so the display draws the finished map. Mouse edits read the current map
 * at fixed edit xs, move the held point to the mouse height and re-spline through all of them. So
 * the map's values at those xs are the only state carried from one drag to the next. held_point
 * links press, drag and release, and changing the point count or channel clears it because its
 * index would then name another point list.
 */
#include "effects/curve_dialog.hpp"

#include <algorithm>
#include <cstdlib>

namespace tav {

namespace {

void fill_channel(CurveDialogState& d, std::span<const CurvePoint> points) {
    curve_spline(points, d.curves.maps[d.channel]);
    curve_show(d.curves);
}

void set_held_point(CurveDialogState& d, int y) {
    std::vector<CurvePoint> points = curve_edit_points(d);
    // The other points are read back from the current map at their xs, so they keep their heights;
    // the mouse y is flipped, y = 0 meaning value 255.
    points[d.held_point].y = std::clamp(255 - y, 0, 255);
    fill_channel(d, points);
}

}  // namespace

CurveBlocks identity_curve_blocks() {
    CurveBlocks blocks{};
    for (auto& block : blocks)
        for (auto& map : block)
            for (int v = 0; v < 256; ++v) map[v] = static_cast<std::uint8_t>(v);
    return blocks;
}

std::vector<int> curve_edit_xs(int point_count) {
    // Counts 3, 9 and 17 give spacings 128, 32 and 16, and 5 or any other count gives 64. Example:
    // 5 gives 0, 64, 128, 192, 255, the last step shortened to end at 255.
    const int spacing = point_count == 3 ? 128 : point_count == 9 ? 32 : point_count == 17 ? 16 : 64;
    std::vector<int> xs;
    for (int x = 0; x < 255; x += spacing) xs.push_back(x);
    xs.push_back(255);
    return xs;
}

std::vector<CurvePoint> curve_edit_points(const CurveDialogState& d) {
    std::vector<CurvePoint> points;
    for (int x : curve_edit_xs(d.point_count)) points.push_back({x, d.curves.maps[d.channel][x]});
    return points;
}

bool curve_set_point_count(CurveDialogState& d, int point_count) {
    if (point_count != 3 && point_count != 5 && point_count != 9 && point_count != 17) return false;
    d.point_count = point_count;
    d.held_point = -1;
    return true;
}

void curve_select_channel(CurveDialogState& d, int channel) {
    if (channel < 0 || channel >= curve_channel_count) return;
    d.channel = channel;
    d.held_point = -1;
}

CurveReadout curve_readout(int x, int y) {
    return {std::clamp(x, 0, 255), std::clamp(255 - y, 0, 255)};
}

void curve_press(CurveDialogState& d, int x, int y) {
    const std::vector<int> xs = curve_edit_xs(d.point_count);
    int nearest = 0;
    // The strict < keeps the lower point on a tie: with 5 points, x = 96 is 32 from both 64 and
    // 128 and takes 64.
    for (int k = 1; k < static_cast<int>(xs.size()); ++k)
        if (std::abs(xs[k] - x) < std::abs(xs[nearest] - x)) nearest = k;
    d.held_point = nearest;
    set_held_point(d, y);
}

bool curve_drag(CurveDialogState& d, int y) {
    if (d.held_point < 0) return false;
    set_held_point(d, y);
    return true;
}

void curve_release(CurveDialogState& d) {
    d.held_point = -1;
}

void curve_preset(CurveDialogState& d, CurvePreset preset) {
    CurveMap& map = d.curves.maps[d.channel];
    switch (preset) {
        case CurvePreset::contrast1: {
            const CurvePoint p[] = {{0, 0}, {64, 50}, {128, 128}, {192, 205}, {255, 255}};
            curve_spline(p, map);
            break;
        }
        case CurvePreset::contrast2: {
            const CurvePoint p[] = {{0, 0}, {5, 0}, {128, 128}, {240, 250}, {255, 255}};
            curve_spline(p, map);
            break;
        }
        case CurvePreset::reset:
            curve_identity(map);
            break;
        case CurvePreset::invert:
            for (int v = 0; v < 256; ++v) map[v] = static_cast<std::uint8_t>(255 - map[v]);
            break;
    }
    curve_show(d.curves);
}

void curve_store_block(const CurveDialogState& d, CurveBlocks& blocks, int block) {
    if (block < 0 || block >= curve_block_count) return;
    const CurveMap& map = d.curves.maps[d.channel];
    for (int c = 0; c < curve_channel_count; ++c)
        if (d.store_all_four || c == d.channel) std::copy_n(map.begin(), 256, blocks[block][c].begin());
}

void curve_recall_block(CurveDialogState& d, const CurveBlocks& blocks, int block) {
    if (block < 0 || block >= curve_block_count) return;
    // Only the current channel's slot is read back, even when all four were stored.
    std::copy_n(blocks[block][d.channel].begin(), 256, d.curves.maps[d.channel].begin());
    curve_show(d.curves);
}

}  // namespace tav
