#pragma once
#include <span>

#include "brush/brush_scratch.hpp"
#include "brush/brush_state.hpp"
#include "brush/copy_mapping.hpp"
#include "brush/pen_tablet.hpp"
#include "brush/stroke_state.hpp"
#include "brush/stroke_switches.hpp"
#include "image/bitmap_view.hpp"
#include "layers/layer.hpp"

namespace tav {

// Facts about other tools that change how a stroke is drawn; the caller fills them in.
struct ToolActivity {
    bool lasso_active = false;
    int drafter_curve_kind = 0;
    bool drafter_uses_right_button = false;
    bool drafter_preview_only = false;  // the drafter only previews: layers stay untouched
    // The drafter box operation running now (0 BOXFILL .. 5 BUMP), or no_box_operation. The
    // lighten and darken kinds take the plain maximum / minimum while FOG (4) runs.
    int drafter_box_operation = no_box_operation;
    // Tone paint: every kind, the normal one included, paints through the paper texture.
    bool tone_paint = false;
    // Extended tone: brushes change only tone_channel (1 red, 2 green, 3 blue).
    bool extended_tone = false;
    int tone_channel = 1;
    // A drafter copy running now: the copy kinds take their colour from it, not the offset copy.
    const CopyMapping* copy_mapping = nullptr;

    static constexpr int no_box_operation = -1;
    static constexpr int fog_operation = 4;
};

// Everything one stroke call works with. Built by the view for each event; holds no state.
struct StrokeContext {
    BrushState& state;
    CBitmapView& view;
    CLayer2* layer;  // the window's own layer, null when the window is no layer
    StrokeState& stroke;
    PenTablet& tablet;
    ToolActivity tools{};
    // Kinds of the custom brush slots 40..48, for restoring a custom brush after the eyedropper;
    // when empty the slots' initial kinds are used.
    std::span<const int> custom_brush_kinds{};

    BrushSettings& brush() const { return state.brush; }
    StrokeSwitches& switches() const { return state.stroke_switches; }
    BrushScratch& scratch() const { return state.brush_scratch; }
    // The window shows the composite: its layer is the base layer while compositing.
    bool is_composite_window() const {
        return layer && state.layer_table.composite_on && layer == state.layer_table.layer_at(1);
    }
    bool drafter_curve3() const {
        return state.click_mode == ClickMode::DRAFT && tools.drafter_curve_kind == 3;
    }
    // Composite coordinates of image point (0, 0) of this window.
    Point layer_offset() const { return layer ? Point{layer->origin_x, layer->origin_y} : Point{}; }
    // The composite point of an image point of this window.
    Point composite_point(Point image) const {
        const Point o = layer_offset();
        return {image.x + o.x, image.y + o.y};
    }
    int picture_width() const { return view.document ? view.picture().width() : 0; }
    int picture_height() const { return view.document ? view.picture().height() : 0; }
};

}  // namespace tav
