#pragma once
#include <array>
#include <memory>
#include <vector>

#include "common/rect.hpp"
#include "common/rgba_buffer.hpp"
#include "layers/layer.hpp"
#include "tone/tone_engine.hpp"

namespace tav {

// The single table of at most eight layers, bottom (base) to top.
struct LayerTable {
    static constexpr int max_layers = 8;
    static constexpr int no_layer = 1000;

    std::vector<std::unique_ptr<CLayer2>> layers;
    std::array<int, 1001> order_ids = make_empty_order();
    int next_layer_id = 0;
    int new_name_counter = 1;
    int select_id = 0;
    int active_id = 0;
    int composite_on = 0;
    int rgb_paint = 1;
    int alpha_paint = 1;
    int canvas_width = 0;
    int canvas_height = 0;
    RgbaBuffer composite;
    int canvas_ready = 0;
    int thumb_step_x = 2;
    int thumb_step_y = 2;
    bool dirty = false;
    Rect dirty_rect;
    bool full_canvas_pending = false;  // the next composite covers the whole canvas
    bool composite_refreshed = false;  // set by a composite run; the base window redraws and clears it
    int draw_offset_x = 0;
    int draw_offset_y = 0;
    int base_mask_on = 0;
    int base_mask_inverted = 0;
    int base_density = 255;
    // The process-wide tone tables and pattern list; tone layers are composited through them.
    ToneEngine tones;

    int count() const { return order_ids[0]; }
    bool full() const { return count() >= max_layers; }

    // 1-based position of the layer with this id, 0 when there is none.
    int find_layer(int id) const {
        for (int k = 1; k <= count(); ++k)
            if (order_ids[k] == id) return k;
        return 0;
    }
    CLayer2* layer_at(int position) {
        return position >= 1 && position <= static_cast<int>(layers.size()) ? layers[position - 1].get()
                                                                            : nullptr;
    }
    const CLayer2* layer_at(int position) const { return const_cast<LayerTable*>(this)->layer_at(position); }
    CLayer2* find_layer_record(int id) { return layer_at(find_layer(id)); }
    // The id of the bottom layer, whose window shows the composite; no_layer when empty.
    int base_layer_id() const { return order_ids[1]; }
    // Whether the window of this id shows the composite rather than its own layer.
    bool is_composite_window(int window_id) const {
        return composite_on && count() > 0 && window_id == base_layer_id();
    }
    CLayer2* base_layer() { return layer_at(1); }
    const CLayer2* base_layer() const { return layer_at(1); }

    static std::array<int, 1001> make_empty_order() {
        std::array<int, 1001> ids{};
        ids.fill(no_layer);
        ids[0] = 0;
        return ids;
    }
};

}  // namespace tav
