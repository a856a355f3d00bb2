#include "layers/composite_run.hpp"

#include <algorithm>

#include "layers/canvas.hpp"

namespace tav {

std::optional<CompositeRun> begin_composite(LayerTable& table, int x0, int y0, int x1, int y1) {
    const CLayer2* base = table.base_layer();
    if (!table.composite_on || !table.dirty || !table.canvas_ready || !base) return std::nullopt;
    if (!ensure_composite_buffer(table)) return std::nullopt;
    if (table.full_canvas_pending) {
        x0 = y0 = 0;
        x1 = table.canvas_width;
        y1 = table.canvas_height;
        table.full_canvas_pending = false;
    }
    // The base layer is the canvas size; cutting to it as well keeps a mismatch from reading past it.
    CompositeRun run;
    run.rect = {std::max(x0, 0), std::max(y0, 0), std::min({x1, table.canvas_width, base->pixels.width}),
                std::min({y1, table.canvas_height, base->pixels.height})};
    const int rows = run.rect.y1 - run.rect.y0;
    if (rows > 0) run.progress_step = static_cast<double>(90 / table.count()) / rows;
    return run;
}

void finish_composite(LayerTable& table) {
    table.dirty = false;
    table.composite_refreshed = true;
}

Rect layer_span(const CLayer2& layer, const Rect& rect) {
    // Origins come from files; the far edge is worked out wide so that it cannot overflow.
    const long long right = static_cast<long long>(layer.origin_x) + layer.pixels.width;
    const long long bottom = static_cast<long long>(layer.origin_y) + layer.pixels.height;
    return {std::max(rect.x0, layer.origin_x), std::max(rect.y0, layer.origin_y),
            static_cast<int>(std::min<long long>(rect.x1, right)),
            static_cast<int>(std::min<long long>(rect.y1, bottom))};
}

}  // namespace tav
