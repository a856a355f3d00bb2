#pragma once
// The normal routine's dab on a layer that holds its whole clip box, through the row passes of
// kind_dab_rows: the painter lays out the mask and strength of every clip row, then row by row a
// colour fill puts the brush colour of each pixel beside them and the blend pass writes the row.
// The per-pixel routine paints the rows a fill cannot take.
#include <array>
#include <cstdint>
#include <span>

#include "brush/brush_colours.hpp"
#include "brush/dab_access.hpp"
#include "brush/kind_dab_rows.hpp"
#include "brush/normal_pixel.hpp"

namespace tav {

struct BrushScratch;

struct KindDabInputs {
    const NormalPlan& plan;
    int strength;  // the dab's strength before tip and paper
    std::span<const std::uint8_t> scaled_tip;
    bool show_new_alpha;
};

class KindRowPainter {
public:
    KindRowPainter(const KindDabInputs& in, Dab& dab, const DirectLayerAccess& access, BrushScratch& scratch);

    // Turns to row y of the clip box.
    void start_row(int y);
    // The brush colour of every pixel of the row.
    void fill_current();
    // False: the row reads pixels it also writes, for the per-pixel routine to paint.
    bool fill_copy(const CopyReader& reader);
    void fill_relief(const ReliefColour& relief);
    void fill_filter_test(const FilterTestColour& filter);
    // The row painted in the colour filled in.
    void paint_row();
    // The lens over the whole clip box: each pixel painted in the mean of its eight neighbours as
    // the per-pixel walk reads them. The rows are laid out first, then painted together.
    void paint_lens();

    // Whether the filter brushes' weights let the row passes sum them (they always do for the
    // panel's and the presets' weights).
    static bool filter_fits(const FilterKernel& kernel) { return kernel.small_weights; }
    // Lays out the filter's samples of the whole dab; called once before its rows.
    void prepare_relief(const ReliefColour& relief);
    void prepare_filter_test(const FilterTestColour& filter);

private:
    const KindRowLoops& loops_;
    const NormalPlan& plan_;
    Dab& dab_;
    DirectLayerAccess access_;
    BrushScratch& scratch_;
    KindPaintConstants paint_;
    RowStrengthConstants strength_;
    std::span<const std::uint8_t> scaled_tip_;
    int count_ = 0;
    int y_ = 0;
    int first_ = 0;  // dab index of the row's first pixel
    std::uint8_t* pixels_ = nullptr;
    const std::uint8_t* mask_row_ = nullptr;      // the row's mask values and strengths, laid out
    const std::uint8_t* strength_row_ = nullptr;  // for the whole dab first
    alignas(64) std::array<std::uint8_t, 4 * kind_row_room> colour_{};
    const std::uint8_t* colour_row_ = nullptr;  // the brush colour of the row's pixels
    std::array<std::int32_t, 4 * kind_row_room> responses_{};

    void lay_out_strengths();
    void filter_colour(const FilterKernel& kernel, const FilterPixelRule& rule, int plane_row,
                       std::array<const std::uint8_t*, 4> planes, bool shared);
};

}  // namespace tav
