#pragma once
// The dabs of the kinds other than the plain brush (the normal routine's other kinds, the drag
// smudge kinds) as passes over the clip rows: the strength of each pixel, the brush colour, then
// the blend, compiled once per instruction set. The plain build is the per-pixel rule written
// from the dab's constants; the kinds' per-pixel paths stay the rule whole dabs are checked
// against.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "brush/dab.hpp"
#include "brush/normal_pixel.hpp"

namespace tav {

// The widest clip row of a dab: the largest brush size, rounded up.
inline constexpr int kind_row_room = 64;

// Whether the row passes take a dab: its clip box holds at most kind_row_room pixels a row and as
// many rows as the largest brush has.
inline bool rows_fit(const Dab& dab, int largest_size) {
    return dab.clip.x1 - dab.clip.x0 <= kind_row_room && dab.clip.y1 - dab.clip.y0 <= largest_size;
}

// A strength level of 255 for every pixel of a row.
const std::array<std::uint8_t, kind_row_room>& full_strength_row();

// One row of a 128 x 128 texture as a dab row reads it: entry k is row[(from + k) & 127].
struct TextureRow {
    const std::uint8_t* row = nullptr;  // 128 entries
    int from = 0;                       // 0..127
};
TextureRow texture_row(const std::uint8_t* texture, int x, int y);
// A texture row of 255 everywhere: the paper steps that play no part.
TextureRow full_texture_row();

// What stays the same for the strength of every pixel of one dab. A paper step that plays no
// part has its level at 255, which leaves the strength as it is.
struct RowStrengthConstants {
    int strength = 0;            // the dab's strength, 0..255
    int tip_shape = 0;           // 0..3: how the mask values are shaped where no shaped values are given
    int paper_density = 255;     // the grain's level
    int texture_strength = 255;  // the paper texture's level
    int tone_or = 255;           // 0 with tone paint: the paper then scales the strength itself
};

// What stays the same for the blend of every pixel of one dab, in the form the row loops use:
// each switch is a byte mask, so that no pixel branches on it.
struct KindPaintConstants {
    std::uint8_t gate_or = 255;     // 0: the source alpha scales the strength (copy-alpha kinds)
    std::uint8_t stamp_or = 255;    // 0: the colour's alpha scales the strength (stamp mode)
    std::uint8_t alpha_keep = 255;  // 0: the colour's alpha is replaced by stamp_alpha
    std::uint8_t stamp_alpha = 0;   // the alpha density in stamp mode, else 0
    std::uint8_t mask_and = 0;      // the mask's factor is (old alpha & mask_and) ^ mask_xor
    std::uint8_t mask_xor = 255;
    bool alpha_only = false;  // only the alpha moves, by the strength before the mask
    bool extended_tone = false;
    std::array<bool, 3> tone_keeps{};   // extended tone: the colour channels that keep their value
    std::uint32_t write_bytes = 0;      // the bytes of each layer pixel (R, G, B, A) the layer takes
    std::uint32_t stamp_new_bytes = 0;  // the bytes of the stamp that show the new pixel
};

KindPaintConstants kind_paint_constants(const NormalPlan& p, bool write_rgb, bool write_alpha,
                                        bool show_new_alpha);

// One clip row for the blend pass, count pixels (R, G, B, A) each. Pixels whose mask value is 0
// are left alone in the layer and the stamp. The layer row is read as it was before the dab.
struct KindPaintRow {
    const std::uint8_t* mask = nullptr;      // the mask values as bytes
    const std::uint8_t* strength = nullptr;  // the strength of each pixel, tip and paper applied
    const std::uint8_t* colour = nullptr;    // the brush colour of each pixel
    std::uint8_t* pixels = nullptr;          // the layer row
    std::uint8_t* stamp = nullptr;           // the stamp row
    int count = 0;
};

// The filter of the two filter brushes for one row, after the nine weighted samples: the rule of
// filter_pixel_with in byte masks and levels.
struct FilterFinishConstants {
    bool invert = false, grey = false, own_base = false, paper = false, fold = false;
    std::array<int, 4> base{};
    int density = 0;
};

// Three rows of samples (each count + 2 long, starting one pixel left of the row) weighted by
// the nine weights and divided, truncating, by the divisor.
struct FilterResponseRow {
    const std::uint8_t* rows[3] = {};
    const std::array<int, 9>* weights = nullptr;
    int divisor = 1;
    std::int32_t* out = nullptr;
    int count = 0;
};

// What stays the same for every pixel of one dab of the smudge kinds that drag the carried
// pixels (6, 11, 20, 21).
struct SmudgeRowConstants {
    std::uint8_t mask_and = 0, mask_xor = 255;  // as for the other kinds
    Rgba colour;                                // the current colour (kind 11)
    std::uint32_t tone_keep_bytes = 0;          // extended tone: the colour bytes that keep their value
    std::uint32_t keep_bytes = 0;               // the bytes the mask keeps (mask drawing, RGB shown)
    std::uint32_t write_bytes = 0;              // the bytes of each layer pixel the layer takes
};

// One clip row of a smudge dab, count pixels each: where the weight is set the pixel moves toward
// the carried pixel; where only the mask is set the stamp shows the pixel; the carried pixels
// become the layer row as it was.
struct SmudgeRow {
    const std::uint8_t* mask = nullptr;
    const std::uint8_t* weight = nullptr;    // the shaped preview tip, read where the mask is set
    const std::uint8_t* strength = nullptr;  // the effective density after the paper
    std::uint8_t* carried = nullptr;
    std::uint8_t* pixels = nullptr;
    std::uint8_t* stamp = nullptr;
    int count = 0;
};

// The lens's clip box, laid out before it paints: rows of count pixels, each with kind_row_room
// pixels a row in the masks, strengths (four a pixel: the strength of each channel, the mask
// already applied) and sums (four a pixel: the sum of each channel of the pixel's eight
// neighbours, clamped into the clip box, as they are before the dab, but without the row above
// and the pixel on its left). Each pixel takes the mean of its eight neighbours as the per-pixel
// walk reads them: the row above and the pixel on its left painted, the rest not. The lens has
// neither the copy-alpha gate nor the stamp weight.
struct LensDab {
    std::uint8_t* pixels = nullptr;  // the clip box's first layer pixel
    std::ptrdiff_t pixel_step = 0;   // bytes from layer row to layer row
    std::uint8_t* stamp = nullptr;
    std::ptrdiff_t stamp_step = 0;
    const std::uint8_t* masks = nullptr;
    const std::uint8_t* strengths = nullptr;
    const std::int32_t* sums = nullptr;
    int count = 0, rows = 0;

