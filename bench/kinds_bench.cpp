// Dabs per second at size 63 for the kinds that read more than their own pixel: a smudge kind
// (the carried buffer and the paper), the lens (eight neighbours per pixel) and a copy kind (the
// select layer at an offset), each beside the normal brush measured in the same run. Dabs move
// one pixel at a time along rows, as they do in a stroke.
#include <benchmark/benchmark.h>

#include <memory>

#include "brush/brush_kinds.hpp"
#include "brush/stamp.hpp"
#include "brush/stroke_context.hpp"
#include "ratio_report.hpp"

namespace {

constexpr int side = 4000;
constexpr int dab_size = 63;

// A 4000 x 4000 window with its layer, filled with a pattern so that blends have work to do.
struct BigWindow {
    tav::AppState app;
    tav::StrokeSwitches switches;
    tav::CBitmapDoc doc;
    tav::CBitmapView view;
    tav::CLayer2* layer = nullptr;
    tav::StrokeState stroke;
    tav::PenTablet tablet;
    tav::BrushScratch scratch;

    BigWindow() {
        doc.dib.create(side, side, tav::Background::white, {});
        view.document = &doc;
        view.width = view.height = side;
        auto& table = app.layer_table;
        table.layers.push_back(std::make_unique<tav::CLayer2>(side, side, 0));
        table.order_ids[0] = 1;
        table.order_ids[1] = 0;
        layer = table.layers.back().get();
        for (std::size_t i = 0; i < layer->pixels.bytes.size(); ++i)
            layer->pixels.bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 4001);
        for (std::size_t i = 0; i < tav::DataTables::texture_bytes; ++i) app.data.textures[i] = static_cast<std::uint8_t>(i * 13);
        app.paper.current.fill(200);
        app.brush.tip_shape = 0;  // the soft tip: the strength is scaled per pixel
        app.brush.size = dab_size;
        app.copy_source = {{0, 0}, {-100, -50}, true};
    }
    tav::StrokeContext ctx() { return {app, switches, view, layer, stroke, tablet, scratch}; }
};

BigWindow& window() {
    static auto w = std::make_unique<BigWindow>();
    return *w;
}

void BM_KindDab(benchmark::State& state) {
    BigWindow& w = window();
    w.app.brush.kind = static_cast<int>(state.range(0));
    w.stroke.stamp_density = w.app.brush.density;
    w.stroke.in_segment = true;
    tav::StrokeContext c = w.ctx();
    int i = 0;
    for (auto _ : state) {
        const int x = 200 + i % 3600, y = 200 + (i / 3600 % 50) * 70;
        tav::stamp_at(c, x, y, w.app.brush.density);
        w.stroke.frac_x = (i % 9) / 9.0;  // walks change the sub-pixel offset from dab to dab
        ++i;
    }
    w.stroke.in_segment = false;
    take_stroke_output(w.stroke);
    state.SetItemsProcessed(state.iterations());
    state.counters["ns_per_pixel"] = benchmark::Counter(static_cast<double>(state.iterations()) * dab_size * dab_size,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_KindDab)->ArgName("kind")->Arg(tav::kind_normal)->Arg(6)->Arg(tav::kind_lens)->Arg(tav::kind_copy);

}  // namespace

int main(int argc, char** argv) {
    return tav::bench::run_with_ratios(argc, argv,
                                       {{"BM_KindDab/kind:6", "BM_KindDab/kind:0"},
                                        {"BM_KindDab/kind:7", "BM_KindDab/kind:0"},
                                        {"BM_KindDab/kind:5", "BM_KindDab/kind:0"}});
}
