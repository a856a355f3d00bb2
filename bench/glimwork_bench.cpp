// Glimwork over a 2000 x 2000 picture: the focus blur (kind 7, direction 3) at the strength the
// dialog suggests, and the swirl (kind 8) over a radius that covers most of the picture.
#include <benchmark/benchmark.h>

#include "effects/glimwork.hpp"

namespace {

tav::GlimTool picture_tool(int kind, std::array<double, 4> params) {
    tav::GlimTool tool;
    tav::RgbaBuffer picture(2000, 2000);
    std::uint32_t s = 12345;
    for (std::uint8_t& b : picture.bytes) {
        s = s * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(s >> 24);
    }
    tool.before = tool.result = std::move(picture);
    tool.choices = {kind, 3, params};
    tool.centre = {1000, 1000};
    return tool;
}

void run(benchmark::State& state, int kind, std::array<double, 4> params) {
    tav::GlimTool tool = picture_tool(kind, params);
    tav::GlimTable table;
    tav::fill_glim_ramps(table);
    for (auto _ : state) {
        tav::glim_execute(tool, table, nullptr);
        benchmark::DoNotOptimize(tool.result.bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * 2000LL * 2000LL);
}

void BM_GlimBlurFocus(benchmark::State& state) {
    run(state, 7, {3, 0, 10, 1});
}
void BM_GlimSwirl(benchmark::State& state) {
    run(state, 8, {0, 900, 3, 0});
}

BENCHMARK(BM_GlimBlurFocus)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_GlimSwirl)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
