// The filter panel's run over a 4000 x 4000 window with a layer, beside a plain 3 x 3 integer
// convolution of the same RGBA bytes (nine weighted bytes per channel, divide, clamp, write) in
// the same run. The filter also draws every result into the window picture; the convolution only
// writes its own buffer. Argument: 0 blur ("ぼかし"), 1 the start filter ("ﾚﾘｰﾌ"); the filter
// runs on two cores (threads:0) and on one (threads:1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "filter/filter_presets.hpp"
#include "filter/filter_rect.hpp"
#include "filter/filter_threads.hpp"
#include "ratio_report.hpp"

namespace {

constexpr int side = 4000;

struct Window {
    tav::CDIB picture;
    tav::CLayer2 layer{side, side, 1};
    Window() {
        picture.create(side, side, tav::Background::white, {});
        std::uint64_t s = 0x9E3779B97F4A7C15ull;
        for (std::size_t i = 0; i + 8 <= layer.pixels.bytes.size(); i += 8) {
            s ^= s << 13, s ^= s >> 7, s ^= s << 17;
            std::memcpy(&layer.pixels.bytes[i], &s, 8);
        }
    }
};

Window& window() {
    static Window w;
    return w;
}

tav::FilterSettings filter(int which) {
    tav::FilterSettings s;
    if (which == 0) tav::apply_filter_preset(s, 0);
    return s;
}

void BM_FilterRect(benchmark::State& state) {
    Window& w = window();
    tav::FilterSettings s = filter(static_cast<int>(state.range(0)));
    tav::set_filter_thread_limit(static_cast<int>(state.range(1)));
    const tav::FilterRunTarget target{&w.picture, &w.layer};
    const tav::FilterRun run{{0, 0, side, side}};
    for (auto _ : state) {
        tav::filter_rect(s, {}, target, run);
        benchmark::DoNotOptimize(w.layer.pixels.bytes.data());
    }
    tav::set_filter_thread_limit(0);
}

// The straightforward loop: edge rows and columns repeat, every channel weighted, divided and
// clamped.
void BM_PlainConvolution(benchmark::State& state) {
    Window& w = window();
    const tav::FilterSettings s = filter(static_cast<int>(state.range(0)));
    std::vector<std::uint8_t> out(w.layer.pixels.bytes.size());
    const std::uint8_t* in = w.layer.pixels.bytes.data();
    const std::size_t row = 4 * static_cast<std::size_t>(side);
    for (auto _ : state) {
        for (int y = 0; y < side; ++y) {
            const std::uint8_t* rows[3]{in + std::max(y - 1, 0) * row, in + y * row, in + std::min(y + 1, side - 1) * row};
            std::uint8_t* o = out.data() + y * row;
            for (int x = 0; x < side; ++x) {
                const int columns[3]{4 * std::max(x - 1, 0), 4 * x, 4 * std::min(x + 1, side - 1)};
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;
                    for (int j = 0; j < 3; ++j)
                        for (int i = 0; i < 3; ++i) sum += s.weights[j * 3 + i] * rows[j][columns[i] + c];
                    o[4 * x + c] = static_cast<std::uint8_t>(std::clamp(s.base[c] + sum / s.divisor, 0, 255));
                }
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK(BM_PlainConvolution)->ArgName("filter")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilterRect)
    ->ArgNames({"filter", "threads"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return tav::bench::run_with_ratios(
        argc, argv,
        {{"BM_FilterRect/filter:0/threads:0/real_time", "BM_PlainConvolution/filter:0/real_time"},
         {"BM_FilterRect/filter:0/threads:1/real_time", "BM_PlainConvolution/filter:0/real_time"},
         {"BM_FilterRect/filter:1/threads:0/real_time", "BM_PlainConvolution/filter:1/real_time"},
         {"BM_FilterRect/filter:1/threads:1/real_time", "BM_PlainConvolution/filter:1/real_time"}});
}
