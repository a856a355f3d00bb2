#pragma once
#include <optional>
#include <string>

#include "common/data_files.hpp"
#include "common/rgba_buffer.hpp"
#include "layers/composite.hpp"
#include "layers/layer_table.hpp"
#include "layers/pixel_blend.hpp"

namespace tav {

// The editable copy of one layer's name, origin and composite options, as the parameter dialog
// holds it until "OK".
struct LayerParameters {
    std::string file_name;
    int origin_x = 0;
    int origin_y = 0;
    int mask_mode = to_int(MaskMode::alpha);
    int composite_mode = to_int(CompositeMode::alpha);
    int colour_correct = 0;
    int density = 255;
    int display_flip = 0;
    int checker_display = 0;
    friend bool operator==(const LayerParameters&, const LayerParameters&) = default;
};

LayerParameters parameters_of(const CLayer2& layer);

// The dialog's controls, each acting on the copy.
// "アルファマスクを使う": off (0) or on, and switching on starts with the plain mask (1).
void toggle_mask(LayerParameters& p);
// "アルファマスクを反転": flips between 1 and 2; does nothing while the mask is off.
void toggle_mask_inverted(LayerParameters& p);
// One of the five composite radios. Normal alpha compositing always goes through the mask, so
// choosing it switches the mask on (keeping an inverted mask inverted).
void choose_composite_mode(LayerParameters& p, int mode);
// Left-right is bit value 1, up-down bit value 2.
void toggle_display_flip(LayerParameters& p, int bit);

// The density bar: 64 x 8 pixels at (13, 272) of the dialog. A pointer inside it at dialog
// position (x, y) sets the density 4 per pixel from the left end, at most 255; elsewhere nothing.
struct DensityBar {
    static constexpr int x = 13;
    static constexpr int y = 272;
    static constexpr int width = 64;
    static constexpr int height = 8;
};
std::optional<int> density_from_bar(int x, int y);

// What "OK" did, for the caller's redraws.
struct LayerApplyResult {
    bool applied = false;            // false: unknown id, nothing changed
    bool origin_changed = false;     // the whole canvas was composited
    std::optional<Rect> composited;  // the canvas rectangle composited again, if any
};

// Writes the copy into the layer. The base layer keeps its origin at (0, 0) and hands its
// density and mask mode to the base mask. While compositing, a moved layer composites the whole
// canvas and a change of mask, mode, colour correction or density the layer's own rectangle;
// a change of name, flip or checkerboard alone composites nothing.
LayerApplyResult apply_layer_parameters(LayerTable& table, int layer_id, const LayerParameters& p,
                                        const CompositeCorrection& correction,
                                        const CompositeProgress& progress = {});

// The three small pictures of the dialog, opaque RGBA. Built from the example pictures: the base
// is Lay1 with the alpha mask Lay3, the layer Lay2 with the alpha mask Lay4.
struct LayerPreviews {
    static constexpr int side = DataTables::example_side;
    RgbaBuffer base;    // side*2 x side: base RGB | base alpha as it masks the other layers
    RgbaBuffer layer;   // side*2 x side: layer RGB (flipped, over the checkerboard when asked) | alpha as it
                        // enters the mix
    RgbaBuffer result;  // side x side: the layer composited over the base
};

// `editing_base`: the copy belongs to the base layer, so it decides the base mask and an upper
// layer with the default options shows its effect; otherwise the copy is the upper layer and the
// table's current base mask applies.
LayerPreviews make_layer_previews(const LayerParameters& p, bool editing_base, const LayerTable& table,
                                  const DataTables& data, const CompositeCorrection& correction);

// One of the four animated pictures of the layer help dialog, side x side. A stroke sweeps from
// the left across the example picture Lay1 or Lay2 (RGB, taking turns by sweep) with mask Lay3,
// painting Lay5, Lay6 or Lay7 (by turns) into the RGB plane when `rgb_written` and Lay4 into the
// alpha plane when `alpha_written`; `alpha_view` shows the alpha plane as grey. `frame` counts the
// animation's ticks: a sweep takes layer_help_sweep_frames of them.
inline constexpr int layer_help_sweep_frames = 48;
RgbaBuffer layer_help_picture(const DataTables& data, bool rgb_written, bool alpha_written, bool alpha_view,
                              int frame);

// The layer's alpha after density, correction and mask mode: the weight it enters the mix with,
// before the base mask. 0 for a layer that contributes nothing.
int entering_alpha(int alpha, const LayerBlend& blend, const CompositeCorrection& correction);

}  // namespace tav
