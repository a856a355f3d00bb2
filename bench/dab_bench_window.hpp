#pragma once
// A 4000 x 4000 window with its layer and everything a stroke needs, shared by the brush
// benchmarks, and the loop that lays dabs one pixel apart along rows, as a stroke does.
#include <benchmark/benchmark.h>

#include <memory>

#include "brush/stamp.hpp"
#include "brush/stroke_context.hpp"

namespace tav::bench {

struct DabBenchWindow {
    static constexpr int side = 4000;

    BrushState app;
    CBitmapDoc doc;
    CBitmapView view;
    CLayer2* layer = nullptr;
    StrokeState stroke;
    PenTablet tablet;

    DabBenchWindow() {
        doc.dib.create(side, side, Background::white, {});
        view.document = &doc;
        view.width = view.height = side;
        auto& table = app.layer_table;
        table.layers.push_back(std::make_unique<CLayer2>(side, side, 0));
        table.order_ids[0] = 1;
        table.order_ids[1] = 0;
        layer = table.layers.back().get();
        app.brush.tip_shape = 0;  // the soft tip: the strength is scaled per pixel
    }
    StrokeContext ctx() { return {app, view, layer, stroke, tablet}; }
};

// Dabs of the current brush, `margin` pixels in from the edges, counted per dab and per pixel.
inline void run_dabs(benchmark::State& state, DabBenchWindow& w, int margin, int dab_size) {
    const int span = DabBenchWindow::side - 2 * margin;
    w.stroke.stamp_density = w.app.brush.density;
    w.stroke.in_segment = true;
    StrokeContext c = w.ctx();
    int i = 0;
    for (auto _ : state) {
        const int x = margin + i % span, y = margin + (i / span % 50) * 70;
        stamp_at(c, x, y, w.app.brush.density);
        w.stroke.frac_x = (i % 9) / 9.0;  // walks change the sub-pixel offset from dab to dab
        ++i;
    }
    w.stroke.in_segment = false;
    take_stroke_output(w.stroke);
    state.SetItemsProcessed(state.iterations());
    state.counters["ns_per_pixel"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * dab_size * dab_size,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace tav::bench
