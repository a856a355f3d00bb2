/*
 * Keeps glimwork's light table: the built-in ramps, the 5120-byte table file and the table
 * editor's operations. Each editor call changes only the first copies, and only the channels of
 * the plane passed in (R, G, B or just A, picked by first_channel and end_channel). The second
 * copies change only through glim_table_fix or a read with `both`, so UNDO and the right-button
 * restore return to the last fixed state. The focus-line entries 0..1023 form a ring in smoothing,
 * ramps and turning, while the circle entries 1024..1279 stop at their ends.
 */
#include "effects/glim_table.hpp"

#include <algorithm>
#include <vector>

#include "common/blend.hpp"
#include "common/regular_file.hpp"
#include "common/replacing_file.hpp"

namespace tav {

namespace {

// Channels 0..2 on the RGB plane, channel 3 on the alpha plane.
int first_channel(GlimPlane plane) {
    return plane == GlimPlane::rgb ? 0 : 3;
}
int end_channel(GlimPlane plane) {
    return plane == GlimPlane::rgb ? 3 : 4;
}

void copy_channels(GlimTable::Entry& to, const GlimTable::Entry& from, GlimPlane plane) {
    for (int c = first_channel(plane); c < end_channel(plane); ++c) to[c] = from[c];
}

}  // namespace

std::string glim_table_file_name(int n) {
    std::string name = "glimdat";
    // Clamped to one digit: n = 12 gives "glimdat9.raw", n = -1 gives "glimdat0.raw".
    name += static_cast<char>('0' + std::clamp(n, 0, 9));
    name += ".raw";
    return name;
}

void fill_glim_ramps(GlimTable& table) {
    // Per block the growth of R, G, B, A per entry.
    static constexpr double steps[5][4] = {
        {1, 0.1, 0.5, 1}, {0.5, 1, 0.1, 1}, {0.1, 0.5, 1, 1}, {1, 0.8, 0.2, 1}, {0.2, 1, 0.1, 1}};
    // Five blocks of 256 fill all 1280 entries; each channel is the running sum of its step,
    // truncated, so in block 0 entry 10 gets R 10, B 5 and A 10.
    for (int block = 0; block < 5; ++block) {
        double sum[4] = {0, 0, 0, 0};
        for (int i = 0; i < 256; ++i) {
            GlimTable::Entry& e = table.first[block * 256 + i];
            for (int c = 0; c < 4; ++c) {
                int v = std::clamp(static_cast<int>(sum[c]), 0, 255);
                // The last block runs downward: ~v & 255 equals 255 - v for 0..255, so its alpha
                // goes from 255 to 0.
                if (block == 4) v = ~v & 255;
                e[c] = static_cast<std::uint8_t>(v);
                sum[c] += steps[block][c];
            }
        }
    }
    // Both copies start equal, so UNDO first returns to the ramps.
    table.second = table.first;
}

bool read_glim_table(const std::string& path, GlimTable& table, bool both) {
    std::vector<std::uint8_t> bytes(GlimTable::file_bytes);
    // The bytes a short file does not hold keep the table's values.
    for (int i = 0; i < GlimTable::entries; ++i)
        for (int c = 0; c < 4; ++c) bytes[i * 4 + c] = table.first[i][c];
    const std::size_t got = read_regular_file(path, bytes.data(), bytes.size());
    // An empty or missing file returns false with neither copy touched.
    if (got == 0) return false;
    for (int i = 0; i < GlimTable::entries; ++i)
        for (int c = 0; c < 4; ++c) {
            table.first[i][c] = bytes[i * 4 + c];
            // With `both`, the bytes past the end of a short file carry the first copies over into
            // the second.
            if (both) table.second[i][c] = bytes[i * 4 + c];
        }
    return true;
}

bool write_glim_table(const std::string& path, const GlimTable& table) {
    std::vector<std::uint8_t> bytes(GlimTable::file_bytes);
    for (int i = 0; i < GlimTable::entries; ++i)
        for (int c = 0; c < 4; ++c) bytes[i * 4 + c] = table.first[i][c];
    // Four bytes per entry in R, G, B, A order, entries in index order; the second copies are not
    // saved.
    return write_file_replacing(path, bytes);
}

std::optional<int> glim_frame_entry(int x, int y) {
    constexpr int lo = 20, hi = 276;  // the preview's edges; the frame is 20 pixels wide outside
    // The frame covers 0..295 on each axis.
    if (x < 0 || y < 0 || x >= hi + 20 || y >= hi + 20) return std::nullopt;
    if (x >= lo && x < hi && y >= lo && y < hi) return std::nullopt;  // inside the preview
    // Clamped into the preview's span, so a corner point measures 0 along its side.
    const int cx = std::clamp(x, lo, hi), cy = std::clamp(y, lo, hi);
    const auto side = [](int base, int offset) { return base + std::clamp(offset, 0, 255); };
    // A corner square belongs to the side that starts there, going clockwise.
    if (y < lo && x < hi) return side(0, cx - lo);
    // Traced: (290, 100) lies right of the preview and above its bottom, so it gets 256 + (100 -
    // 20) = 336; (5, 5) gets 0 and (290, 5) gets 256.
    if (x >= hi && y < hi) return side(256, cy - lo);
    // The bottom and left sides count from their right and bottom ends: (100, 290) gives 512 + 176
    // = 688, and (5, 290) gives 768.
    if (y >= hi && x >= lo) return side(512, hi - cx);
    return side(768, hi - cy);
}

std::optional<GlimStripHit> glim_strip_entry(int x, int y) {
    if (x < 310 || x > 572 || y < 260 || y > 300) return std::nullopt;
    // x 310 and 311 give entry 1024, x from 567 on gives entry 1279; y from 281 to 300 is the
    // alpha part.
    return GlimStripHit{GlimTable::circle_first + std::clamp(x - 312, 0, 255), y >= 281};
}

void glim_write_entry(GlimTable& table, int entry, const GlimTable::Entry& fill, GlimPlane plane,
                      bool four_sides) {
    // Out-of-range indices are ignored.
    if (entry < 0 || entry >= GlimTable::entries) return;
    if (four_sides && entry < GlimTable::focus_entries) {
        // The index within its side, entry % 256, is written on all four sides: entry 300 writes
        // 44, 300, 556 and 812.
        for (int s = 0; s < 4; ++s) copy_channels(table.first[s * 256 + entry % 256], fill, plane);
        return;
    }
    copy_channels(table.first[entry], fill, plane);
}

void glim_restore_entry(GlimTable& table, int entry, GlimPlane plane) {
    if (entry < 0 || entry >= GlimTable::entries) return;
    copy_channels(table.first[entry], table.second[entry], plane);
}

void glim_smooth_focus(GlimTable& table, GlimPlane plane) {
    // The means read the unsmoothed copy, so a pass never feeds on its own results.
    const auto old = table.first;
    constexpr int n = GlimTable::focus_entries;
    // Neighbours wrap round the ring: entry 0 averages 1023, 0 and 1. The division truncates, so
    // (10 + 10 + 11) / 3 gives 10 and repeated passes drift downward.
    for (int i = 0; i < n; ++i)
        for (int c = first_channel(plane); c < end_channel(plane); ++c)
            table.first[i][c] =
                static_cast<std::uint8_t>((old[(i + n - 1) % n][c] + old[i][c] + old[(i + 1) % n][c]) / 3);
}

void glim_smooth_circle(GlimTable& table, GlimPlane plane) {
    const auto old = table.first;
    // The ends count themselves twice: entry 1024 averages 1024, 1024 and 1025.
    constexpr int lo = GlimTable::circle_first, hi = GlimTable::entries - 1;
    for (int i = lo; i <= hi; ++i)
        for (int c = first_channel(plane); c < end_channel(plane); ++c)
            table.first[i][c] = static_cast<std::uint8_t>(
                (old[std::max(i - 1, lo)][c] + old[i][c] + old[std::min(i + 1, hi)][c]) / 3);
}

bool glim_ramp(GlimTable& table, int from, int to, GlimPlane plane) {
    if (from < 0 || to < 0 || from >= GlimTable::entries || to >= GlimTable::entries) return false;
    const bool focus = from < GlimTable::focus_entries;
    if (focus != (to < GlimTable::focus_entries)) return false;
    // A focus ramp from 1000 to 20 gives count (20 - 1000 + 1024) % 1024 = 44, covering 1000..1023
    // and 0..20; a circle ramp runs the same whichever end comes first.
    int count = 0;
    if (focus) {
        // A second entry before the first runs the ramp on through 1023 and round from 0.
        count = (to - from + GlimTable::focus_entries) % GlimTable::focus_entries;
    } else {
        if (to < from) std::swap(from, to);
        count = to - from;
    }
    // from == to leaves the table as it is but still reports success.
    if (count == 0) return true;
    // The ends are read before the loop overwrites them.
    const GlimTable::Entry a = table.first[from], b = table.first[to];
    for (int k = 0; k <= count; ++k) {
        const int i = focus ? (from + k) % GlimTable::focus_entries : from + k;
        for (int c = first_channel(plane); c < end_channel(plane); ++c) {
            // The value is truncated: from 0 to 100 over count 3, k = 1 gives 33; k = count lands
            // exactly on the far end.
            const float v = static_cast<float>(a[c]) + static_cast<float>(b[c] - a[c]) *
                                                           static_cast<float>(k) / static_cast<float>(count);
            table.first[i][c] = static_cast<std::uint8_t>(v);
        }
    }
    return true;
}

void glim_turn_focus(GlimTable& table, int step, GlimPlane plane) {
    constexpr int n = GlimTable::focus_entries;
    const auto old = table.first;
    // Normalised into 0..1023 even for negative steps: step -1 gives 1023, so entry i moves to i -
    // 1.
    const int shift = ((step % n) + n) % n;
    for (int i = 0; i < n; ++i) copy_channels(table.first[(i + shift) % n], old[i], plane);
}

GlimTableChoice glim_tables_of_mode(int edit_mode) {
    switch (edit_mode) {
        case 2:
            return {true, false};
        case 4:
            return {false, true};
        case 5:
        case 6:
            return {true, true};
        default:
            // Any other mode selects neither table, so fix and undo then do nothing.
            return {};
    }
}

void glim_table_fix(GlimTable& table, GlimTableChoice which) {
    for (int i = 0; i < GlimTable::entries; ++i)
        if (i < GlimTable::focus_entries ? which.focus : which.circle) table.second[i] = table.first[i];
}

void glim_table_undo(GlimTable& table, GlimTableChoice which, GlimPlane plane) {
    for (int i = 0; i < GlimTable::entries; ++i)
        if (i < GlimTable::focus_entries ? which.focus : which.circle)
            copy_channels(table.first[i], table.second[i], plane);
}

void glim_randomise(GlimTable& table, int edit_mode, GlimPlane plane, const GlimTable::Entry& fill,
                    RandomBytes& random) {
    // Modes other than 2 and 4 leave lo = hi = 0, so nothing changes.
    int lo = 0, hi = 0;
    if (edit_mode == 2) {
        lo = 0;
        hi = GlimTable::focus_entries;
    } else if (edit_mode == 4) {
        lo = GlimTable::circle_first;
        hi = GlimTable::entries;
    }
    for (int i = lo; i < hi; ++i) {
        GlimTable::Entry& e = table.first[i];
        if (plane == GlimPlane::alpha) {
            // On the alpha plane only A gets a random byte; R, G and B stay.
            e[3] = static_cast<std::uint8_t>(random.next());
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            // Two random values per channel: the start value and the weight handed to blend_toward
            // with the pen's channel; A is left alone here.
            const int r = random.next();
            e[c] = static_cast<std::uint8_t>(blend_toward(r, fill[c], random.next()));
        }
    }
}

}  // namespace tav
