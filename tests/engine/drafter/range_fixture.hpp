#pragma once
#include <memory>

#include "drafter/draft_state.hpp"

namespace tav::testing {

// Adds a layer of w x h at (ox, oy) with id `id` on top of the table.
inline CLayer2* add_range_layer(LayerTable& t, int id, int w, int h, int ox = 0, int oy = 0) {
    t.layers.push_back(std::make_unique<CLayer2>(w, h, id));
    t.order_ids[0] += 1;
    t.order_ids[t.order_ids[0]] = id;
    CLayer2* l = t.layers.back().get();
    l->origin_x = ox;
    l->origin_y = oy;
    return l;
}

}  // namespace tav::testing
