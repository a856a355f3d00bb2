/*
 * Copies pixels between layers of a LayerTable: the select layer onto the active one where they
 * overlap, a canvas range of a layer into a new layer, and the composite into the base layer.
 * Positions are in canvas coordinates and become a layer's own by subtracting its origin. Progress
 * is reported once per copied row through report_rows.
 */
#include "layers/layer_copy.hpp"

#include <algorithm>
#include <cstring>
#include <memory>

namespace tav {

Rect copy_select_into_active(LayerTable& table, const WorkProgress& progress) {
    const CLayer2* source = table.find_layer_record(table.select_id);
    CLayer2* target = table.find_layer_record(table.active_id);
    // When select and active are one layer, the result is an empty rectangle, as when the layers
    // do not overlap.
    if (!source || !target || source == target) return {};
    // The overlap in canvas coordinates, then in the target's own.
    const long x0 = std::max<long>(source->origin_x, target->origin_x);
    const long y0 = std::max<long>(source->origin_y, target->origin_y);
    // Edges are summed as long so origin plus width cannot overflow int. A source at x 10 with
    // width 100 and a target at x 50 with width 30 give x0 50 and x1 80.
    const long x1 = std::min<long>(static_cast<long>(source->origin_x) + source->pixels.width,
                                   static_cast<long>(target->origin_x) + target->pixels.width);
    const long y1 = std::min<long>(static_cast<long>(source->origin_y) + source->pixels.height,
                                   static_cast<long>(target->origin_y) + target->pixels.height);
    if (x1 <= x0 || y1 <= y0) return {};
    const std::size_t run = static_cast<std::size_t>(x1 - x0) * 4;
    for (long y = y0; y < y1; ++y) {
        std::memcpy(target->pixels.at(static_cast<int>(x0 - target->origin_x),
                                      static_cast<int>(y - target->origin_y)),
                    source->pixels.at(static_cast<int>(x0 - source->origin_x),
                                      static_cast<int>(y - source->origin_y)),
                    run);
        report_rows(progress, y + 1 - y0, y1 - y0);
    }
    // The rectangle is half-open and in target coordinates. With the target at x 50, the example
    // above returns 0 to 30.
    return {static_cast<int>(x0 - target->origin_x), static_cast<int>(y0 - target->origin_y),
            static_cast<int>(x1 - target->origin_x), static_cast<int>(y1 - target->origin_y)};
}

int layer_from_range(LayerTable& table, int source_id, Rect range, Rgb fill, int fill_alpha,
                     const WorkProgress& progress) {
    const CLayer2* source = table.find_layer_record(source_id);
    if (table.full() || !source || range.empty()) return -1;
    const int w = range.x1 - range.x0, h = range.y1 - range.y0;
    auto layer = std::make_unique<CLayer2>(w, h, table.next_layer_id++);
    const std::uint8_t beyond[4] = {
        static_cast<std::uint8_t>(fill.red), static_cast<std::uint8_t>(fill.green),
        static_cast<std::uint8_t>(fill.blue), static_cast<std::uint8_t>(std::clamp(fill_alpha, 0, 255))};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Range positions past the source's edges, negative ones included, fall outside the
            // source and take the filler pixel.
            const long sx = static_cast<long>(range.x0) + x - source->origin_x;
            const long sy = static_cast<long>(range.y0) + y - source->origin_y;
            const bool inside = sx >= 0 && sy >= 0 && sx < source->pixels.width && sy < source->pixels.height;
            std::memcpy(layer->pixels.at(x, y),
                        inside ? source->pixels.at(static_cast<int>(sx), static_cast<int>(sy)) : beyond, 4);
        }
        report_rows(progress, y + 1, h);
    }
    layer->origin_x = range.x0;
    layer->origin_y = range.y0;
    layer->file_name = source->file_name;
    const int id = layer->layer_id;
    // order_ids[0] holds the count and slots 1..count hold the ids. The new id therefore goes at
    // count + 1 before the count rises.
    table.order_ids[table.count() + 1] = id;
    table.layers.push_back(std::move(layer));
    ++table.order_ids[0];
    table.select_id = id;
    return id;
}

bool complete_composite(LayerTable& table) {
    CLayer2* base = table.base_layer();
    // Equal byte counts are the only size check made before the whole buffer is replaced.
    if (!table.composite_on || !base || base->pixels.bytes.size() != table.composite.bytes.size())
        return false;
    base->pixels.bytes = table.composite.bytes;
    return true;
}

}  // namespace tav
