#pragma once
#include <optional>

#include "common/point.hpp"
#include "common/switches.hpp"
#include "image/bitmap_view.hpp"
#include "layers/layer_table.hpp"
#include "operations/fill_rule.hpp"
#include "operations/paint_settings.hpp"

namespace tav {

// The alpha plane while the window shows it or the mask panel draws into the mask, else RGB.
FillChannel fill_channel(const CBitmapView& view, const MaskSwitches& masks);

// The layers a click fills: colours are tested in `source` and written into `target` at the
// same canvas position. `copy_source` asks for a scratch copy of the source to test in.
struct FillLayers {
    CLayer2* source = nullptr;
    CLayer2* target = nullptr;
    bool copy_source = false;
    bool auto_mask = false;
};

// Which layers a click on the window fills with these settings, or nothing when the click is
// refused: the auto alpha mask works on the select layer from the base layer's window and on the
// active layer elsewhere, and not on a window showing alpha or while compositing refuses alpha;
// "from the select layer" only on the base layer's window while compositing, with a select layer
// above the base; while compositing, the select-to-active and active-to-select fills need both
// layers.
std::optional<FillLayers> choose_fill_layers(LayerTable& table, const CBitmapView& view,
                                             const PaintSettings& settings);

// Whether the composite's RGB and alpha write switches let this fill run.
bool writes_allowed(const LayerTable& table, FillChannel channel, bool rgb_and_alpha, bool auto_mask);

// A window point as a point of the layer.
Point layer_point(const CBitmapView& view, const CLayer2& layer, Point window_point);

// From a position in `from` to the same canvas position in `to`.
Point layer_offset(const CLayer2& from, const CLayer2& to);

}  // namespace tav
