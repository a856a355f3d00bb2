// The normal brush on a large layer: dabs per second at three sizes beside a plain copy of the
// same bytes, and whole strokes as a 1000 Hz pen delivers them (one event per pixel of travel).
// Dabs move one pixel at a time along rows, as they do in a stroke.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "brush/stamp.hpp"
#include "brush/stroke_context.hpp"
#include "brush/stroke_events.hpp"

namespace {

constexpr int side = 4000;

// A 4000 x 4000 window with its layer and everything a stroke needs, made once.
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
        app.brush.tip_shape = 0;  // the soft tip: the strength is scaled per pixel
    }
    tav::StrokeContext ctx() { return {app, switches, view, layer, stroke, tablet, scratch}; }
};

BigWindow& window() {
    static auto w = std::make_unique<BigWindow>();
    return *w;
}

void BM_NormalDab(benchmark::State& state) {
    BigWindow& w = window();
    w.app.brush.size = static_cast<int>(state.range(0));
    w.stroke.stamp_density = w.app.brush.density;
    w.stroke.in_segment = true;
    tav::StrokeContext c = w.ctx();
    int i = 0;
    for (auto _ : state) {
        const int x = 100 + i % 3800, y = 100 + (i / 3800 % 50) * 70;
        tav::stamp_at(c, x, y, w.app.brush.density);
        w.stroke.frac_x = (i % 9) / 9.0;  // walks change the sub-pixel offset from dab to dab
        ++i;
    }
    w.stroke.in_segment = false;
    take_stroke_output(w.stroke);
    state.SetItemsProcessed(state.iterations());
    state.counters["ns_per_pixel"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * state.range(0) * state.range(0),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The floor: copying the dab's rows of the same layer, as many bytes as a dab reads.
void BM_CopyDabBytes(benchmark::State& state) {
    BigWindow& w = window();
    const int size = static_cast<int>(state.range(0));
    std::vector<std::uint8_t> to(static_cast<std::size_t>(size) * size * 4);
    int i = 0;
    for (auto _ : state) {
        const int x = 100 + i % 3800, y = 100 + (i / 3800 % 50) * 70;
        for (int j = 0; j < size; ++j)
            std::memcpy(to.data() + static_cast<std::size_t>(j) * size * 4, w.layer->pixels.at(x, y + j), size * 4);
        benchmark::DoNotOptimize(to.data());
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

// A 1000-pixel stroke at size 63, one pointer event per pixel; the time of one event's segment
// is the stroke time / 1000.
void BM_Stroke1000(benchmark::State& state) {
    BigWindow& w = window();
    w.app.brush.size = 63;
    w.app.brush.stroke_mode = static_cast<int>(state.range(0));
    const int step = static_cast<int>(state.range(1));
    tav::StrokeContext c = w.ctx();
    int row = 0;
    for (auto _ : state) {
        const int y = 200 + (row++ * 7) % 3600;
        tav::begin_stroke(c, {{1000, y}, {1000, y}});
        for (int x = 1000 + step; x <= 2000; x += step) tav::extend_stroke(c, {{x, y}, {x, y}});
        tav::end_stroke(c, {{2000, y}, {2000, y}});
        take_stroke_output(w.stroke);
    }
    state.counters["s_per_event"] = benchmark::Counter(static_cast<double>(state.iterations()) * (1000 / step),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_NormalDab)->Arg(3)->Arg(15)->Arg(63);
BENCHMARK(BM_CopyDabBytes)->Arg(3)->Arg(15)->Arg(63);
// Arguments: stroke mode (1: a dab every size/8 + 1 pixels, 0: every pixel), pixels per event.
BENCHMARK(BM_Stroke1000)->Args({1, 1})->Args({0, 1})->Args({1, 10})->Args({0, 10})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