    // How many of a pixel's eight neighbours lie in its own row: more in the clip box's first and
    // last rows, whose neighbours above or below clamp into the row itself.
    int in_row(int r) const { return 1 + (r == 0 ? 1 : 0) + (r == rows - 1 ? 1 : 0); }
};

// The drag kinds in the order of SmudgeRowKind.
enum class SmudgeRowKind { smudge, smudge_colour, spread_dark, spread_light };

// A dab's clip rows' tip and paper: the mask values as bytes and the strength of each pixel, in
// rows of kind_row_room entries.
struct TipStrengthRows {
    const std::int32_t* mask = nullptr;    // the first row's mask values, 0..255
    std::ptrdiff_t mask_step = 0;          // entries from row to row
    const std::uint8_t* shaped = nullptr;  // each pixel's shaped tip value; null: the mask value shaped
    std::ptrdiff_t shaped_step = 0;        // 0: every row takes the same
    // The 128 x 128 grain and paper, null where they play no part, and the image point of the
    // first row's first pixel.
    const std::uint8_t* grain = nullptr;
    const std::uint8_t* paper = nullptr;
    int x = 0, y = 0;
    std::uint8_t* mask_out = nullptr;
    std::uint8_t* out = nullptr;
    int count = 0, rows = 0;
};

struct KindRowLoops {
    // The shaped tip value of each mask value for tip shapes 0..3.
    void (*shape)(const std::uint8_t* values, int tip_shape, std::uint8_t* out, int count);
    // The mask values as bytes and the strength of each pixel from its shaped tip value and the
    // grain and paper under it.
    void (*strength)(const RowStrengthConstants& k, const TipStrengthRows& rows);
    // The blend pass, one loop per blend.
    std::array<void (*)(const KindPaintConstants&, const KindPaintRow&), 7> paint;
    // The drag smudge kinds, one loop per kind.
    std::array<void (*)(const SmudgeRowConstants&, const SmudgeRow&), 4> smudge;
    // The lens over its whole clip box.
    void (*lens)(const KindPaintConstants& k, const LensDab& dab);
    // A lens row's sums (see LensDab) from the row and the row below (null for the clip box's last
    // row), each with its first and last pixel repeated once more on either side; `in_row` of the
    // eight neighbours lie in the row itself.
    void (*lens_sums)(const std::uint8_t* row, const std::uint8_t* below, int count, int in_row,
                      std::int32_t* sums);
    // A lens row's strengths (see LensDab) from the strength of each pixel and the row.
    void (*lens_strengths)(const KindPaintConstants& k, const std::uint8_t* pixels,
                           const std::uint8_t* strength, int count, std::uint8_t* out);
    // Weighted sums of samples whose weights are all within +-2^19.
    void (*response)(const FilterResponseRow& row);
    // count pixels (R, G, B, A) into one plane a channel.
    void (*planes)(const std::uint8_t* pixels, int count, const std::array<std::uint8_t*, 4>& out);
    // The filter's colour of each pixel (R, G, B, A) from the pixel under it and the responses of
    // its four channels.
    void (*filter_colour)(const FilterFinishConstants& k, const std::uint8_t* pixels,
                          const std::array<const std::int32_t*, 4>& responses, std::uint8_t* out, int count);
};

struct KindRowBuild {
    const char* name;
    const KindRowLoops* loops;
};

// Every build this processor runs, fastest first; the plain build is last.
std::vector<KindRowBuild> runnable_kind_row_builds();
const KindRowLoops& best_kind_row_loops();

}  // namespace tav
