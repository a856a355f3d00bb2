#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "brush/tip_table.hpp"

namespace tav {

// Work tables shared by every image view, allocated once so that a dab allocates nothing.
struct BrushScratch {
    static constexpr int max_size = 63;  // largest brush diameter
    // The tables keep their historical room: a 128 x 128 dab box and 20 bytes more, far beyond
    // the largest dab.
    static constexpr std::size_t dab_box_pixels = 128 * 128;
    static constexpr std::size_t spare_bytes = 20;
    static constexpr std::size_t stamp_bytes = 4 * dab_box_pixels + spare_bytes;    // RGBA per pixel
    static constexpr std::size_t fix_copy_values = stamp_bytes;                     // 4 int32 per pixel
    static constexpr std::size_t tip_preview_bytes = dab_box_pixels + spare_bytes;  // 1 byte per pixel

    std::vector<std::uint8_t> stamp_buffer;    // R, G, B, A per dab pixel, row-major
    std::vector<std::uint8_t> capture_buffer;  // the picture under the dab of a window without layer
    std::vector<std::uint8_t> smudge_buffer;   // carried from dab to dab by the smudge kinds
    std::vector<std::int32_t> fix_copy;        // the eraser's FIX pixels, 4 per dab pixel
    std::vector<std::uint8_t> tip_preview;     // the size x size radial tip of the brush preview
    std::vector<std::int32_t> stamp_mask;      // size x size tip values of the dab
    // The picture around a dab of the filter brushes, R, G, B, A per pixel, as it was before
    // the dab: (size + 2) x (size + 2).
    std::vector<std::uint8_t> filter_neighbourhood;
    // The filter brushes' samples of one dab through the filter's sample table, one plane per
    // channel, in the layout of filter_neighbourhood.
    std::vector<std::uint8_t> filter_planes;
    // A dab's clip box laid out before the row passes paint it, dab_row_room pixels a clip row:
    // the mask and strength of each pixel, and for the lens the strength of each channel and the
    // sums of the neighbours that painting leaves alone; the scaled tip picture's values where it
    // is shorter than the dab.
    static constexpr int dab_row_room = 64;
    std::vector<std::uint8_t> dab_masks, dab_strengths, dab_tips, lens_strengths;
    std::vector<std::int32_t> lens_sums;
    // The tip picture scaled to size x size for tip shapes 4 and 5; empty until it is first
    // built, and those shapes paint nothing until then. Room for the largest size is kept so that
    // a rebuild does not allocate.
    std::vector<std::uint8_t> scaled_tip;
    // The size and tip shape the preview tip and the scaled tip were last built for by a dab.
    int tips_size = -1;
    int tips_shape = -1;
    TipTable tip_table;
    // Strength by tip value for the latest dab strength and tip treatment (see strength_key).
    std::array<std::uint8_t, 256> strength_table{};
    int strength_key = -1;

    BrushScratch()
        : stamp_buffer(stamp_bytes),
          capture_buffer(stamp_bytes),
          smudge_buffer(stamp_bytes),
          fix_copy(fix_copy_values),
          tip_preview(tip_preview_bytes),
          stamp_mask(max_size * max_size),
          filter_neighbourhood(4 * (max_size + 3) * (max_size + 3)),
          filter_planes(4 * (max_size + 3) * (max_size + 3)),
          dab_masks(max_size * dab_row_room),
          dab_strengths(max_size * dab_row_room),
          dab_tips(max_size * dab_row_room),
          lens_strengths(4 * max_size * dab_row_room),
          lens_sums(4 * max_size * dab_row_room) {
        scaled_tip.reserve(max_size * max_size);
    }
};

// The next dab that needs the preview tip or the scaled tip builds them afresh: call it when the
// tip pictures have been read again.
inline void forget_brush_tips(BrushScratch& scratch) {
    scratch.tips_size = scratch.tips_shape = -1;
}

}  // namespace tav
