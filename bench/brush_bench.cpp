// The normal brush on a large layer: dabs per second at three sizes beside a plain copy of the
// same bytes and, when built with libmypaint, its dab of the same diameter on its fixed tiled
// surface of the same size; and whole strokes as a 1000 Hz pen delivers them. Dabs move one
// pixel at a time along rows, as they do in a stroke.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "brush/stamp.hpp"
#include "brush/stroke_context.hpp"
#include "brush/stroke_events.hpp"
#include "dab_bench_window.hpp"

#ifdef TAV0_PEER_MYPAINT
#include <mypaint-fixed-tiled-surface.h>
#endif

namespace {

using BigWindow = tav::bench::DabBenchWindow;
constexpr int side = BigWindow::side;

BigWindow& window() {
    static auto w = std::make_unique<BigWindow>();
    return *w;
}

void BM_NormalDab(benchmark::State& state) {
    BigWindow& w = window();
    w.app.brush.size = static_cast<int>(state.range(0));
    tav::bench::run_dabs(state, w, 100, static_cast<int>(state.range(0)));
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
            std::memcpy(to.data() + static_cast<std::size_t>(j) * size * 4, w.layer->pixels.at(x, y + j),
                        size * 4);
        benchmark::DoNotOptimize(to.data());
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

#ifdef TAV0_PEER_MYPAINT
// libmypaint's dab: hardness 0.8, opaque, round, normal paint, on its fixed tiled surface (16-bit
// premultiplied tiles). The surface renders queued dabs when an atomic section ends, so the dabs
// are closed ten at a time, as one pointer event of ten pixels at every-pixel spacing would be.
// It renders tiles on every OpenMP thread; run with OMP_NUM_THREADS=1 (as scripts/bench.sh
// does) to set it against our dab on one thread.
void BM_MyPaintDab(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    MyPaintFixedTiledSurface* fixed = mypaint_fixed_tiled_surface_new(side, side);
    MyPaintSurface* surface = mypaint_fixed_tiled_surface_interface(fixed);
    const float radius = static_cast<float>(size) / 2;
    constexpr int margin = 100, span = side - 2 * margin;
    MyPaintRectangle roi{};
    int i = 0;
    mypaint_surface_begin_atomic(surface);
    for (auto _ : state) {
        const float x = static_cast<float>(margin + i % span) + static_cast<float>(i % 9) / 9;
        const float y = static_cast<float>(margin + (i / span % 50) * 70);
        mypaint_surface_draw_dab(surface, x, y, radius, 0.2f, 0.4f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 0.0f, 0.0f,
                                 0.0f);
        if (++i % 10 == 0) {
            mypaint_surface_end_atomic(surface, &roi);
            mypaint_surface_begin_atomic(surface);
        }
    }
    mypaint_surface_end_atomic(surface, &roi);
    mypaint_surface_unref(surface);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MyPaintDab)->Arg(3)->Arg(15)->Arg(63);
#endif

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
    state.counters["s_per_event"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (1000 / step),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_NormalDab)->Arg(3)->Arg(15)->Arg(63);
BENCHMARK(BM_CopyDabBytes)->Arg(3)->Arg(15)->Arg(63);
// Arguments: stroke mode (1: a dab every size/8 + 1 pixels, 0: every pixel), pixels per event.
BENCHMARK(BM_Stroke1000)
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 10})
    ->Args({0, 10})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
