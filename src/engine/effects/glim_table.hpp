#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/random_bytes.hpp"

namespace tav {

// Glimwork's light table: 1280 entries of R, G, B, A. Entries 0..1023 are the focus-line table
// (256 per side of the reference rectangle, clockwise from the top-left corner), 1024..1279 the
// circle table. Every entry keeps a second copy: the state the table editor's UNDO returns to.
struct GlimTable {
    static constexpr int entries = 1280;
    static constexpr int focus_entries = 1024;
    static constexpr int circle_first = 1024;
    static constexpr int file_bytes = entries * 4;
    using Entry = std::array<std::uint8_t, 4>;
    std::array<Entry, entries> first{};
    std::array<Entry, entries> second{};
};

// The plane a table edit works on: the RGB plane changes R, G, B, the alpha plane A.
enum class GlimPlane { rgb = 1, alpha = 2 };

// "glimdat" + n + ".raw" in the data folder.
std::string glim_table_file_name(int n);

// The built-in ramps the tables start from when no table file has been read: both copies.
void fill_glim_ramps(GlimTable& table);

// Reads a table file into the first copies, and into the second copies too when `both`. A
// missing file changes nothing; a short one replaces only the bytes it holds, a long one only its
// first 5120 bytes count. True when any byte was read.
bool read_glim_table(const std::string& path, GlimTable& table, bool both);

// Writes the first copies through a temporary file; false when the file could not be replaced.
bool write_glim_table(const std::string& path, const GlimTable& table);

// --- The table editor. `fill` is the pen colour (R, G, B, A). ---

// Focus-line entry under a point of the 20-pixel frame around the preview (dialog client
// coordinates, preview at 20..275), or nothing when the point is not on the frame.
std::optional<int> glim_frame_entry(int x, int y);
// Circle entry under a point of the strip; `alpha_part` tells whether the lower part (A) was hit.
struct GlimStripHit {
    int entry = 0;
    bool alpha_part = false;
};
std::optional<GlimStripHit> glim_strip_entry(int x, int y);

// Writes the pen into one entry; for a focus-line entry with `four_sides` the same index on
// every side.
void glim_write_entry(GlimTable& table, int entry, const GlimTable::Entry& fill, GlimPlane plane,
                      bool four_sides = false);
// The entry takes back its second copy (the right button with "仮" on).
void glim_restore_entry(GlimTable& table, int entry, GlimPlane plane);

// One smoothing pass: each entry becomes the integer mean of itself and its neighbours.
void glim_smooth_focus(GlimTable& table, GlimPlane plane);
void glim_smooth_circle(GlimTable& table, GlimPlane plane);
// The linear ramp from entry `from` to entry `to` of the same table; false (nothing changed)
// when the two lie in different tables.
bool glim_ramp(GlimTable& table, int from, int to, GlimPlane plane);
// Turns the focus-line table: a positive step moves every entry up ("> "), negative down.
void glim_turn_focus(GlimTable& table, int step, GlimPlane plane);

// Which tables the editor's FIX, UNDO and "乱" act on in an edit mode (2 focus lines,
// 4 concentric, 5 smooth, 6 two-point smooth); both false in the other modes.
struct GlimTableChoice {
    bool focus = false;
    bool circle = false;
};
GlimTableChoice glim_tables_of_mode(int edit_mode);
void glim_table_fix(GlimTable& table, GlimTableChoice which);
void glim_table_undo(GlimTable& table, GlimTableChoice which, GlimPlane plane);
// "乱": random colours toward the pen (focus-line mode: the focus table, concentric mode: the
// circle table; other modes nothing).
void glim_randomise(GlimTable& table, int edit_mode, GlimPlane plane, const GlimTable::Entry& fill,
                    RandomBytes& random);

}  // namespace tav
