/*
 * Computes the composite pixel by pixel as the slow reference for composite_rect. The base layer
 * is copied into table.composite with its colour correction and tone conversion, then each further
 * layer is blended over its span in table order. begin_composite decides whether and where it
 * runs; finish_composite clears the dirty state.
 */
#include <cstring>

#include "layers/composite.hpp"
#include "layers/composite_run.hpp"
#include "layers/pixel_blend.hpp"
#include "layers/tone_hook.hpp"

namespace tav {

std::optional<Rect> composite_rect_reference(LayerTable& table, int x0, int y0, int x1, int y1,
                                             const CompositeCorrection& correction,
                                             const CompositeProgress& progress) {
    const std::optional<CompositeRun> run = begin_composite(table, x0, y0, x1, y1);
    if (!run) return std::nullopt;
    const Rect r = run->rect;
    double position = 0;
    if (progress) progress(position);
    // Each row of each pass advances one progress_step, so the total is count x (90 / count) with
    // integer division: with 4 layers 4 x 22 = 88.
    auto row_done = [&] {
        position += run->progress_step;
        if (progress) progress(position);
    };

    const CLayer2& base = *table.base_layer();
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            std::uint8_t p[4];
            std::memcpy(p, base.pixels.at(x, y), 4);
            // Density 255 keeps the base alpha as it is before the density table lookup.
            if (base.colour_correct == 1) correct_pixel(p, p, 255, correction);
            if (base.tone_mode == 2) convert_by_tone_engine(base, table.tones, x, y, p, 1);
            std::memcpy(table.composite.at(x, y), p, 4);
        }
        row_done();
    }

    const BaseMask base_mask = base_mask_of(table);
    for (int position_in_table = 2; position_in_table <= table.count(); ++position_in_table) {
        const CLayer2& layer = *table.layer_at(position_in_table);
        const LayerBlend blend = blend_of(layer);
        const Rect span = layer_span(layer, r);
        for (int y = span.y0; y < span.y1; ++y)
            for (int x = span.x0; x < span.x1; ++x) {
                // Canvas coordinates become layer coordinates; layer_span keeps them inside the
                // layer's pixels.
                const int lx = x - layer.origin_x, ly = y - layer.origin_y;
                std::uint8_t p[4];
                std::memcpy(p, layer.pixels.at(lx, ly), 4);
                // Colour correction is left to blend_pixel_reference, which gets the tables; only
                // tone conversion happens here.
                if (layer.tone_mode == 2) convert_by_tone_engine(layer, table.tones, lx, ly, p, 1);
                blend_pixel_reference(table.composite.at(x, y), p, blend, base_mask, correction);
            }
        // Progress counts every row of the rectangle for each layer, even with a smaller or empty
        // span, so the total matches composite_rect.
        for (int y = r.y0; y < r.y1; ++y) row_done();
    }
    finish_composite(table);
    return r;
}

}  // namespace tav
