/*
 * Reads the select layer for the copy kinds. copy_reader builds a reader whose shift combines the
 * window's layer offset, the table's draw offset, the copy shift and the layer's origin.
 * capture_copy_buffer fills the shared copy buffer from the same layer around a point.
 */
#include "brush/copy_source_read.hpp"

#include "brush/stroke_context.hpp"

namespace tav {

namespace {

CLayer2* select_layer(LayerTable& table) {
    // Both callers treat a null result as having no select layer.
    return table.layer_at(table.find_layer(table.select_id));
}

}  // namespace

CopyReader copy_reader(const StrokeContext& ctx) {
    LayerTable& table = ctx.state.layer_table;
    const CLayer2* source = select_layer(table);
    // A default reader is invalid, so nothing is copied.
    if (!source) return {};
    const Point own = ctx.layer_offset();
    const Point move = ctx.state.copy_source.move_value;
    // Image x reads layer column x + own.x + draw_offset_x + move.x - origin_x, clamped to the
    // layer's edge.
    return {source->pixels, own.x + table.draw_offset_x + move.x - source->origin_x,
            own.y + table.draw_offset_y + move.y - source->origin_y};
}

std::vector<std::uint8_t>& copy_buffer(BrushState& app) {
    // The buffer is slot 0 of the data tables' copy_test pictures, so a capture overwrites that
    // picture.
    return app.data.copy_test[0];
}

void capture_copy_buffer(BrushState& app, Point p) {
    LayerTable& table = app.layer_table;
    const CLayer2* source = select_layer(table);
    if (!source || source->pixels.empty()) return;
    constexpr int half = copy_buffer_side / 2;
    // The shift includes -50, so u, v = 0 read the point 50 before p on each axis.
    const CopyReader reader{source->pixels, table.draw_offset_x - source->origin_x - half,
                            table.draw_offset_y - source->origin_y - half};
    std::uint8_t* out = copy_buffer(app).data();
    for (int v = 0; v < copy_buffer_side; ++v)
        for (int u = 0; u < copy_buffer_side; ++u, out += 4) {
            const Rgba c = reader.read(p.x + u, p.y + v);
            out[0] = static_cast<std::uint8_t>(c.r);
            out[1] = static_cast<std::uint8_t>(c.g);
            out[2] = static_cast<std::uint8_t>(c.b);
            out[3] = static_cast<std::uint8_t>(c.a);
        }
}

}  // namespace tav
